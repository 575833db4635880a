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

namespace {

// The runs `condition` selects, the latest first.
std::vector<JournalPaymentRun> readRuns(Globals& g, const std::string& condition,
                                        const std::vector<FieldValue>& params = {}) {
    if (!PostingJournal::exists(g)) return {};
    const PostingJournal journal = PostingJournal::open(g);
    ResultSet row = journal.database().query(
        "SELECT RunID, SentAt, SentBy, SentOnHost, State, CheckCount, Total, PaidCount, PaidTotal, RejectedCount, "
        "UnansweredCount FROM journal.PaymentRuns " +
            condition + " ORDER BY RunID DESC",
        params);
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

}  // namespace

std::vector<JournalPaymentRun> readPaymentRunHistory(Globals& g) { return readRuns(g, ""); }

std::optional<JournalPaymentRun> readPaymentRun(Globals& g, std::int64_t id) {
    std::vector<JournalPaymentRun> runs = readRuns(g, "WHERE RunID = ?", {id});
    if (runs.empty()) return std::nullopt;
    return std::move(runs.front());
}

}  // namespace tp
