// EnteredCheckModel: the rows of the disbursement list for the grid, one column each for the
// payee name, the date (in the short form of the regional settings), remark, invoice, amount (the
// "Currency" format) and the payee's ID. Read only.
#pragma once

#include "EnteredCheck.h"

#include <QAbstractTableModel>

#include <vector>

namespace tp {

class EnteredCheckModel : public QAbstractTableModel {
public:
    enum Column { PayeeName, Date, Remark, Invoice, Amount, Id, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setChecks(std::vector<EnteredCheck> checks);
    const std::vector<EnteredCheck>& checks() const { return checks_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<EnteredCheck> checks_;
};

}  // namespace tp
