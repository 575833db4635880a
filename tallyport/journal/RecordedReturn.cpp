/*
 * Records that a posted payment came back, by planning and posting its reversal as a new journal
 * batch. RecordReturnedPayment runs its checks in order: login, unsafe mode, reason code and
 * journal. Then, under the payment lock, it finds the posted payment, refuses repeats and returns
 * dated before the payment, and reads the rows to reverse. returnRow builds one negative review
 * row, and nextEntryNumber numbers its deposit. The host database is backed up before posting, and
 * the commit callback checks returnStands once more before recording the batch. Afterwards the
 * journal is backed up and the user is told what was reversed.
 */
#include "RecordedReturn.h"

#include "AccountDefaultReading.h"
#include "AppError.h"
#include "BatchRecorder.h"
#include "DatabaseBackup.h"
#include "Globals.h"
#include "HostDatabase.h"
#include "HostJournalMode.h"
#include "JournalStamp.h"
#include "LoginCommand.h"
#include "Messenger.h"
#include "PaymentLock.h"
#include "PaymentReturns.h"
#include "PostedPayment.h"
#include "PostingJournal.h"
#include "PostingPlanner.h"
#include "PostingRecord.h"
#include "ReturnReason.h"
#include "TextRules.h"

#include <optional>

namespace tp {
namespace {

std::string alreadyReturned(const PostedPayment& p) {
    std::string text = p.description();
    // Capitalises the description so that it can start a sentence.
    text[0] = 'T';
    return text + " was already returned on " + p.returnedText() +
           ", recorded " + journalTimeText(p.returnPostedAt) + ". It was not returned again.";
}

// The payment's row as a return under review: its keys, the amount negative, the return's date,
// its check number, and its kind (a late fee when its ledger transaction is on the late-fee account).
PaymentRecord returnRow(HostDatabase& db, const PostedPayment& p, const ReturnedPayment& ret,
                        const CalendarDate& date, const AccountDefaults& accounts) {
    // Takes the owner key from the Transactions row that the payment's posting added. If no row
    // joins, the cell is just "O".
    ResultSet owner = db.query(
        "SELECT t.TransOID FROM journal.Writes w JOIN main.Transactions t ON t.rowid = w.RowID WHERE w.BatchID = ? "
        "AND w.Record = ? AND w.Kind = 'Payment' AND w.TableName = 'Transactions' LIMIT 1",
        {p.batchID, p.record});
    const std::string oid = owner.next() ? owner.text("TransOID") : "";
    PaymentRecord row;
    row.cell(PaymentColumn::OID) = "O" + oid;
    row.cell(PaymentColumn::PID) = "P" + p.property;
    row.cell(PaymentColumn::UID) = "U" + p.unit;
    row.cell(PaymentColumn::TID) = "T" + p.tenant;
    // The posted amount is negated; 850.00 becomes -850.00.
    row.cell(PaymentColumn::Amount) = (-p.amount).toPlainText();
    row.cell(PaymentColumn::Date) = date.isoText();
    row.cell(PaymentColumn::CheckNumber) = p.checkNumber;
    row.cell(PaymentColumn::DepositDate) = date.isoText();
    const bool lateFee = ret.transaction &&
                         ret.transaction->accountID == FieldValue(std::int64_t{AccountIDOf(accounts.LateFeeDefault)});
    row.cell(PaymentColumn::TransType) = lateFee ? "Late Fee" : "Rent";
    // Sets all three keys as found, since they come from the posted payment itself.
    row.ownerFound = row.unitFound = row.tenantFound = true;
    return row;
}

std::string nextEntryNumber(HostDatabase& db) {
    // Looks at deposit entries only. None gives 0, so the result is "1"; a highest of 57 gives
    // "58"; a negative highest gives "1".
    ResultSet highest = db.query("SELECT max(CAST(CkNumber AS INTEGER)) AS Highest FROM CheckDepPrinted WHERE CkType = 'D'");
    const std::int64_t n = highest.next() ? highest.integer("Highest").value_or(0) : 0;
    return std::to_string(n < 0 ? 1 : n + 1);
}

// True when a return of this payment stands in a batch that was not undone.
bool returnStands(HostDatabase& db, const PostedPayment& p) {
    return db.query("SELECT 1 FROM journal.Returns r JOIN journal.Batches b ON b.BatchID = r.BatchID "
                    "WHERE b.UndoneAt IS NULL AND r.ReturnedBatchID = ? AND r.ReturnedRecord = ?",
                    {p.batchID, p.record})
        .next();
}

}  // namespace

ReturnRecordOutcome RecordReturnedPayment(Globals& g, Messenger& messenger, std::int64_t batchID, std::int64_t record,
                                          const CalendarDate& returnDate, const std::string& reason) {
    if (!LoginCheck(g.Login, messenger)) return ReturnRecordOutcome::Refused;
    auto refuse = [&](const std::string& text) {
        messenger.message(text, ReturnsTitle, MessageIcon::Exclamation);
        return ReturnRecordOutcome::Refused;
    };
    if (const std::optional<Message> unsafe = unsafeModeStop(g)) {
        messenger.showMessage(*unsafe);
        return ReturnRecordOutcome::Refused;
    }
    // For example, batch 12 and record 3 give "12-3".
    const std::string id = std::to_string(batchID) + "-" + std::to_string(record);
    const std::string noSuchPayment =
        "There is no posted payment " + id + " on record (a payment of a posting that was not undone). Nothing was "
        "recorded.";
    if (!isReturnReason(reason)) return refuse("'" + reason + "' is no return reason code. Nothing was recorded.");
    if (!PostingJournal::exists(g)) return refuse(noSuchPayment);
    const PostingJournal journal = PostingJournal::open(g);
    HostDatabase& db = journal.database();

    // The lock is held until the function returns. From here on, refusals go through `stop`, which
    // restores the busy pointer first.
    const std::optional<PaymentLock> lock = PaymentLock::acquireOrSay(g.ProgramFolder, messenger);
    if (!lock) return ReturnRecordOutcome::Refused;
    BusyPointer busy(messenger);
    auto stop = [&](const std::string& text) {
        busy.restore();
        return refuse(text);
    };
    const std::optional<PostedPayment> payment = findPostedPayment(journal, batchID, record);
    if (!payment) return stop(noSuchPayment);
    if (payment->returned()) return stop(alreadyReturned(*payment));
    // ISO date texts compare in calendar order, so plain string comparison is enough here.
    if (returnDate.isoText() < payment->date)
        return stop("A payment cannot come back before it was made: the return's date " +
                    shortDateText(returnDate.isoText()) + " is before the date of " + payment->description() +
                    ". Nothing was recorded.");

    ReturnedPayment ret;
    ret.source = ReturnedPayment::Source::Posted;
    ret.batchID = batchID;
    ret.record = record;
    ret.paymentDate = payment->date;
    ret.postedAt = payment->postedAt;
    ret.reason = reason;
    readReversedRows(db, ret);
    // readReversedRows leaves `transaction` empty when the ledger row to reverse cannot be found.
    if (!ret.transaction)
        return stop("The ledger transaction of " + payment->description() +
                    " is no longer in the ledger (it was changed or removed since it was posted), so its return "
                    "cannot be posted as its exact reversal. Nothing was recorded.");

    PostingChoices choices;
    choices.createDeposit = true;
    choices.depositNumberText = nextEntryNumber(db);
    const std::vector<PaymentRecord> rows = {returnRow(db, *payment, ret, returnDate, g.Accounts)};
    // Passing `ret` lets the planner post the return as the exact reversal of the posted rows.
    const PlannedPosting planned = PlanPosting(db, rows, g.Accounts, choices, returnDate, {ret});
    if (planned.stop) {
        busy.restore();
        messenger.showMessage(*planned.stop);
        return ReturnRecordOutcome::Refused;
    }

    // The backup comes before any write, so a failed posting leaves a copy from just before it.
    backUpHostDatabase(db, g.ProgramFolder);
    std::optional<AppliedPosting> applied;
    try {
        applied = postPlan(db, planned.plan, [&](const AppliedPosting& done) {
            // Another program may have returned it while this one waited for the lock.
            if (returnStands(db, *payment)) return false;
            recordPostingBatch(db, PostingRecord{planned.plan, done, rows, choices, "", {}}, JournalStamp::now());
            return true;
        });
    } catch (const AppError& e) {
        busy.restore();
        messenger.message(e.numberAndDescription() + "\r\rNothing was recorded.", ReturnsTitle,
                          MessageIcon::Exclamation);
        return ReturnRecordOutcome::Refused;
    }
    if (!applied) {
        // Reads the payment again to tell whether it was returned meanwhile or is no longer
        // posted.
        const std::optional<PostedPayment> now = findPostedPayment(journal, batchID, record);
        return stop(now && now->returned() ? alreadyReturned(*now) : noSuchPayment);
    }
    lock->sayIfGone(messenger);
    try {
        // By now the posting is committed, so a failed journal backup is only reported and does
        // not cancel the return.
        backUpAttached(db, g.ProgramFolder, PostingJournal::Schema);
    } catch (const AppError& e) {
        reportError(messenger, e);
    }
    busy.restore();

    // The message mentions the management fee only when the plan holds a FeeReversal step.
    const bool feeReversed = planned.plan.count(PostingStepKind::FeeReversal) > 0;
    std::string text = "The return of " + payment->description() + " on " + shortDateText(returnDate.isoText()) +
                       (reason.empty() ? "" : " (" + reasonText(reason) + ")") + " is posted: its ledger transaction " +
                       (feeReversed ? "and the management fee charged on it are" : "is") +
                       " reversed, and the register holds the return as entry " + choices.depositNumberText + " of " +
                       (-payment->amount).toCurrencyText() + ".";
    // For reasons that stop debits, the message adds the warning about the tenant's bank account.
    if (reasonStopsDebits(reason))
        text += "\r\rThe bank account of Tenant ID #" + payment->tenant + " " + DoNotDebitAgainText;
    messenger.message(text, ReturnsTitle, MessageIcon::Information);
    return ReturnRecordOutcome::Recorded;
}

}  // namespace tp
