/*
 * Keeps the journal's record of payment runs in two tables. PaymentRuns holds one row per run with
 * its state and totals, and RunChecks holds one row per check, keyed by run and line. A run moves
 * from sent (recordSent) to answered (markAnswered) to posted (markPosted), or from sent to
 * interrupted (markInterrupted). The readers rebuild stored rows as the checks that were sent. The
 * free functions index held and paid checks by their id as a number, so a new list of checks can
 * be matched against them.
 */
#include "PaymentRunJournal.h"

#include "BillLines.h"
#include "DbTransaction.h"
#include "Globals.h"
#include "HostDatabase.h"
#include "JournalStamp.h"
#include "PostingJournal.h"
#include "TextRules.h"

#include <SQLiteCpp/Database.h>

namespace tp {
namespace {

// Absent text is stored as SQL NULL rather than an empty string, so an unset payee, date, invoice
// or remark reads back as absent.
FieldValue optionalValue(const std::optional<std::string>& text) { return text ? FieldValue(*text) : nullValue(); }

// Held and paid checks are matched on numericValueText of the check id, not on the raw text; every
// lookup below goes through this one function so both sides are keyed alike.
std::string checkKey(const std::string& id) { return numericValueText(id); }

// A check as a run sent it.
EnteredCheck sentCheck(const StoredRunCheck& stored) {
    EnteredCheck c;
    c.id = stored.checkId;
    c.checkRow = stored.checkRow;
    c.idField = stored.idField;
    // Payee kind is not stored but derived from the sign of idField: idField -17 gives Owner,
    // while 0 or 3 gives Vendor.
    c.kind = c.idField < 0 ? PayeeKind::Owner : PayeeKind::Vendor;
    c.number = stored.checkNumber;
    c.payee = stored.payee;
    c.date = stored.date;
    c.invoice = stored.invoice;
    c.remark = stored.remark;
    c.amount = stored.amount;
    c.vendorFlag = stored.vendorFlag;
    return c;
}

}  // namespace

// The database is reached through PostingJournal and kept by reference, so this object holds no
// connection of its own.
PaymentRunJournal::PaymentRunJournal(Globals& g) : db_(PostingJournal::open(g).database()) {}

std::int64_t PaymentRunJournal::recordSent(const std::string& disbursementSha256,
                                           const std::vector<EnteredCheck>& checks,
                                           const std::vector<HeldCheck>& released) {
    // One stamp serves the run row and every release below, so released checks carry the same time
    // and user as the run that released them.
    const JournalStamp stamp = JournalStamp::now();
    Money total;
    // Absolute amounts are summed, so a negative check still adds to the total: 40.00 and -15.00
    // give 55.00.
    for (const EnteredCheck& check : checks) total += check.amount.abs();
    // The run row, its check rows and the releases are committed only by the single commit at the
    // end.
    DbTransaction transaction(db_);
    db_.execute(
        "INSERT INTO journal.PaymentRuns (SentAt, SentBy, SentOnHost, DisbursementSha256, CheckCount, Total, State) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        {stamp.at, stamp.by, stamp.host, disbursementSha256, static_cast<std::int64_t>(checks.size()),
         total.toPlainText(), runStateWord(RunState::Sent)});
    // The run id is the rowid of the PaymentRuns insert just made, so it must be read before any
    // other insert on this connection.
    const std::int64_t run = db_.connection().getLastInsertRowid();
    ResultSet add = db_.query(
        "INSERT INTO journal.RunChecks (RunID, Line, CheckID, CheckRow, IDField, CheckNumber, Payee, CheckDate, "
        "Invoice, Remark, Amount, VendorFlag, PayeeKey) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Lines are the 0-based positions in `checks`; markPosted finds each row by the same run and
    // line, so results must follow this order.
    for (std::size_t line = 0; line < checks.size(); ++line) {
        const EnteredCheck& c = checks[line];
        add.rebind({run, static_cast<std::int64_t>(line), c.id, c.checkRow, c.idField, c.number, optionalValue(c.payee),
                    optionalValue(c.date), optionalValue(c.invoice), optionalValue(c.remark), c.amount.toPlainText(),
                    c.vendorFlag, PayeeField(c)});
        add.next();
    }
    // Releasing stamps the held check's own row in its earlier run, found by that run and line,
    // not a row of the new run.
    ResultSet release =
        db_.query("UPDATE journal.RunChecks SET ReleasedAt = ?, ReleasedBy = ? WHERE RunID = ? AND Line = ?");
    for (const HeldCheck& held : released) {
        release.rebind({stamp.at, stamp.by, held.run, held.line});
        release.next();
    }
    transaction.commit();
    return run;
}

// A single statement, with no transaction of its own; sentLines records how far the exchange got
// and may be fewer than the run's CheckCount.
void PaymentRunJournal::markAnswered(std::int64_t run, ExchangeEnd end, std::size_t sentLines,
                                     const std::string& replySha256, const std::string& replyFile) {
    db_.execute(
        "UPDATE journal.PaymentRuns SET State = ?, AnsweredAt = ?, ExchangeEnd = ?, SentLines = ?, "
        "ReplySha256 = ?, ReplyFile = ? WHERE RunID = ?",
        {runStateWord(RunState::Answered), JournalStamp::now().at, exchangeEndWord(end),
         static_cast<std::int64_t>(sentLines), replySha256, replyFile, run});
}

void PaymentRunJournal::markPosted(std::int64_t run, const std::vector<CheckResult>& results) {
    ResultSet outcome = db_.query(
        "UPDATE journal.RunChecks SET Outcome = ?, Reason = ?, PrintedCheckID = ? WHERE RunID = ? AND Line = ?");
    for (std::size_t line = 0; line < results.size(); ++line) {
        const CheckResult& r = results[line];
        outcome.rebind({outcomeWord(r.outcome), r.reason, r.printedCheck ? FieldValue(r.printedCheck) : nullValue(),
                        run, static_cast<std::int64_t>(line)});
        outcome.next();
    }
    // The counts and paid total come from the same results just written to the check rows, so the
    // run row agrees with them.
    const RunSummary summary = RunSummary::of(results);
    db_.execute(
        "UPDATE journal.PaymentRuns SET State = ?, PostedAt = ?, PaidCount = ?, PaidTotal = ?, "
        "RejectedCount = ?, UnansweredCount = ? WHERE RunID = ?",
        {runStateWord(RunState::Posted), JournalStamp::now().at, static_cast<std::int64_t>(summary.paid),
         summary.paidTotal.toPlainText(), static_cast<std::int64_t>(summary.rejected),
         static_cast<std::int64_t>(summary.withoutAnswer), run});
}

// Every check row of the run becomes uncertain, and UnansweredCount is copied from the run's own
// CheckCount, both in one transaction.
void PaymentRunJournal::markInterrupted(std::int64_t run) {
    DbTransaction transaction(db_);
    db_.execute("UPDATE journal.PaymentRuns SET State = ?, UnansweredCount = CheckCount WHERE RunID = ?",
                {runStateWord(RunState::Interrupted), run});
    db_.execute("UPDATE journal.RunChecks SET Outcome = ? WHERE RunID = ?",
                {outcomeWord(CheckOutcome::Uncertain), run});
    transaction.commit();
}

std::vector<JournalPaymentRun> PaymentRunJournal::unfinishedRuns() { return readUnfinishedPaymentRuns(db_); }

std::vector<EnteredCheck> PaymentRunJournal::checksOf(std::int64_t run) {
    std::vector<EnteredCheck> checks;
    for (const StoredRunCheck& stored : readRunChecks(db_, {RunCheckSelection::Which::All, run, std::nullopt}))
        checks.push_back(sentCheck(stored));
    return checks;
}

std::vector<PaidCheck> PaymentRunJournal::paidChecks() {
    std::vector<PaidCheck> paid;
    for (const StoredRunCheck& stored :
         readRunChecks(db_, {RunCheckSelection::Which::Paid, std::nullopt, std::nullopt}))
        paid.push_back({stored.run, stored.runSentAt, sentCheck(stored), stored.outcome.value_or(CheckOutcome::Paid)});
    return paid;
}

std::vector<HeldCheck> PaymentRunJournal::heldChecks() {
    std::vector<HeldCheck> held;
    for (const StoredRunCheck& stored :
         readRunChecks(db_, {RunCheckSelection::Which::Held, std::nullopt, std::nullopt}))
        held.push_back({stored.run, stored.line, stored.runSentAt, stored.checkId});
    return held;
}

std::unordered_set<std::string> heldCheckKeys(const std::vector<HeldCheck>& held) {
    std::unordered_set<std::string> keys;
    for (const HeldCheck& h : held) keys.insert(checkKey(h.checkId));
    return keys;
}

bool isHeld(const std::unordered_set<std::string>& heldKeys, const EnteredCheck& check) {
    return heldKeys.count(checkKey(check.id)) > 0;
}

// A key set is built from `checks` once, then each held check whose key is in it is kept, in the
// order of `held`.
std::vector<HeldCheck> heldAmong(const std::vector<HeldCheck>& held, const std::vector<EnteredCheck>& checks) {
    std::unordered_set<std::string> keys;
    for (const EnteredCheck& check : checks) keys.insert(checkKey(check.id));
    std::vector<HeldCheck> found;
    for (const HeldCheck& h : held)
        if (keys.count(checkKey(h.checkId))) found.push_back(h);
    return found;
}

// `paid` is taken by value so its entries can be moved into the map. When several share a key, a
// later entry overwrites an earlier one. Checks of exceptRun are skipped; with the default 0, only
// a run whose id is 0 is left out.
std::unordered_map<std::string, PaidCheck> paidByKey(std::vector<PaidCheck> paid, std::int64_t exceptRun) {
    std::unordered_map<std::string, PaidCheck> byKey;
    for (PaidCheck& p : paid)
        if (p.run != exceptRun) byKey[checkKey(p.check.id)] = std::move(p);
    return byKey;
}

const PaidCheck* paidOnRecord(const std::unordered_map<std::string, PaidCheck>& paid, const EnteredCheck& check) {
    const auto found = paid.find(checkKey(check.id));
    // The pointer points into `paid`, so it is valid only while that map lives unchanged.
    return found == paid.end() ? nullptr : &found->second;
}

bool sameCheck(const EnteredCheck& check, const EnteredCheck& onRecord) {
    // Payees compare after trimming, and an absent payee equals an empty one; idField, amount and
    // date must match exactly, and the check id is not compared here.
    return check.idField == onRecord.idField && trim(check.payee.value_or("")) == trim(onRecord.payee.value_or("")) &&
           check.amount == onRecord.amount && check.date == onRecord.date;
}

}  // namespace tp
