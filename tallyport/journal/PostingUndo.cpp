#include "PostingUndo.h"

#include "AppError.h"
#include "Archive.h"
#include "DatabaseBackup.h"
#include "DbTransaction.h"
#include "ExchangeFiles.h"
#include "FileDigest.h"
#include "Globals.h"
#include "HostDatabase.h"
#include "HostJournalMode.h"
#include "JournalBatch.h"
#include "LoginCommand.h"
#include "Messenger.h"
#include "PaymentLock.h"
#include "PostingJournal.h"
#include "PostingWrites.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Database.h>

#include <utility>

namespace tp {
namespace {

// Why the posting cannot be undone, as the message to show.
struct Refusal {
    Message message;
};

// "posting", or "recorded return" for a return recorded against a posted payment.
std::string kindOf(const JournalBatch& batch) { return batch.isRecordedReturn() ? "recorded return" : "posting"; }

Message refusal(const JournalBatch& batch, const std::string& why, const std::string& details = {}) {
    return {"The " + kindOf(batch) + " of " + journalTimeText(batch.posted.at) + " cannot be undone: " + why + " Nothing was undone.",
            PostingHistoryTitle, MessageIcon::Exclamation, details};
}

std::filesystem::path archivedCopyOf(const Globals& g, const JournalBatch& batch) {
    return g.ProgramFolder / ArchiveFolderName / std::filesystem::path(batch.paymentFileCopy).filename();
}

Message changedRowRefusal(const JournalBatch& batch, const ChangedRow& changed) {
    return refusal(batch, "a row it wrote has been changed or removed since: " + changed.write.description() + ".",
                   "As posted: " + changed.asWritten + "\rNow: " + changed.now);
}

// A return, in a later posting or recorded by hand, that stands against a payment of `batch`: the
// payment must stay posted while its reversal does. The latest is undone first, so this holds by
// itself; the check keeps it so with a journal that was edited or copied from elsewhere.
std::optional<Message> standingReturnOf(const PostingJournal& journal, const JournalBatch& batch) {
    ResultSet standing = journal.database().query(
        "SELECT r.ReturnedRecord, rb.PostedAt FROM journal.Returns r JOIN journal.Batches rb ON rb.BatchID = r.BatchID "
        "WHERE r.ReturnedBatchID = ? AND r.BatchID <> ? AND rb.UndoneAt IS NULL ORDER BY rb.BatchID DESC LIMIT 1",
        {batch.id, batch.id});
    if (!standing.next()) return std::nullopt;
    return refusal(batch, "its payment " + std::to_string(batch.id) + "-" +
                              std::to_string(standing.integer("ReturnedRecord").value_or(0)) +
                              " was returned by the posting of " + journalTimeText(standing.text("PostedAt")) +
                              ", which stands. Undo that return first.");
}

// Whatever stands in the way of undoing `batch`.
// (The rows may be compared again inside the undo's transaction, so that check may be left for it.)
std::optional<Message> obstacleTo(const Globals& g, const PostingJournal& journal, const JournalBatch& batch,
                                  bool compareRows) {
    if (batch.isRecordedReturn()) {
        // No payment file: nothing becomes pending.
        if (compareRows)
            if (const std::optional<ChangedRow> changed = findChangedRow(journal, batch.id))
                return changedRowRefusal(batch, *changed);
        return std::nullopt;
    }
    if (std::optional<Message> returned = standingReturnOf(journal, batch)) return returned;
    if (fileExists(g.pathOf(ExchangeFile::Payment)))
        return Message{UndoWhilePendingText, PostingHistoryTitle, MessageIcon::Exclamation, {}};
    const std::filesystem::path copy = archivedCopyOf(g, batch);
    if (!fileExists(copy) || fileSha256(copy) != batch.paymentFileSha256)
        return refusal(batch, "the copy of its payment file in the archive folder (" + std::string(ArchiveFolderName) +
                                  "/" + copy.filename().string() + ") is missing or is not the file that was posted.");
    if (!compareRows) return std::nullopt;
    if (const std::optional<ChangedRow> changed = findChangedRow(journal, batch.id))
        return changedRowRefusal(batch, *changed);
    return std::nullopt;
}

std::string undoQuestion(const JournalBatch& batch) {
    if (batch.isRecordedReturn())
        return "Undo the recorded return of " + batch.description() +
               "?\r\rIts reversing ledger transactions and its register entry are removed, and the balances it "
               "changed are set back: the payment stands as posted again.";
    return "Undo the posting of " + batch.description() +
           "?\r\rIts ledger transactions, management fees, deposit and splits are removed, the balances it changed "
           "are set back, and its payment file becomes pending again, so that it can be corrected and posted anew.";
}

// What this connection has seen committed to the host file and to the journal (SQLite's
// data_version of each): the same twice when no other program has committed to either in between.
std::pair<std::int64_t, std::int64_t> commitsSeen(HostDatabase& db) {
    return {db.connection().execAndGet("PRAGMA main.data_version").getInt64(),
            db.connection().execAndGet(std::string("PRAGMA ") + PostingJournal::Schema + ".data_version").getInt64()};
}

void markUndone(const PostingJournal& journal, std::int64_t batchID) {
    const JournalStamp stamp = JournalStamp::now();
    journal.database().execute(
        "UPDATE journal.Batches SET UndoneAt = ?, UndoneBy = ?, UndoneOnHost = ? "
        "WHERE BatchID = ? AND UndoneAt IS NULL",
        {stamp.at, stamp.by, stamp.host, batchID});
}

// The undo itself, under the payment lock; the pending file is written first and removed again
// when the transaction does not commit. The rows the posting wrote were compared before the
// question, when this connection had seen `rowsComparedAt`: they are compared again in the
// transaction when another program has committed to either file since.
void undo(Globals& g, const PostingJournal& journal, const JournalBatch& batch,
          const std::pair<std::int64_t, std::int64_t>& rowsComparedAt) {
    HostDatabase& db = journal.database();
    backUpHostDatabase(db, g.ProgramFolder);
    // A recorded return has no payment file to make pending.
    const std::filesystem::path pending = batch.isRecordedReturn() ? std::filesystem::path() : g.pathOf(ExchangeFile::Payment);
    if (!pending.empty()) writeFileAtomically(pending, readFileBytes(archivedCopyOf(g, batch)));
    try {
        DbTransaction transaction(db);
        if (commitsSeen(db) != rowsComparedAt)
            if (const std::optional<ChangedRow> changed = findChangedRow(journal, batch.id))
                throw Refusal{changedRowRefusal(batch, *changed)};
        takeBackWrites(journal, batch.id);
        markUndone(journal, batch.id);
        transaction.commit();
    } catch (const AppError& e) {
        // Rolled back: a balance that is no plain number, or one past what the ledgers hold.
        std::error_code ec;
        if (!pending.empty()) std::filesystem::remove(pending, ec);
        if (e.number() != err::TypeMismatch && e.number() != err::Overflow) throw;
        throw Refusal{refusal(batch, e.numberAndDescription())};
    } catch (...) {
        std::error_code ec;
        if (!pending.empty()) std::filesystem::remove(pending, ec);
        throw;
    }
}

}  // namespace

UndoOutcome UndoLastPosting(Globals& g, Messenger& messenger, const std::function<void()>& whenUndone) {
    if (!LoginCheck(g.Login, messenger)) return UndoOutcome::Refused;
    auto nothing = [&] {
        messenger.message(NothingToUndoText, PostingHistoryTitle, MessageIcon::Information);
        return UndoOutcome::NothingToUndo;
    };
    if (const std::optional<std::string> unsafe = unsafeHostJournalMode(g.database())) {
        messenger.message(*unsafe + " Nothing was undone.\r\r" + SafeJournalModeAdvice, PostingHistoryTitle,
                          MessageIcon::Exclamation);
        return UndoOutcome::Refused;
    }
    if (!PostingJournal::exists(g)) return nothing();
    const PostingJournal journal = PostingJournal::open(g);
    const std::optional<JournalBatch> batch = latestBatchNotUndone(journal);
    if (!batch) return nothing();
    const std::pair<std::int64_t, std::int64_t> rowsComparedAt = commitsSeen(g.database());
    if (const std::optional<Message> obstacle = obstacleTo(g, journal, *batch, true)) {
        messenger.showMessage(*obstacle);
        return UndoOutcome::Refused;
    }
    const Answer answer =
        messenger.ask(undoQuestion(*batch), PostingHistoryTitle, MessageIcon::Exclamation, Answer::No);
    g.LastAnswer = static_cast<int>(answer);
    if (answer != Answer::Yes) return UndoOutcome::NotConfirmed;

    const std::optional<PaymentLock> lock = PaymentLock::acquireOrSay(g.ProgramFolder, messenger);
    if (!lock) return UndoOutcome::Refused;
    BusyPointer busy(messenger);
    // While the question was up, another program may have posted or undone.
    const std::optional<JournalBatch> still = latestBatchNotUndone(journal);
    std::optional<Message> obstacle;
    if (!still || still->id != batch->id)
        obstacle = refusal(*batch, "the postings on record have changed meanwhile. Please look at them again.");
    else obstacle = obstacleTo(g, journal, *batch, false);
    try {
        if (!obstacle) undo(g, journal, *batch, rowsComparedAt);
    } catch (const Refusal& refused) {
        obstacle = refused.message;
    }
    busy.restore();
    if (obstacle) {
        messenger.showMessage(*obstacle);
        return UndoOutcome::Refused;
    }
    if (whenUndone) whenUndone();
    if (batch->isRecordedReturn()) {
        messenger.message("The recorded return of " + journalTimeText(batch->posted.at) + " is undone: payment " +
                              batch->returnedPaymentID + " stands as posted again.",
                          "Hestora Orvanta", MessageIcon::Information);
        return UndoOutcome::Undone;
    }
    messenger.message("The posting of " + journalTimeText(batch->posted.at) +
                          " is undone. Its payments are pending again: use 'Download and Post Rent Payments' to "
                          "review, correct and post them.",
                      "Hestora Orvanta", MessageIcon::Information);
    return UndoOutcome::Undone;
}

}  // namespace tp
