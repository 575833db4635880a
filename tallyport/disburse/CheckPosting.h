// CheckPosting: an entered check the service accepted becomes a printed check, inside the caller's
// transaction (a run posts all its checks in one) and in a savepoint of its own: a CheckDepPrinted
// row (type "C", status "P", split "Y") with the check's payee, vendor flag, amount, date, invoice
// and remark; each of its entered splits of type "C" becomes a SplitPrintedChecks row of the
// printed check with a negative amount and is posted to its ledger; then the moved splits and the
// entered check leave the entered-check tables. Splits of any other type stay where they are. A
// check that fails is rolled back to its savepoint alone, and the others go on. The entered splits
// of all the run's checks are found in one pass over SplitChecks, and the statements are prepared
// once.
#pragma once

#include "EnteredCheck.h"
#include "LedgerBook.h"
#include "ResultSet.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tp {

class HostDatabase;

// "Not able to post check # 5001 - post manually": a split whose ledger record is missing.
std::string NotAblePostText(const EnteredCheck& check);

// A check the service accepted that is no longer entered (posted before, or removed in the host
// program meanwhile): it is not posted a second time.
std::string NoLongerEnteredText(const EnteredCheck& check);

// A check the service accepted whose posting failed with `error` (rolled back whole).
std::string NotPostedText(const EnteredCheck& check, const std::string& error);

class CheckPosting {
public:
    // Prepares the posting of these checks (the accepted ones of a run).
    CheckPosting(HostDatabase& db, const std::vector<EnteredCheck>& checks);

    struct Posted {
        bool entered = true;               // false: no longer entered, nothing posted
        std::int64_t printedCheck = 0;     // the CkID of the CheckDepPrinted row written
        std::vector<std::string> notices;  // to be shown once the transaction is over
    };

    // Posts one of them inside the caller's transaction, in a savepoint of its own. Returns the
    // notices about splits that could not be posted to their ledger (or about a check no longer
    // entered). An error rolls the check back whole to its savepoint and is thrown again.
    Posted post(const EnteredCheck& check);

private:
    std::optional<std::int64_t> findEnteredCheck(const EnteredCheck& check);
    Posted postInSavepoint(const EnteredCheck& check);

    HostDatabase& db_;
    LedgerBook ledgers_;
    // The rows of SplitChecks by the number of the check they belong to.
    std::unordered_map<std::string, std::vector<std::int64_t>> splitRows_;
    ResultSet addPrintedCheck_, readSplit_, addPrintedSplit_, removeSplit_;
    ResultSet findEnteredRow_, findEnteredCheck_, removeEnteredCheck_;
};

}  // namespace tp
