/*
 * Reads PaymentRuns rows of the posting journal into JournalPaymentRun values, and translates the
 * run state and the exchange end between their enums and the words stored in the table. One query
 * builder, readRuns, serves every reader. Each reader supplies its condition, parameters and sort
 * direction, either through Globals, which first checks that the journal exists, or on a
 * connection that already has the journal attached.
 */
#include "JournalPaymentRun.h"

#include "Globals.h"
#include "HostDatabase.h"
#include "PostingJournal.h"

#include <array>

namespace tp {
namespace {

// Each array lists its words in the order of its enum's enumerators, so an enum value is the index
// of its word; reordering either side changes what is written and read.
constexpr std::array<const char*, 4> StateWords = {"sent", "answered", "posted", "interrupted"};
constexpr std::array<const char*, 4> EndWords = {"completed", "cancelled", "refused", "broken"};

// The enum whose word `word` is; `otherwise` for a word not known.
template <typename Enum, std::size_t N>
Enum ofWord(const std::array<const char*, N>& words, const std::string& word, Enum otherwise) {
    // A linear search; a stored word not in the list reads as `otherwise`, which the callers set
    // to Sent and Completed.
    for (std::size_t i = 0; i < N; ++i)
        if (word == words[i]) return static_cast<Enum>(i);
    return otherwise;
}

// The runs `condition` selects, in `order`.
std::vector<JournalPaymentRun> readRuns(HostDatabase& db, const std::string& condition,
                                        const std::vector<FieldValue>& params, const char* order) {
    // The condition is pasted in before ORDER BY; its values travel as bound parameters, as
    // readPaymentRun's ID does.
    ResultSet row = db.query(
        "SELECT RunID, SentAt, SentBy, SentOnHost, State, DisbursementSha256, CheckCount, Total, ExchangeEnd, "
        "SentLines, ReplySha256, ReplyFile, PaidCount, PaidTotal, RejectedCount, UnansweredCount "
        "FROM journal.PaymentRuns " +
            condition + " ORDER BY RunID " + order,
        params);
    std::vector<JournalPaymentRun> runs;
    while (row.next()) {
        JournalPaymentRun run;
        run.id = row.integer("RunID").value_or(0);
        run.sent = {row.text("SentAt"), row.text("SentBy"), row.text("SentOnHost")};
        run.state = ofWord(StateWords, row.text("State"), RunState::Sent);
        run.disbursementSha256 = row.text("DisbursementSha256");
        run.checkCount = row.integer("CheckCount").value_or(0);
        run.total = Money::parse(row.text("Total")).value_or(Money());
        run.end = ofWord(EndWords, row.text("ExchangeEnd"), ExchangeEnd::Completed);
        run.sentLines = static_cast<std::size_t>(row.integer("SentLines").value_or(0));
        run.replySha256 = row.text("ReplySha256");
        run.replyFile = row.text("ReplyFile");
        run.paid = row.integer("PaidCount").value_or(0);
        run.paidTotal = Money::parse(row.text("PaidTotal")).value_or(Money());
        run.rejected = row.integer("RejectedCount").value_or(0);
        run.unanswered = row.integer("UnansweredCount").value_or(0);
        runs.push_back(std::move(run));
    }
    return runs;
}

std::vector<JournalPaymentRun> readRuns(Globals& g, const std::string& condition,
                                        const std::vector<FieldValue>& params = {}) {
    // No journal yet means no runs; the journal is opened only for this read.
    if (!PostingJournal::exists(g)) return {};
    const PostingJournal journal = PostingJournal::open(g);
    return readRuns(journal.database(), condition, params, "DESC");
}

}  // namespace

std::string runStateWord(RunState state) { return StateWords[static_cast<std::size_t>(state)]; }
std::string exchangeEndWord(ExchangeEnd end) { return EndWords[static_cast<std::size_t>(end)]; }

// Every enumerator is listed and there is no default; Sent leaves the switch and gets the text
// below.
std::string JournalPaymentRun::stateText() const {
    switch (state) {
    case RunState::Posted: return "posted";
    case RunState::Answered: return "answered, not yet posted";
    case RunState::Interrupted: return "interrupted: its checks may be paid";
    case RunState::Sent: break;
    }
    return "being sent";
}

std::vector<JournalPaymentRun> readPaymentRunHistory(Globals& g) { return readRuns(g, ""); }

std::optional<JournalPaymentRun> readPaymentRun(Globals& g, std::int64_t id) {
    std::vector<JournalPaymentRun> runs = readRuns(g, "WHERE RunID = ?", {id});
    if (runs.empty()) return std::nullopt;
    return std::move(runs.front());
}

std::vector<JournalPaymentRun> readUnfinishedPaymentRuns(HostDatabase& db) {
    // Only Sent and Answered runs count as unfinished, and they come oldest first; this reader
    // takes the connection directly, so the journal must already be attached to it.
    return readRuns(db, "WHERE State IN (?, ?)", {runStateWord(RunState::Sent), runStateWord(RunState::Answered)},
                    "ASC");
}

}  // namespace tp
