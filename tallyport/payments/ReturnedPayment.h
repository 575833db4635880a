// ReturnedPayment: what the posting knows about the payment a returned row reverses. A row with a
// negative amount is a return: the tenant's bank took the money back after the payment was posted.
// Its payment is found by the review (in the journal, or in an earlier row of the same file); the
// posting then writes the reversal of exactly that payment: its ledger transaction mirrored with
// the amount negative, the balances it raised lowered, and the management fee charged on it
// reversed. A return without a payment on record is reversed with the account its transaction type
// posts to, and no fee. A return whose payment was already returned (by hand from a bank notice, or
// by an earlier file) is recorded already: it is not posted again.
#pragma once

#include "FieldValue.h"
#include "Money.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tp {

// The fields of a ledger transaction a reversal copies from the one it reverses.
struct MirroredTransaction {
    FieldValue accountID;
    FieldValue postToID;
    FieldValue type;
    std::string status;
};

struct ReturnedPayment {
    enum class Source {
        NotFound,    // no matching payment on record
        Posted,      // a payment of a posting on record
        EarlierRow,  // a payment in an earlier row of the same file
        AlreadyReturned,  // a payment of a posting on record whose return stands: not posted again
    };
    Source source = Source::NotFound;
    // Posted, AlreadyReturned: the posting (journal batch) and its record (from 1) of the payment.
    std::int64_t batchID = 0;
    std::int64_t record = 0;
    // EarlierRow: the review row of the payment, from 0.
    std::size_t earlierRow = 0;
    // The payment's date (ISO), "" when not found; Posted: when its posting was made (journal time).
    std::string paymentDate;
    std::string postedAt;
    // AlreadyReturned: the date (ISO) of the return on record.
    std::string returnedOn;
    // Posted: the payment's ledger transaction as written (nothing when it is no longer there:
    // then the account its transaction type posts to), and the management fee charged on it.
    std::optional<MirroredTransaction> transaction;
    std::optional<MirroredTransaction> feeTransaction;
    Money fee;
    // The return's reason code ("R01"), "" when none is known.
    std::string reason;

    bool found() const { return source != Source::NotFound; }
    bool alreadyRecorded() const { return source == Source::AlreadyReturned; }
};

// The link the journal keeps between a return and the payment it reverses: the review row of the
// return, and the payment (a posting on record and its record, or a row of the same posting).
struct ReturnLink {
    std::size_t row = 0;
    std::optional<std::int64_t> batchID;  // nothing: the payment is in the same posting
    std::optional<std::int64_t> record;   // nothing: no payment on record
    std::string reason;
};

}  // namespace tp
