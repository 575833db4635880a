// ReviewMarks: the note of each row under review, as the screen's tooltips, the command line and the
// printout show it: a return says what it returns ("Returned: ..."), a row that looks already
// posted says so, and a row whose amount the posting refuses says why (before anything else: the
// posting takes no row of the file while it is there, and the total leaves it out); "" for a row
// with nothing to note. A return is never a repeated payment.
#pragma once

#include "PaymentReturns.h"
#include "RepeatedPayments.h"

#include <string>
#include <vector>

namespace tp {

struct ReviewMarks {
    RepeatedPayments repeats;
    PaymentReturns returns;
    // One entry per row: why the posting refuses its amount, "" when it takes it.
    std::vector<std::string> refusals;

    std::vector<std::string> notes() const;
    // Whether row `row` is a return (the screen colours it apart).
    bool isReturn(std::size_t row) const { return row < returns.isReturn.size() && returns.isReturn[row]; }
};

// "The posting refuses this row: its amount is not a number (12-). It is left out of the total."
// for a row whose amount the posting refuses, "" for any other.
std::string amountRefusalNote(const PaymentRecord& row);

ReviewMarks FindReviewMarks(Globals& g, const std::vector<PaymentRecord>& rows);

}  // namespace tp
