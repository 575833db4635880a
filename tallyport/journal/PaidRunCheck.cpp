/*
 * Reads the paid checks of payment runs from the posting journal, for one run or for one year, and
 * flattens each stored row into a PaidRunCheck. Both public readers call one helper and leave the
 * other filter empty. A folder without a journal gives an empty list, and no journal is opened for
 * it.
 */
#include "PaidRunCheck.h"

#include "Globals.h"
#include "HostDatabase.h"
#include "PostingJournal.h"
#include "StoredRunCheck.h"

namespace tp {
namespace {

std::vector<PaidRunCheck> readPaidChecks(Globals& g, std::optional<std::int64_t> run, std::optional<int> year) {
    if (!PostingJournal::exists(g)) return {};
    const PostingJournal journal = PostingJournal::open(g);
    std::vector<PaidRunCheck> checks;
    for (const StoredRunCheck& stored :
         readRunChecks(journal.database(), {RunCheckSelection::Which::Paid, run, year})) {
        PaidRunCheck c;
        c.run = stored.run;
        // Keeps the first ten characters of the run's send time, which is the date part when it is
        // stored as an ISO timestamp.
        c.runDate = stored.runSentAt.substr(0, 10);
        c.payeeKey = stored.payeeKey;
        c.payee = stored.payee.value_or("");
        c.checkId = stored.checkId;
        c.date = stored.date.value_or("");
        c.invoice = stored.invoice.value_or("");
        c.remark = stored.remark.value_or("");
        // Stored amounts may carry a sign, and the paid amount is always reported as positive.
        c.amount = stored.amount.abs();
        c.printedCheck = stored.printedCheck;
        checks.push_back(std::move(c));
    }
    return checks;
}

}  // namespace

std::vector<PaidRunCheck> readPaidChecksOfRun(Globals& g, std::int64_t run) {
    return readPaidChecks(g, run, std::nullopt);
}

std::vector<PaidRunCheck> readPaidChecksOfYear(Globals& g, int year) { return readPaidChecks(g, std::nullopt, year); }

}  // namespace tp
