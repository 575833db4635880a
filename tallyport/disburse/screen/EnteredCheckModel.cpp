/*
 * Presents entered checks as a flat Qt table with one row per check and six columns. Each row's
 * vertical header shows the symbol of the check's mark, and its reason appears as a tooltip on the
 * header and every cell. setChecks replaces both lists inside one model reset, so views never see
 * checks and marks out of step.
 */
#include "EnteredCheckModel.h"

#include "TextRules.h"

namespace tp {

void EnteredCheckModel::setChecks(std::vector<EnteredCheck> checks, CheckMarks marks) {
    beginResetModel();
    checks_ = std::move(checks);
    marks_ = std::move(marks);
    endResetModel();
}

QVariant EnteredCheckModel::whyMarked(const EnteredCheck& check) const {
    const std::string reason = marks_.reasonOf(check);
    return reason.empty() ? QVariant() : QVariant(QString::fromStdString(reason));
}

int EnteredCheckModel::rowCount(const QModelIndex& parent) const {
    // Only the invisible root has rows; a valid parent is a cell, which has none, as a flat table
    // requires.
    return parent.isValid() ? 0 : static_cast<int>(checks_.size());
}

int EnteredCheckModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant EnteredCheckModel::data(const QModelIndex& index, int role) const {
    // Rows past the end give an empty value rather than indexing outside checks_.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    // Alignment is answered without reading the check: Amount and Id are right aligned, and other
    // columns use the view's default.
    if (role == Qt::TextAlignmentRole)
        return index.column() == Amount || index.column() == Id ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                                : QVariant();
    const EnteredCheck& check = checks_[static_cast<std::size_t>(index.row())];
    if (role == Qt::ToolTipRole) return whyMarked(check);
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
    case PayeeName: return QString::fromStdString(check.payee.value_or(""));
    case Date: return QString::fromStdString(shortDateText(check.date.value_or("")));
    case Remark: return QString::fromStdString(check.remark.value_or(""));
    case Invoice: return QString::fromStdString(check.invoice.value_or(""));
    case Amount:
        // A check with a recorded amount problem shows UnreadableAmountMark instead of its
        // currency text.
        return QString::fromStdString(check.amountProblem.empty() ? check.amount.toCurrencyText()
                                                                  : UnreadableAmountMark);
    case Id: return QString::number(check.idField);
    default: return {};
    }
}

QVariant EnteredCheckModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical sections are row numbers, so each one maps straight to the check on that row.
    if (orientation == Qt::Vertical && section >= 0 && section < rowCount()) {
        const EnteredCheck& check = checks_[static_cast<std::size_t>(section)];
        if (role == Qt::DisplayRole) return QString(CheckMarks::symbol(marks_.markOf(check)));
        if (role == Qt::ToolTipRole) return whyMarked(check);
        return {};
    }
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The captions follow the column order from PayeeName to Id, and the array size is fixed by
    // ColumnCount.
    static const char* const captions[ColumnCount] = {"Payee Name", "Date", "Remark", "Invoice", "Amount", "ID"};
    return section >= 0 && section < ColumnCount ? QVariant(captions[section]) : QVariant();
}

// Scans in order and stops at the first check with this mark; an empty list gives false.
bool EnteredCheckModel::anyMarked(CheckMark mark) const {
    for (const EnteredCheck& check : checks_)
        if (marks_.markOf(check) == mark) return true;
    return false;
}

bool EnteredCheckModel::anyUnreadable() const {
    for (const EnteredCheck& check : checks_)
        if (!check.amountProblem.empty()) return true;
    return false;
}

}  // namespace tp
