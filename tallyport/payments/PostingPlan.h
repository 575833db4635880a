// PostingPlan: everything one posting of the reviewed payments writes to the host database, worked
// out before the first write: the ledger transaction of each payment and the balances it raises,
// the management fees and the unit balances they lower, the deposit entry and its splits, in the
// order they are written. The posting service writes exactly these rows, and the command line's
// dry run prints exactly these lines, so what a dry run shows is what a posting writes.
//
// A row to add names its table and its fields in the order they are set (a field not named stays
// absent). A balance change names the row by its key (the first row with that key, in table order)
// and the amount added to the balance (negative to lower it); the balance is read when it is
// written, so other work on the same balance in between is kept.
#pragma once

#include "HostDatabase.h"
#include "Money.h"
#include "ReturnedPayment.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tp {

enum class PostingStepKind {
    Payment,         // a payment's ledger transaction (Transactions)
    PaymentBalance,  // a unit or tenant balance the payment raises
    Fee,             // a management-fee transaction (Transactions)
    FeeBalance,      // the unit balance a fee lowers
    Deposit,         // the deposit entry (CheckDepPrinted), with its total
    DepositSplit,    // one split of the deposit (SplitPrintedChecks)
    Return,          // a returned payment's reversing ledger transaction (Transactions)
    ReturnBalance,   // a unit or tenant balance the return lowers
    FeeReversal,     // the reversal of the management fee charged on the returned payment
    FeeReversalBalance,  // the unit balance the fee reversal raises back
    ReturnEntry,     // the register entry of the returns (CheckDepPrinted), with its negative total
    ReturnSplit,     // one split of that entry (SplitPrintedChecks), one per return
};

struct RowToAdd {
    std::string table;
    FieldValues fields;
    // A split: its CkNumber is the CkID the database gives the deposit (or return entry) added
    // before it.
    bool takesDepositKey = false;
};

struct BalanceChange {
    std::string table;
    std::string keyField;
    FieldValue key;
    std::string balanceField;
    Money amount;
};

struct PostingStep {
    PostingStepKind kind;
    // The review row (counted from 0) the step is made for; none for the deposit entry.
    std::optional<std::size_t> record;
    std::variant<RowToAdd, BalanceChange> action;
};

struct PostingPlan {
    std::vector<PostingStep> steps;
    // One per returned row: the payment it reverses, as the journal keeps it.
    std::vector<ReturnLink> returns;

    std::size_t count(PostingStepKind kind) const;
    // "3 ledger transactions, 4 balance changes, 2 management fees and a deposit with 3 splits";
    // with returns, "; 1 returned payment reversed (1 management fee reversed), in a register
    // entry of its own with 1 split".
    std::string summary() const;
};

// The field of a split that takes the deposit's CkID, and how a plan shows it before it is known.
inline constexpr const char* DepositKeyField = "CkNumber";
inline constexpr const char* DepositKeyPlaceholder = "(CkID of the deposit)";

// One line per step, as the dry run prints it:
//   Transactions: TransAccountID=4000 TransAmount=100 TransDate='2026-12-01' TransCheckNumber=NULL ...
//   Units UTenantID=101: UCurrBal +100
std::string describeStep(const PostingStep& step);
// A row as describeStep shows it, also for a row read back from the database.
std::string describeRow(const std::string& table, const FieldValues& fields, bool takesDepositKey = false);
// A value: NULL, a number in its shortest plain form, or a text in single quotes (a quote doubled).
std::string describeValue(const FieldValue& value);
// Appends a text value as describeValue shows it to `out`.
void appendDescribedText(std::string& out, std::string_view text);

}  // namespace tp
