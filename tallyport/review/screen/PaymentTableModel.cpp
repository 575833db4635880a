/*
 * Presents the review's payments to a Qt view without copying them. Counts come from the review
 * and the fixed column count, and each cell is read from the review's record when the view asks
 * for it. The model's own state is two per-row vectors, the notes and the return flags.
 * setRowNotes replaces them, and removeReviewRow keeps them aligned with the review. A row past
 * their ends counts as unnoted and not returned. After the review replaces its rows as a whole,
 * refresh must be called so the view reads everything again.
 */
#include "PaymentTableModel.h"

#include "PaymentReview.h"

#include <QColor>

namespace tp {

PaymentTableModel::PaymentTableModel(PaymentReview& review, QObject* parent)
    : QAbstractTableModel(parent), review_(review) {}

int PaymentTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent gets no rows, so the model stays a flat table and never a tree.
    return parent.isValid() ? 0 : static_cast<int>(review_.count());
}

int PaymentTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(PaymentColumnCount);
}

QVariant PaymentTableModel::data(const QModelIndex& index, int role) const {
    // The view may ask while a message box of the review is open, before the model was refreshed.
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= review_.count()) return {};
    const auto column = static_cast<PaymentColumn>(index.column());
    const auto row = static_cast<std::size_t>(index.row());
    const bool noted = row < notes_.size() && !notes_[row].empty();
    // Both checks answer BackgroundRole, and this one comes first, so a returned row keeps its own
    // colour even when it also has a note.
    if (role == Qt::BackgroundRole && row < returned_.size() && returned_[row])
        return QVariant(QColor(ReturnedRowColour));
    if (role == Qt::BackgroundRole) return noted ? QVariant(QColor(NotedRowColour)) : QVariant();
    if (role == Qt::ToolTipRole && noted) return QString::fromStdString(notes_[row]);
    if (role == Qt::TextAlignmentRole && column == PaymentColumn::Amount)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // ToolTipRole gets here only for a row without a note, so that row's tool tip is the cell's
    // own text.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    const PaymentRecord& record = review_.rows()[row];
    QString text = QString::fromStdString(column == PaymentColumn::Amount ? record.amountText() : record.cell(column));
    text.remove(QLatin1Char('\r'));  // the CR a record may end with is no character to show
    return text;
}

QVariant PaymentTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal && section >= 0 && section < static_cast<int>(PaymentColumnCount))
        return QString(PaymentColumnCaptions[static_cast<std::size_t>(section)]);
    return QString();  // the record selectors carry no text
}

void PaymentTableModel::removeReviewRow(int row) {
    // A refused deletion or a row out of range does nothing and raises no error, so the view is
    // never told of a removal that did not happen.
    if (!review_.canDeleteRow() || row < 0 || static_cast<std::size_t>(row) >= review_.count()) return;
    beginRemoveRows({}, row, row);
    // The row's note and return flag are erased at the same index as the review's row, so the rows
    // after it keep their own colours.
    if (static_cast<std::size_t>(row) < notes_.size()) notes_.erase(notes_.begin() + row);
    if (static_cast<std::size_t>(row) < returned_.size()) returned_.erase(returned_.begin() + row);
    try {
        review_.deleteRow(static_cast<std::size_t>(row));
    } catch (...) {
        endRemoveRows();  // the row is gone from the review before anything can fail
        throw;
    }
    endRemoveRows();
}

void PaymentTableModel::setRowNotes(std::vector<std::string> notes, std::vector<bool> returned) {
    notes_ = std::move(notes);
    returned_ = std::move(returned);
    // The guard is needed because on an empty table index(-1, ...) would be invalid; otherwise
    // every cell is marked changed, so colours and tool tips are read again.
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void PaymentTableModel::refresh() {
    // Nothing happens between the two calls because the review has already changed; the reset only
    // makes views drop their cached rows and read them again.
    beginResetModel();
    endResetModel();
}

}  // namespace tp
