// PaymentReturns: the payment each returned row under review reverses. A row with a negative amount
// is a return; its payment is the one of the same tenant with the same amount and, when both have
// one, the same check number, dated on or before the return: first an earlier row of the same file
// (the latest), then the latest such payment of a posting on record that was not undone and has not
// been returned yet. A payment is claimed by one return at most. When none is left, a matching
// payment whose return stands (recorded by hand from a bank notice, or by an earlier file) makes the
// return one already recorded: the review says so and the posting leaves it out, so that the
// tenant's ledger is never reversed twice. The review marks each return with
// what it found, and the posting reverses exactly that payment (its ledger transaction and the
// management fee charged on it, both read back from the rows the posting wrote).
#pragma once

#include "PaymentRecord.h"
#include "ReturnedPayment.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tp {

struct Globals;
class HostDatabase;

inline constexpr const char* NoMatchingPaymentText = "no matching payment on record";

struct PaymentReturns {
    // One per review row; a row that is no return has Source::NotFound and isReturn false.
    std::vector<ReturnedPayment> rows;
    std::vector<bool> isReturn;

    std::size_t count() const;
    std::size_t unmatched() const;
    // Whether row `row` is a return already recorded (the posting leaves it out).
    bool alreadyRecorded(std::size_t row) const;
    // "Returned: the payment of 12/1/2026 posted on 12/2/2026." / "Returned: the payment on row 1
    // of this file." / "Returned: no matching payment on record.", with the reason before the full
    // stop when the record carried one (" (R01 Insufficient funds)"); "" for a row that is no return.
    // A return already recorded: "Returned: the payment of 12/1/2026 posted on 12/2/2026 was already
    // recorded as returned on 12/10/2026; this return is not posted again."
    std::string note(std::size_t row) const;
    // The unposted-reversal question for the returns without a payment on record ("" when none):
    // "1 returned payment has no matching payment on record: row 2, Tenant ID #101, $1,250.00 of
    // 12/5/2026. Post their reversal to the tenants' ledgers anyway?"
    std::string unmatchedQuestion(const std::vector<PaymentRecord>& review) const;
};

inline constexpr const char* ReturnsTitle = "Orvanta Returned Payments";

// Finds the payment of every return in `rows` (the journal is read when the program folder has one).
PaymentReturns FindPaymentReturns(Globals& g, const std::vector<PaymentRecord>& rows);
// Reads back the ledger transaction and the management fee the posting `ret` names (batchID,
// record) wrote for the payment, with the journal attached.
void readReversedRows(HostDatabase& db, ReturnedPayment& ret);

}  // namespace tp
