/*
 * Presents an EnrolmentList as a Qt table model. Counts, cell text, header captions and alignment
 * are read straight from the list on each call, and only the flag column is editable. An edit goes
 * to the storeFlag callback, and dataChanged is emitted for the cell only when the callback
 * accepts it. Views learn of a reload or re-sort of the list only through refreshAll.
 */
#include "EnrolmentTableModel.h"

#include "EnrolmentList.h"

namespace tp {

EnrolmentTableModel::EnrolmentTableModel(const EnrolmentList& list, FlagEdit storeFlag, QObject* parent)
    : QAbstractTableModel(parent),
      list_(list),
      storeFlag_(std::move(storeFlag)),
      flagColumn_(list.kind().flagColumn()) {
    setObjectName("dataACH");
}

void EnrolmentTableModel::refreshAll() {
    // An empty reset is enough because the model keeps no copy of the rows; every later call reads
    // the list again.
    beginResetModel();
    endResetModel();
}

int EnrolmentTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : list_.rowCount(); }

int EnrolmentTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : list_.columnCount();
}

bool EnrolmentTableModel::holds(const QModelIndex& index) const {
    // This keeps list_.cell away from indexes outside the current list, such as a stale index
    // after a reload shortened it.
    return index.isValid() && index.row() < list_.rowCount() && index.column() < list_.columnCount();
}

QVariant EnrolmentTableModel::data(const QModelIndex& index, int role) const {
    if (!holds(index)) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return QString::fromStdString(list_.cell(index.row(), index.column()));
    // Currency columns are aligned right; every other column keeps the view's default alignment.
    if (role == Qt::TextAlignmentRole &&
        list_.kind().columns[static_cast<std::size_t>(index.column())].format == CellFormat::Currency)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant EnrolmentTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= list_.columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromStdString(list_.kind().columns[static_cast<std::size_t>(section)].caption);
}

Qt::ItemFlags EnrolmentTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (holds(index) && index.column() == flagColumn_) flags |= Qt::ItemIsEditable;
    return flags;
}

bool EnrolmentTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Other roles, other columns and out-of-range indexes are refused without calling storeFlag.
    if (role != Qt::EditRole || !holds(index) || index.column() != flagColumn_) return false;
    // A value the callback refuses leaves the cell as it was and emits nothing.
    if (!storeFlag_(index.row(), value.toString())) return false;
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

}  // namespace tp
