#include "PaymentRunJournal.h"

#include "BillLines.h"
#include "DbTransaction.h"
#include "Globals.h"
#include "HostDatabase.h"
#include "JournalStamp.h"
#include "PostingJournal.h"
#include "TextRules.h"

#include <SQLiteCpp/Database.h>

#include <array>

namespace tp {
namespace {

constexpr std::array<const char*, 4> EndWords = {"completed", "cancelled", "refused", "broken"};

FieldValue optionalValue(const std::optional<std::string>& text) { return text ? FieldValue(*text) : nullValue(); }

std::string checkKey(const std::string& id) { return numericValueText(id); }

// The columns of a check as a run sent it, and the check they give.
constexpr const char* CheckColumns =
    "CheckID, CheckRow, IDField, CheckNumber, Payee, CheckDate, Invoice, Remark, Amount, VendorFlag";

EnteredCheck storedCheck(ResultSet& row) {
    EnteredCheck c;
    c.id = row.text("CheckID");
    c.checkRow = row.integer("CheckRow").value_or(0);
    c.idField = row.integer("IDField").value_or(0);
    c.kind = c.idField < 0 ? PayeeKind::Owner : PayeeKind::Vendor;
    c.number = row.text("CheckNumber");
    c.payee = row.optionalText("Payee");
    c.date = row.optionalText("CheckDate");
    c.invoice = row.optionalText("Invoice");
    c.remark = row.optionalText("Remark");
    c.amount = Money::parse(row.text("Amount")).value_or(Money());
    c.vendorFlag = row.value("VendorFlag");
    return c;
}

}  // namespace

PaymentRunJournal::PaymentRunJournal(Globals& g) : db_(PostingJournal::open(g).database()) {}

std::string PaymentRunJournal::endWord(ExchangeEnd end) { return EndWords[static_cast<std::size_t>(end)]; }

std::int64_t PaymentRunJournal::recordSent(const std::string& disbursementSha256,
                                           const std::vector<EnteredCheck>& checks,
                                           const std::vector<HeldCheck>& released) {
    const JournalStamp stamp = JournalStamp::now();
    Money total;
    for (const EnteredCheck& check : checks) total += check.amount.abs();
    DbTransaction transaction(db_);
    db_.execute(
        "INSERT INTO journal.PaymentRuns (SentAt, SentBy, SentOnHost, DisbursementSha256, CheckCount, Total, State) "
        "VALUES (?, ?, ?, ?, ?, ?, 'sent')",
        {stamp.at, stamp.by, stamp.host, disbursementSha256, static_cast<std::int64_t>(checks.size()),
         total.toPlainText()});
    const std::int64_t run = db_.connection().getLastInsertRowid();
    ResultSet add = db_.query(
        "INSERT INTO journal.RunChecks (RunID, Line, CheckID, CheckRow, IDField, CheckNumber, Payee, CheckDate, "
        "Invoice, Remark, Amount, VendorFlag, PayeeKey) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (std::size_t line = 0; line < checks.size(); ++line) {
        const EnteredCheck& c = checks[line];
        add.rebind({run, static_cast<std::int64_t>(line), c.id, c.checkRow, c.idField, c.number, optionalValue(c.payee),
                    optionalValue(c.date), optionalValue(c.invoice), optionalValue(c.remark), c.amount.toPlainText(),
                    c.vendorFlag, PayeeField(c)});
        add.next();
    }
    ResultSet release =
        db_.query("UPDATE journal.RunChecks SET ReleasedAt = ?, ReleasedBy = ? WHERE RunID = ? AND Line = ?");
    for (const HeldCheck& held : released) {
        release.rebind({stamp.at, stamp.by, held.run, held.line});
        release.next();
    }
    transaction.commit();
    return run;
}

void PaymentRunJournal::markAnswered(std::int64_t run, ExchangeEnd end, std::size_t sentLines,
                                     const std::string& replySha256, const std::string& replyFile) {
    db_.execute(
        "UPDATE journal.PaymentRuns SET State = 'answered', AnsweredAt = ?, ExchangeEnd = ?, SentLines = ?, "
        "ReplySha256 = ?, ReplyFile = ? WHERE RunID = ?",
        {JournalStamp::now().at, endWord(end), static_cast<std::int64_t>(sentLines), replySha256, replyFile, run});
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
    const RunSummary summary = RunSummary::of(results);
    db_.execute(
        "UPDATE journal.PaymentRuns SET State = 'posted', PostedAt = ?, PaidCount = ?, PaidTotal = ?, "
        "RejectedCount = ?, UnansweredCount = ? WHERE RunID = ?",
        {JournalStamp::now().at, static_cast<std::int64_t>(summary.paid), summary.paidTotal.toPlainText(),
         static_cast<std::int64_t>(summary.rejected), static_cast<std::int64_t>(summary.withoutAnswer), run});
}

void PaymentRunJournal::markInterrupted(std::int64_t run) {
    DbTransaction transaction(db_);
    db_.execute("UPDATE journal.PaymentRuns SET State = 'interrupted', UnansweredCount = CheckCount WHERE RunID = ?",
                {run});
    db_.execute("UPDATE journal.RunChecks SET Outcome = 'uncertain' WHERE RunID = ?", {run});
    transaction.commit();
}

std::vector<StoredRun> PaymentRunJournal::unfinishedRuns() {
    ResultSet row = db_.query(
        "SELECT RunID, SentAt, State, DisbursementSha256, ExchangeEnd, SentLines, ReplySha256, ReplyFile "
        "FROM journal.PaymentRuns WHERE State IN ('sent', 'answered') ORDER BY RunID");
    std::vector<StoredRun> runs;
    while (row.next()) {
        StoredRun run;
        run.id = row.integer("RunID").value_or(0);
        run.sentAt = row.text("SentAt");
        run.state = row.text("State");
        run.disbursementSha256 = row.text("DisbursementSha256");
        for (std::size_t i = 0; i < EndWords.size(); ++i)
            if (row.text("ExchangeEnd") == EndWords[i]) run.end = static_cast<ExchangeEnd>(i);
        run.sentLines = static_cast<std::size_t>(row.integer("SentLines").value_or(0));
        run.replySha256 = row.text("ReplySha256");
        run.replyFile = row.text("ReplyFile");
        runs.push_back(std::move(run));
    }
    return runs;
}

std::vector<EnteredCheck> PaymentRunJournal::checksOf(std::int64_t run) {
    ResultSet row = db_.query(
        "SELECT " + std::string(CheckColumns) + " FROM journal.RunChecks WHERE RunID = ? ORDER BY Line", {run});
    std::vector<EnteredCheck> checks;
    while (row.next()) checks.push_back(storedCheck(row));
    return checks;
}

std::vector<PaidCheck> PaymentRunJournal::paidChecks() {
    ResultSet row = db_.query("SELECT c.RunID, r.SentAt, c.Outcome, " + std::string(CheckColumns) +
                                  " FROM journal.RunChecks c JOIN journal.PaymentRuns r ON r.RunID = c.RunID WHERE "
                                  "c.Outcome IN (?, ?, ?) ORDER BY c.RunID, c.Line",
                              {outcomeWord(CheckOutcome::Paid), outcomeWord(CheckOutcome::PaidNotPosted),
                               outcomeWord(CheckOutcome::NoLongerEntered)});
    std::vector<PaidCheck> paid;
    while (row.next())
        paid.push_back({row.integer("RunID").value_or(0), row.text("SentAt"), storedCheck(row),
                        outcomeOfWord(row.text("Outcome"))});
    return paid;
}

std::vector<HeldCheck> PaymentRunJournal::heldChecks() {
    ResultSet row = db_.query(
        "SELECT c.RunID, c.Line, r.SentAt, c.CheckID FROM journal.RunChecks c JOIN journal.PaymentRuns r "
        "ON r.RunID = c.RunID WHERE c.Outcome = 'uncertain' AND c.ReleasedAt IS NULL ORDER BY c.RunID, c.Line");
    std::vector<HeldCheck> held;
    while (row.next())
        held.push_back({row.integer("RunID").value_or(0), row.integer("Line").value_or(0), row.text("SentAt"),
                        row.text("CheckID")});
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

std::vector<HeldCheck> heldAmong(const std::vector<HeldCheck>& held, const std::vector<EnteredCheck>& checks) {
    std::unordered_set<std::string> keys;
    for (const EnteredCheck& check : checks) keys.insert(checkKey(check.id));
    std::vector<HeldCheck> found;
    for (const HeldCheck& h : held)
        if (keys.count(checkKey(h.checkId))) found.push_back(h);
    return found;
}

std::unordered_map<std::string, PaidCheck> paidByKey(std::vector<PaidCheck> paid, std::int64_t exceptRun) {
    std::unordered_map<std::string, PaidCheck> byKey;
    for (PaidCheck& p : paid)
        if (p.run != exceptRun) byKey[checkKey(p.check.id)] = std::move(p);
    return byKey;
}

const PaidCheck* paidOnRecord(const std::unordered_map<std::string, PaidCheck>& paid, const EnteredCheck& check) {
    const auto found = paid.find(checkKey(check.id));
    return found == paid.end() ? nullptr : &found->second;
}

bool sameCheck(const EnteredCheck& check, const EnteredCheck& onRecord) {
    return check.idField == onRecord.idField && trim(check.payee.value_or("")) == trim(onRecord.payee.value_or("")) &&
           check.amount == onRecord.amount && check.date == onRecord.date;
}

}  // namespace tp
