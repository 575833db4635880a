// RecordReturnedPayment: a return that reaches the office outside the service (a bank notice),
// recorded against a posted payment named by its ID. It reverses that payment exactly as a return
// in a payment file does (its ledger transaction mirrored with the amount negative and dated the
// return's day, the balances it raised lowered, the management fee charged on it reversed), in a
// transaction of its own with a register entry of its own ("RETURNED PAYMENTS", dated the return's
// day and numbered one above the highest deposit number in the register), under the folder's
// payment lock, after a backup of the host database, and on record in the journal as a posting
// without a payment file (which the undo takes back like any posting). A payment is returned at
// most once: a second return is refused with what and when. After a reason that stops debits the
// user is told that the tenant's account must not be debited again.
#pragma once

#include "CalendarDate.h"

#include <cstdint>
#include <string>

namespace tp {

struct Globals;
class Messenger;

enum class ReturnRecordOutcome {
    Recorded,
    Refused,  // said why (or the login or the payment lock was missing); nothing changed
};

ReturnRecordOutcome RecordReturnedPayment(Globals& g, Messenger& messenger, std::int64_t batchID, std::int64_t record,
                                          const CalendarDate& returnDate, const std::string& reason);

}  // namespace tp
