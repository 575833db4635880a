// PaymentTableModel: the review grid's view of the payments under review: twelve columns with the
// review table's captions, the Amount column in the "Currency" form, one row per payment. Removing
// a row goes through the review, which runs the steps that follow a deleted row. A row with a note
// (a payment that looks already posted) is shown in colour, with the note as its tool tip.
#pragma once

#include <QAbstractTableModel>

#include <string>
#include <vector>

namespace tp {

class PaymentReview;

// The background of a row with a note, and of the line under the grid that counts them.
inline constexpr const char* NotedRowColour = "#ffd699";
// The colour of a returned payment (a negative amount) under review.
inline constexpr const char* ReturnedRowColour = "#f4b6b6";

class PaymentTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit PaymentTableModel(PaymentReview& review, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Removes one row through the review (its row-deleted steps run); errors propagate.
    void removeReviewRow(int row);
    // Shows the review's rows again after it changed them as a whole.
    void refresh();
    // The note of each row ("" for none), in row order, and which rows are returns.
    void setRowNotes(std::vector<std::string> notes, std::vector<bool> returned = {});

private:
    PaymentReview& review_;
    std::vector<std::string> notes_;
    std::vector<bool> returned_;
};

}  // namespace tp
