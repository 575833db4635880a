#include "EnteredCheckModel.h"

#include "TextRules.h"

namespace tp {

void EnteredCheckModel::setChecks(std::vector<EnteredCheck> checks) {
    beginResetModel();
    checks_ = std::move(checks);
    endResetModel();
}

int EnteredCheckModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(checks_.size());
}

int EnteredCheckModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant EnteredCheckModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role == Qt::TextAlignmentRole)
        return index.column() == Amount || index.column() == Id ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                                : QVariant();
    if (role != Qt::DisplayRole) return {};
    const EnteredCheck& check = checks_[static_cast<std::size_t>(index.row())];
    switch (index.column()) {
    case PayeeName: return QString::fromStdString(check.payee.value_or(""));
    case Date: return QString::fromStdString(shortDateText(check.date.value_or("")));
    case Remark: return QString::fromStdString(check.remark.value_or(""));
    case Invoice: return QString::fromStdString(check.invoice.value_or(""));
    case Amount: return QString::fromStdString(check.amount.toCurrencyText());
    case Id: return QString::number(check.idField);
    default: return {};
    }
}

QVariant EnteredCheckModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char* const captions[ColumnCount] = {"Payee Name", "Date", "Remark", "Invoice", "Amount", "ID"};
    return section >= 0 && section < ColumnCount ? QVariant(captions[section]) : QVariant();
}

}  // namespace tp
