#include "JournalPaymentRun.h"

#include "Globals.h"
#include "HostDatabase.h"
#include "PostingJournal.h"

namespace tp {

std::string JournalPaymentRun::stateText() const {
    if (state == "posted") return "posted";
    if (state == "answered") return "answered, not yet posted";
    if (state == "interrupted") return "interrupted: its checks may be paid";
    return "being sent";
}

std::vector<JournalPaymentRun> readPaymentRunHistory(Globals& g) {
    if (!PostingJournal::exists(g)) return {};
    const PostingJournal journal = PostingJournal::open(g);
    ResultSet row = journal.database().query(
        "SELECT RunID, SentAt, SentBy, SentOnHost, State, CheckCount, Total, PaidCount, PaidTotal, RejectedCount, "
        "UnansweredCount FROM journal.PaymentRuns ORDER BY RunID DESC");
    std::vector<JournalPaymentRun> runs;
    while (row.next()) {
        JournalPaymentRun run;
        run.id = row.integer("RunID").value_or(0);
        run.sent = {row.text("SentAt"), row.text("SentBy"), row.text("SentOnHost")};
        run.state = row.text("State");
        run.checkCount = row.integer("CheckCount").value_or(0);
        run.total = Money::parse(row.text("Total")).value_or(Money());
        run.paid = row.integer("PaidCount").value_or(0);
        run.paidTotal = Money::parse(row.text("PaidTotal")).value_or(Money());
        run.rejected = row.integer("RejectedCount").value_or(0);
        run.unanswered = row.integer("UnansweredCount").value_or(0);
        runs.push_back(std::move(run));
    }
    return runs;
}

}  // namespace tp
