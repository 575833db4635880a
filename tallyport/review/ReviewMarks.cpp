#include "ReviewMarks.h"

#include <utility>

namespace tp {

std::vector<std::string> ReviewMarks::notes() const {
    std::vector<std::string> all = repeats.notes();
    all.resize(returns.rows.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        if (isReturn(i)) all[i] = returns.note(i);
    return all;
}

ReviewMarks FindReviewMarks(Globals& g, const std::vector<PaymentRecord>& rows) {
    PaymentReturns returns = FindPaymentReturns(g, rows);
    RepeatedPayments repeats = FindRepeatedPayments(g, rows, &returns);
    return {std::move(repeats), std::move(returns)};
}

}  // namespace tp
