// ReviewMarks: the note of each row under review, as the screen's tooltips, the command line and the
// printout show it: a return says what it returns ("Returned: ..."), a row that looks already
// posted says so; "" for a row with nothing to note. A return is never a repeated payment.
#pragma once

#include "PaymentReturns.h"
#include "RepeatedPayments.h"

#include <string>
#include <vector>

namespace tp {

struct ReviewMarks {
    RepeatedPayments repeats;
    PaymentReturns returns;

    std::vector<std::string> notes() const;
    // Whether row `row` is a return (the screen colours it apart).
    bool isReturn(std::size_t row) const { return row < returns.isReturn.size() && returns.isReturn[row]; }
};

ReviewMarks FindReviewMarks(Globals& g, const std::vector<PaymentRecord>& rows);

}  // namespace tp
