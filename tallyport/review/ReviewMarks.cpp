/*
 * Builds the note for each row from three sources, where a later one overrides an earlier one:
 * repeated-payment notes, then return notes, then amount refusals. FindReviewMarks finds the
 * returns first and hands them to the repeat search.
 */
#include "ReviewMarks.h"

#include <utility>

namespace tp {

std::vector<std::string> ReviewMarks::notes() const {
    std::vector<std::string> all = repeats.notes();
    // The list is sized to the returns' row count, so it is padded with "" or cut to match.
    all.resize(returns.rows.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        if (isReturn(i)) all[i] = returns.note(i);
    // Refusals overwrite everything, and the loop stops at the shorter of the two lists.
    for (std::size_t i = 0; i < all.size() && i < refusals.size(); ++i)
        if (!refusals[i].empty()) all[i] = refusals[i];
    return all;
}

std::string amountRefusalNote(const PaymentRecord& row) {
    std::string why;
    switch (row.amountRefusal()) {
    case AmountRefusal::None: return "";
    case AmountRefusal::NotANumber: why = "is not a number"; break;
    case AmountRefusal::TooLarge: why = "is too large for currency"; break;
    case AmountRefusal::NotExact: why = "cannot be written exactly"; break;
    }
    return "The posting refuses this row: its amount " + why + " (" + row.cell(PaymentColumn::Amount) +
           "). It is left out of the total.";
}

ReviewMarks FindReviewMarks(Globals& g, const std::vector<PaymentRecord>& rows) {
    PaymentReturns returns = FindPaymentReturns(g, rows);
    // The repeat search is given the returns so it can take them into account.
    RepeatedPayments repeats = FindRepeatedPayments(g, rows, &returns);
    ReviewMarks marks{std::move(repeats), std::move(returns), {}};
    marks.refusals.reserve(rows.size());
    for (const PaymentRecord& row : rows) marks.refusals.push_back(amountRefusalNote(row));
    return marks;
}

}  // namespace tp
