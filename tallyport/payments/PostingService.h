// The posting service: writes a posting plan to the host database, every step in the plan's order,
// inside one database transaction, so that a posting is committed whole or not at all. It reports
// the key of every row it wrote (the rowid of each ledger transaction and split, the deposit's
// CkID, the row of each balance it changed with the balance before and after), one entry per step
// of the plan, so that a record of the posting can be written in the same transaction.
#pragma once

#include "Money.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace tp {

class HostDatabase;
struct PostingPlan;

struct AppliedStep {
    // The row added (for the deposit its CkID), or the row whose balance changed.
    std::int64_t rowid = 0;
    // A balance change: the balance read, and the balance written (the amount added to it).
    Money balanceBefore;
    Money balanceAfter;
};

struct AppliedPosting {
    std::vector<AppliedStep> steps;  // one per step of the plan, in the same order
    std::optional<std::int64_t> depositID;
};

// Writes every step of `plan` in the caller's open transaction. Balances are read as currency and
// written back as REAL rounded to four decimals. A balance whose row is no longer there is error
// 3021; every error propagates, and the caller's transaction then rolls back.
AppliedPosting applyPostingPlan(HostDatabase& db, const PostingPlan& plan);

// Runs inside the transaction after the last step; false rolls everything back.
using BeforeCommit = std::function<bool(const AppliedPosting&)>;

// One posting in one DbTransaction: the plan applied, then `beforeCommit`, then the commit. Nothing
// when `beforeCommit` refused; errors roll back and propagate.
std::optional<AppliedPosting> postPlan(HostDatabase& db, const PostingPlan& plan,
                                       const BeforeCommit& beforeCommit = {});

}  // namespace tp
