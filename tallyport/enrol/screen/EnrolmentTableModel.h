// EnrolmentTableModel: the enrolment list as the grid's model (the screen's data source,
// "dataACH"): the columns' captions, the rows' cells, and only the flag column editable. An edit
// goes to the screen's check and write-back; the cell then shows what is stored. The model reads
// the list as it stands, so it never hands out a row the list no longer has; refreshAll() tells
// the grid that the rows were read again.
#pragma once

#include <QAbstractTableModel>

#include <functional>

namespace tp {

class EnrolmentList;

class EnrolmentTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // `storeFlag` checks and stores an edited flag; true when the value was accepted.
    using FlagEdit = std::function<bool(int row, const QString& value)>;

    EnrolmentTableModel(const EnrolmentList& list, FlagEdit storeFlag, QObject* parent = nullptr);

    void refreshAll();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    bool holds(const QModelIndex& index) const;

    const EnrolmentList& list_;
    FlagEdit storeFlag_;
    int flagColumn_;
};

}  // namespace tp
