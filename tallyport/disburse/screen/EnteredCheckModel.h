// EnteredCheckModel: the rows of the disbursement list for the grid, one column each for the
// payee name, the date (in the short form of the regional settings), remark, invoice, amount (the
// "Currency" format, "?" when it cannot be read) and the payee's ID. Read only. The row's header shows
// its mark ("!" paid on record, "*" held), and every cell of a marked row tells why as its tool tip.
#pragma once

#include "CheckMarks.h"
#include "EnteredCheck.h"

#include <QAbstractTableModel>

#include <vector>

namespace tp {

class EnteredCheckModel : public QAbstractTableModel {
public:
    enum Column { PayeeName, Date, Remark, Invoice, Amount, Id, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setChecks(std::vector<EnteredCheck> checks, CheckMarks marks = {});
    const std::vector<EnteredCheck>& checks() const { return checks_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Whether a listed check is marked or its amount cannot be read.
    bool anyMarked(CheckMark mark) const;
    bool anyUnreadable() const;

private:
    QVariant whyMarked(const EnteredCheck& check) const;

    std::vector<EnteredCheck> checks_;
    CheckMarks marks_;
};

}  // namespace tp
