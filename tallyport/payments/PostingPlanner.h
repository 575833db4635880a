// PlanPosting: the posting of the reviewed payments worked out from the review rows, the ID file's
// account defaults and the user's choices, with every check made before anything is written, so
// that a posting is refused whole or made whole: it reads the host database (units, tenants and
// owners' fees) and writes nothing. A check that fails gives the message to show and an empty plan.
//
// A row with a negative amount is a return: it is planned as the reversal of the payment it
// returns (the balances that payment raised lowered again, its management fee reversed, no fee
// charged), never as an edit of the posted rows. With a deposit, the returns are a register entry
// of their own, apart from the receipts' deposit, so that each deposit and each entry matches a
// line of the bank statement; one deposit per deposit date does the same by the date the bank
// credited the settlements.
#pragma once

#include "CalendarDate.h"
#include "Messenger.h"
#include "PaymentRecord.h"
#include "PostingChoices.h"
#include "PostingPlan.h"
#include "ReturnedPayment.h"

#include <optional>
#include <vector>

namespace tp {

class HostDatabase;
struct AccountDefaults;

inline constexpr const char* InvalidRentAccountText =
    "You do not have a valid Account Category set up for 'Rent Income'. Nothing was posted to the Hestora Ledgers. "
    "Please check your Account Category and Account Default settings under 'Preferences' from the Hestora Main Menu.";
inline constexpr const char* InvalidLateFeeAccountText =
    "You do not have a valid Account Category set up for 'Late Fee Received'. Nothing was posted to the Hestora "
    "Ledgers. Please check your Account Category and Account Default settings under 'Preferences' from the Hestora "
    "Main Menu.";
inline constexpr const char* InvalidMgmtFeeAccountText =
    "You do not have a valid Account Category set up for 'Management Fee'. The management fee was not posted. Please "
    "check your Account Category and Account Default settings under 'Preferences' from the Hestora Main Menu.";
inline constexpr const char* TenantNotSetUpText =
    "The above Orvanta deposit does not have a Tenant set up for Orvanta, this must be corrected before you can update "
    "any ledgers.";
inline constexpr const char* NothingPostedText = "Nothing was posted to the Hestora Ledgers.";
inline constexpr const char* PostingStopTitle = "Orvanta";
// The remark of the deposit entry a posting writes to the register (CheckDepPrinted).
inline constexpr const char* DepositEntryRemark = "Orvanta DEPOSIT";
inline constexpr const char* ReturnEntryPayee = "RETURNED PAYMENTS";
inline constexpr const char* ReturnEntryRemark = "Orvanta RETURNED PAYMENTS";

// The remark of a return's reversal: "Returned payment of 12/1/2026 (R01 Insufficient funds)".
std::string returnRemark(const std::string& paymentDateIso, const std::string& reason);

struct PlannedPosting {
    PostingPlan plan;
    // Why nothing can be posted (the plan is empty then).
    std::optional<Message> stop;
};

PlannedPosting PlanPosting(HostDatabase& db, const std::vector<PaymentRecord>& rows, const AccountDefaults& defaults,
                           const PostingChoices& choices, const CalendarDate& today,
                           const std::vector<ReturnedPayment>& returns = {});

}  // namespace tp
