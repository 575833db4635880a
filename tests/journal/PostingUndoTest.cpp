// Undoing the last posting: every host row it touched back to what it would be had it never been
// posted, with later activity kept; its payment file pending again, byte for byte, and posted anew;
// postings undone last first; and every refusal (a payment file pending, a row the posting wrote
// changed or removed since, its archived payment file missing, nothing to undo, the question
// answered No) changing nothing.
#include "Archive.h"
#include "JournalFolder.h"
#include "JournalStamp.h"
#include "PaymentLock.h"
#include "PostingUndo.h"

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include <functional>
#include <optional>

namespace tp::test {
namespace {

const std::string Records = payment(10, 101, "1234.56", "12/01/2026", "001234") +
                            payment(20, 102, "25", "12/03/2026", "", "Late Fee") +
                            payment(10, 101, "300", "12/04/2026");

// Activity after the posting that has nothing to do with it: a ledger entry of a tenant the
// posting paid, and that tenant's, its unit's and another unit's balances moved.
void laterActivity(JournalFolder& folder) {
    folder.program.sql(
        "INSERT INTO Transactions (TransOID, TransPID, TransUID, TransTID, TransPostToID, TransAccountID, "
        "TransAmount, TransDate, TransRemark, TransType, TransStatus, TransTax) VALUES (1, 10, 101, 101, 101, 5000, "
        "-40.5, '2026-12-10', 'Repair', 'C', 'T', 'N');"
        "UPDATE Units SET UCurrBal = UCurrBal - 40.5 WHERE UTenantID = 101;"
        "UPDATE Tenants SET TCurrBal = TCurrBal + 12.25 WHERE TenantID = 101;"
        "UPDATE Units SET UCurrBal = UCurrBal + 7 WHERE UTenantID = 104;");
}

UndoOutcome undo(JournalFolder& folder, Answer answer = Answer::Yes) {
    folder.program.messenger.shown.clear();
    folder.program.messenger.answerNext(answer);
    return UndoLastPosting(*folder.program.g, folder.program.messenger);
}

std::string postedAt(JournalFolder& folder, int batch = 1) {
    const std::string at =
        folder.journalRows("SELECT PostedAt FROM Batches WHERE BatchID = " + std::to_string(batch))[0];
    return journalTimeText(at.substr(1, at.size() - 2));
}

TEST(PostingUndoTest, AnUndoLeavesTheHostAsIfThePostingNeverWasAndKeepsLaterActivity) {
    JournalFolder never;
    laterActivity(never);

    JournalFolder folder;
    ASSERT_EQ(folder.post(Records, depositChoices("4711", true)), JournaledOutcome::Posted);
    ASSERT_EQ(folder.hostRows("SELECT count(*) FROM Transactions"), std::vector<std::string>{"5"});
    laterActivity(folder);

    EXPECT_EQ(undo(folder), UndoOutcome::Undone);
    const std::string at = postedAt(folder);
    EXPECT_EQ(folder.program.messenger.lines(),
              (std::vector<std::string>{
                  "[Orvanta Posting History] Undo the posting of " + at + ", " +
                      folder.journalRows("SELECT PaymentFileCopy FROM Batches")[0].substr(1, 43) +
                      ", 3 payments, $1,559.56, deposit 4711?\r\rIts ledger transactions, management fees, deposit "
                      "and splits are removed, the balances it changed are set back, and its payment file becomes "
                      "pending again, so that it can be corrected and posted anew.",
                  "[Hestora Orvanta] The posting of " + at +
                      " is undone. Its payments are pending again: use 'Download and Post Rent Payments' to review, "
                      "correct and post them."}));
    EXPECT_EQ(folder.wholeHost(), never.wholeHost());
    EXPECT_EQ(folder.file("HX_Pelwin_PaymentFile.txt"), Records + "\r\n");
    EXPECT_EQ(folder.journalRows("SELECT UndoneAt IS NOT NULL, UndoneBy = PostedBy FROM Batches"),
              std::vector<std::string>{"1|1"});
    // The database as it was before the undo is in the archive folder.
    int backups = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.program.folder / ArchiveFolderName))
        backups += entry.path().filename().string().starts_with("hxdatafl_");
    EXPECT_EQ(backups, 2);
}

TEST(PostingUndoTest, TheUndonePaymentsArePostedAnewAndPostingsAreUndoneLastFirst) {
    JournalFolder folder;
    ASSERT_EQ(folder.post(payment(10, 101, "100", "12/01/2026")), JournaledOutcome::Posted);
    ASSERT_EQ(folder.post(payment(20, 102, "50", "12/01/2026")), JournaledOutcome::Posted);
    ASSERT_EQ(undo(folder), UndoOutcome::Undone);
    EXPECT_EQ(folder.file("HX_Pelwin_PaymentFile.txt"), payment(20, 102, "50", "12/01/2026") + "\r\n");

    // Pending again, it is posted anew, neither taken for posted already nor asked about.
    folder.program.messenger.shown.clear();
    folder.review(payment(20, 102, "50", "12/01/2026"));
    EXPECT_EQ(UpdateLedgersWithJournal(*folder.program.g, folder.program.messenger, *folder.loaded, depositChoices()),
              JournaledOutcome::Posted);
    EXPECT_EQ(folder.program.messenger.lines(),
              std::vector<std::string>{"[Hestora Orvanta] Your Hestora Ledgers are now updated."});

    ASSERT_EQ(undo(folder), UndoOutcome::Undone);  // the new posting, 3
    ASSERT_EQ(folder.post(payment(20, 102, "50", "12/01/2026")), JournaledOutcome::Posted);
    EXPECT_EQ(folder.journalRows("SELECT BatchID, UndoneAt IS NOT NULL FROM Batches ORDER BY BatchID"),
              (std::vector<std::string>{"1|0", "2|1", "3|1", "4|0"}));
    ASSERT_EQ(undo(folder), UndoOutcome::Undone);  // 4
    std::filesystem::remove(folder.program.g->pathOf(ExchangeFile::Payment));
    ASSERT_EQ(undo(folder), UndoOutcome::Undone);  // then 1, the latest not undone
    EXPECT_EQ(folder.file("HX_Pelwin_PaymentFile.txt"), payment(10, 101, "100", "12/01/2026") + "\r\n");
    EXPECT_EQ(folder.hostRows("SELECT count(*) FROM Transactions"), std::vector<std::string>{"0"});
    std::filesystem::remove(folder.program.g->pathOf(ExchangeFile::Payment));
    EXPECT_EQ(undo(folder), UndoOutcome::NothingToUndo);
    EXPECT_EQ(folder.program.messenger.lines(),
              std::vector<std::string>{"[Orvanta Posting History] There is no posting to undo."});
}

// A folder with one posting; `unchanged` tells whether an undo left everything as it was.
struct PostedFolder {
    PostedFolder() {
        EXPECT_EQ(folder.post(Records, depositChoices("4711", true)), JournaledOutcome::Posted);
        folder.program.messenger.shown.clear();
    }
    void remember() {
        host = folder.wholeHost();
        journal = folder.bytes(PostingJournal::FileName);
        pending = folder.pending();
    }
    void expectUnchanged() {
        EXPECT_EQ(folder.wholeHost(), host);
        EXPECT_EQ(folder.bytes(PostingJournal::FileName), journal);
        EXPECT_EQ(folder.pending(), pending);
    }
    JournalFolder folder;
    std::vector<std::string> host;
    std::string journal;
    bool pending = false;
};

TEST(PostingUndoTest, AnUndoIsRefusedWhenARowThePostingWroteWasChangedSince) {
    struct Case {
        const char* name;
        const char* edit;
        std::string what;
        std::string asWrittenStart, now;
    } cases[] = {
        {"a ledger transaction's remark edited", "UPDATE Transactions SET TransRemark = 'Rent' WHERE rowid = 1",
         "the ledger transaction of payment 1 (Transactions row 1)", "Transactions: TransOID=1 TransPID=10",
         "Transactions: TransOID=1 TransPID=10 TransUID=101 TransTID=101 TransPostToID=101 TransAccountID=4000 "
         "TransAmount=1234.56 TransDate='2026-12-01' TransCheckNumber='1234' TransRemark='Rent' TransType='I' "
         "TransStatus='B' TransTax='N'"},
        {"a management fee removed", "DELETE FROM Transactions WHERE TransType = 'E' AND TransAmount = -24",
         "the management fee of payment 3 (Transactions row 5)", "Transactions: TransOID=1", "(no such row)"},
        {"the deposit's amount edited", "UPDATE CheckDepPrinted SET CkAmount = 1500",
         "the deposit (CheckDepPrinted row 1)", "CheckDepPrinted: CkID=1",
         "CheckDepPrinted: CkID=1 CkNumber=4711 CkPayee='DEPOSIT' CkAccountID=0 CkAmount=1500"},
        {"a split marked", "UPDATE SplitPrintedChecks SET CkStatus = 'C' WHERE rowid = 2",
         "the deposit split of payment 2 (SplitPrintedChecks row 2)", "SplitPrintedChecks: CkNumber=1",
         "SplitPrintedChecks: CkNumber=1 CkCheckNumber=NULL CkAccountID=4000 CkAmount=25"},
        {"a unit whose balance it raised removed", "DELETE FROM Units WHERE UTenantID = 101",
         "the balance payment 1 raised (Units row 1)", "Units UTenantID=101", "(no such row)"},
        {"a tenant whose balance it raised given another number",
         "UPDATE Tenants SET TenantID = 112 WHERE TenantID = 102", "the balance payment 2 raised (Tenants row 2)",
         "Tenants TenantID=102", "Tenants TenantID=112"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PostedFolder posted;
        JournalFolder& folder = posted.folder;
        folder.program.sql(c.edit);
        posted.remember();
        EXPECT_EQ(undo(folder), UndoOutcome::Refused);
        ASSERT_EQ(folder.program.messenger.shown.size(), 1u);
        const Shown& shown = folder.program.messenger.shown[0];
        EXPECT_EQ(shown.title, PostingHistoryTitle);
        EXPECT_EQ(shown.text, "The posting of " + postedAt(folder) +
                                  " cannot be undone: a row it wrote has been changed or removed since: " + c.what +
                                  ". Nothing was undone.");
        EXPECT_TRUE(shown.details.starts_with("As posted: " + c.asWrittenStart)) << shown.details;
        EXPECT_NE(shown.details.find("\rNow: " + c.now), std::string::npos) << shown.details;
        posted.expectUnchanged();
    }
}

TEST(PostingUndoTest, AnUndoIsRefusedWhileAPaymentFileIsPendingOrWithoutItsArchivedPaymentFile) {
    {
        PostedFolder posted;
        posted.folder.program.writeFile("HX_Pelwin_PaymentFile.txt", payment(40, 104, "5", "12/09/2026") + "\r\n");
        posted.remember();
        EXPECT_EQ(undo(posted.folder), UndoOutcome::Refused);
        EXPECT_EQ(posted.folder.program.messenger.lines(),
                  std::vector<std::string>{"[Orvanta Posting History] " + std::string(UndoWhilePendingText)});
        posted.expectUnchanged();
    }
    for (const bool removed : {true, false}) {
        SCOPED_TRACE(removed ? "the archived payment file removed" : "the archived payment file changed");
        PostedFolder posted;
        JournalFolder& folder = posted.folder;
        std::string copy = folder.journalRows("SELECT PaymentFileCopy FROM Batches")[0];
        copy = copy.substr(1, copy.size() - 2);
        const std::filesystem::path archived = folder.program.folder / ArchiveFolderName / copy;
        if (removed) std::filesystem::remove(archived);
        else writeFileAtomically(archived, payment(10, 101, "1", "12/01/2026") + "\r\n");
        posted.remember();
        EXPECT_EQ(undo(folder), UndoOutcome::Refused);
        EXPECT_EQ(
            folder.program.messenger.lines(),
            std::vector<std::string>{"[Orvanta Posting History] The posting of " + postedAt(folder) +
                                     " cannot be undone: the copy of its payment file in the archive folder "
                                     "(archive/" +
                                     copy + ") is missing or is not the file that was posted. Nothing was undone."});
        posted.expectUnchanged();
    }
}

TEST(PostingUndoTest, AnUndoIsRefusedWhenABalanceIsNoPlainNumberOrTheHostFileCannotCommitWithTheJournal) {
    const std::string safeMode =
        " Nothing was undone.\r\rPlease have the database set back to its rollback journal (journal mode DELETE), "
        "for example with the program that changed it, and try again.";
    struct Case {
        const char* name;
        const char* edit;
        std::string why;  // after "cannot be undone: ", or the whole message when it starts with "The Hestora"
    } cases[] = {
        {"a balance stored as text with a thousands separator",
         "UPDATE Units SET UCurrBal = '1,250.00' WHERE UTenantID = 101",
         "13 - Type mismatch: the balance UCurrBal of Units UTenantID=101 holds '1,250.00', which is not a plain "
         "number."},
        {"a balance stored as a word", "UPDATE Tenants SET TCurrBal = 'abc' WHERE TenantID = 101",
         "13 - Type mismatch: the balance TCurrBal of Tenants TenantID=101 holds 'abc', which is not a plain number."},
        {"a balance stored as a blob", "UPDATE Tenants SET TCurrBal = x'0102' WHERE TenantID = 102",
         "13 - Type mismatch: the balance TCurrBal of Tenants TenantID=102 holds a blob of 2 bytes, which is not a "
         "plain number."},
        {"a balance that would fall below what the ledgers hold exactly",
         "UPDATE Tenants SET TCurrBal = -549755813880 WHERE TenantID = 102",
         "6 - Overflow: the new balance TCurrBal of Tenants TenantID=102, -549755813905, is beyond what the ledgers "
         "hold exactly (up to 549755813887.9999 either side of zero)."},
        {"a host file in write-ahead-log mode", "PRAGMA journal_mode = WAL",
         "The Hestora database hxdatafl.mdb keeps its changes in a write-ahead log (journal mode WAL). In this mode "
         "the ledgers and the posting journal cannot be committed together, so a posting cut off at the wrong moment "
         "could be posted a second time." +
             safeMode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PostedFolder posted;
        JournalFolder& folder = posted.folder;
        folder.program.sql(c.edit);
        posted.remember();
        EXPECT_EQ(undo(folder), UndoOutcome::Refused);
        // The journal mode refuses before the question; a balance once the undo reads it.
        const bool unsafeMode = c.why.starts_with("The Hestora");
        const std::string text =
            unsafeMode ? c.why
                       : "The posting of " + postedAt(folder) + " cannot be undone: " + c.why + " Nothing was undone.";
        const std::vector<std::string> lines = folder.program.messenger.lines();
        ASSERT_EQ(lines.size(), unsafeMode ? 1u : 2u);
        EXPECT_EQ(lines.back(), "[Orvanta Posting History] " + text);
        posted.expectUnchanged();
        EXPECT_FALSE(folder.pending());
        EXPECT_EQ(folder.hostRows("PRAGMA journal_mode"), std::vector<std::string>{unsafeMode ? "'wal'" : "'delete'"});
    }
}

// The rows are compared before the question and, when another program has committed since, again
// in the undo's transaction.
TEST(PostingUndoTest, ARowAnotherProgramChangesWhileTheQuestionIsUpStillRefusesTheUndo) {
    PostedFolder posted;
    JournalFolder& folder = posted.folder;
    folder.program.messenger.whenShown = [&](const Shown& shown) {
        if (shown.kind != Shown::Kind::Question) return;
        SQLite::Database other(folder.program.g->DatabasePath, SQLite::OPEN_READWRITE);
        other.exec("UPDATE Transactions SET TransRemark = 'Rent' WHERE rowid = 1");
        posted.remember();
    };
    EXPECT_EQ(undo(folder), UndoOutcome::Refused);
    ASSERT_EQ(folder.program.messenger.shown.size(), 2u);
    EXPECT_EQ(folder.program.messenger.shown[1].text,
              "The posting of " + postedAt(folder) +
                  " cannot be undone: a row it wrote has been changed or removed since: the ledger transaction of "
                  "payment 1 (Transactions row 1). Nothing was undone.");
    posted.expectUnchanged();
}

// While the question is up another program may take the folder's payments or undo the posting
// itself, and the undo's own transaction may fail for a reason of the engine's: each leaves the
// posting standing and its payment file not pending, so that its payments cannot be posted twice.
TEST(PostingUndoTest, AnUndoThatCannotGoThroughLeavesThePostingStandingAndNoPaymentFilePending) {
    struct Case {
        const char* name;
        const char* trigger;                            // on the host before the undo
        // What another program does meanwhile; a lock it returns it holds to the end.
        std::function<std::optional<PaymentLock>(JournalFolder&)> whileAsked;
        std::string said;  // the undo's last message; "" when it fails with the engine's error
    } cases[] = {
        {"another program holds the folder's payments", "",
         [](JournalFolder& folder) { return PaymentLock::tryAcquire(folder.program.folder); },
         "[Hestora Orvanta] Another Tallyport is working on the payments in this folder ("},
        {"another program undid the posting", "",
         [](JournalFolder& folder) {
             folder.journalSql("UPDATE Batches SET UndoneAt = '2026-12-10 09:00:00'");
             return std::optional<PaymentLock>();
         },
         "[Orvanta Posting History] The posting of DATE cannot be undone: the postings on record have changed "
         "meanwhile. Please look at them again. Nothing was undone."},
        {"the engine fails while the undo writes",
         "CREATE TRIGGER fail BEFORE DELETE ON Transactions BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END", nullptr,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PostedFolder posted;
        JournalFolder& folder = posted.folder;
        if (*c.trigger) folder.program.sql(c.trigger);
        std::optional<PaymentLock> other;
        folder.program.messenger.whenShown = [&](const Shown& shown) {
            if (shown.kind != Shown::Kind::Question) return;
            if (c.whileAsked) other = c.whileAsked(folder);
            posted.remember();
        };
        if (c.said.empty()) {
            EXPECT_ANY_THROW(undo(folder));
        } else {
            EXPECT_EQ(undo(folder), UndoOutcome::Refused);
            std::string said = c.said;
            if (const std::size_t date = said.find("DATE"); date != std::string::npos)
                said.replace(date, 4, postedAt(folder));
            EXPECT_TRUE(folder.program.messenger.lines().back().starts_with(said))
                << folder.program.messenger.lines().back();
        }
        posted.expectUnchanged();
        EXPECT_FALSE(folder.pending());
    }
}

TEST(PostingUndoTest, AnUndoAnsweredNoChangesNothing) {
    PostedFolder posted;
    posted.remember();
    EXPECT_EQ(undo(posted.folder, Answer::No), UndoOutcome::NotConfirmed);
    EXPECT_EQ(posted.folder.program.messenger.shown.size(), 1u);
    EXPECT_EQ(posted.folder.program.g->LastAnswer, static_cast<int>(Answer::No));
    posted.expectUnchanged();
}

}  // namespace
}  // namespace tp::test
