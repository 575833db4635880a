// PlanPosting: the posting of the reviewed payments worked out from the review rows, the ID file's
// account defaults and the user's choices, with every check made before anything is written. It
// reads the host database (units, tenants and owners' fees) and writes nothing.
//
// The plan, in order: for each row, its ledger transaction (the late-fee account, status and
// remark for a Trans Type beginning with "Late Fee", the rent ones otherwise) and the balances its
// status letter raises ("B": the unit's and the tenant's, "T": the tenant's); then, when fees are
// asked for, for each rent row (Trans Type beginning with "Rent") with a fee, the fee transaction
// and the unit balance it lowers; then, when a deposit is asked for, the deposit entry with the
// total of the amounts and one split per row.
//
// A row with a negative amount is a return (ReturnedPayment, one per row in `returns`): instead
// of a payment it writes the reversal of the payment it returns, a ledger transaction with the
// same account, post-to, type and status and the amount negative, dated the return's day, with
// the remark "Returned payment of 12/1/2026" (and its reason), and lowers the balances the
// payment raised; the management fee charged on that payment is reversed (a fee transaction of
// the opposite amount raising the unit's balance back), and no fee is charged on a return. With a
// deposit, the deposit holds the receipts only, and the returns are a register entry of their own
// (payee "RETURNED PAYMENTS", numbered one above the deposit, or the deposit number when the file
// holds only returns) with their negative total and one negative split per return, so that each
// matches a line of the bank statement. A file without negative amounts is planned as before.
// With one deposit per deposit date chosen, the receipts make one deposit per distinct deposit date
// of their records (field 7, as the bank credits the settlements), dated that day (today when it
// cannot be read), in date order and numbered upward from the deposit number; then the returns
// likewise by their own deposit dates, numbered on from there.
//
// A check that fails gives the message to show and an empty plan, so that nothing is posted: an
// account default that cannot be used (rent, late fee, and management fee when fees are asked
// for), an amount that is not a number, a date that is not M/D/YYYY or YYYY-MM-DD, a tenant
// number no unit has (or, when the status raises the tenant's balance, no tenant has), and, when
// fees are asked for, a rent row whose owner is missing or whose owner's fee is not a number.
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
