// Payments that look like payments already posted: the comparison with the journal as a table of
// cases (each compared value differing alone, the same values written in other forms, a check
// number empty on both sides, the same payment twice in one file, a posting undone since, a posting
// whose ledger transactions the ledger no longer holds), the
// update command's question with the date of the latest posting matched (Yes posts all, No posts
// nothing and leaves the file pending), and a payment file posted already archived without
// posting it again.
#include "JournalFolder.h"
#include "JournalStamp.h"
#include "RepeatedPayments.h"
#include "TextRules.h"

#include <gtest/gtest.h>

namespace tp::test {
namespace {

const std::string Posted = payment(10, 101, "100.00", "12/01/2026", "1001") + payment(20, 102, "50", "12/01/2026");

TEST(RepeatedPaymentsTest, AReviewRowIsComparedWithThePaymentsPostedAndWithTheRowsBeforeIt) {
    JournalFolder folder;
    ASSERT_EQ(folder.post(Posted), JournaledOutcome::Posted);
    const std::string day = folder.journalRows("SELECT substr(PostedAt, 1, 10) FROM Batches")[0];
    const std::string posted = "Looks like a payment already posted on " + shortDateText(day.substr(1, 10)) + ".";
    struct Case {
        const char* name;
        std::string records;
        std::vector<std::string> notes;
    } cases[] = {
        {"the same payment", payment(10, 101, "100.00", "12/01/2026", "1001"), {posted}},
        {"the same values in other forms", "P010,U101,T0101,100,2026-12-01,0001001,12/02/2026,Card,Rent\n", {posted}},
        {"a check number empty on both sides", payment(20, 102, "50.0", "12/1/2026"), {posted}},
        {"another property", "P11,U101,T101,100.00,12/01/2026,1001,12/02/2026,ACH,Rent\n", {""}},
        {"another unit", "P10,U102,T101,100.00,12/01/2026,1001,12/02/2026,ACH,Rent\n", {""}},
        {"another tenant", "P10,U101,T102,100.00,12/01/2026,1001,12/02/2026,ACH,Rent\n", {""}},
        {"another amount", payment(10, 101, "100.01", "12/01/2026", "1001"), {""}},
        {"the amount with the other sign", payment(10, 101, "-100", "12/01/2026", "1001"), {""}},
        {"another date", payment(10, 101, "100.00", "12/02/2026", "1001"), {""}},
        {"another check number", payment(10, 101, "100.00", "12/01/2026", "1002"), {""}},
        {"a check number where none was", payment(20, 102, "50", "12/01/2026", "7"), {""}},
        {"no check number where one was", payment(10, 101, "100.00", "12/01/2026"), {""}},
        {"the same payment twice in one file",
         payment(30, 103, "75", "12/05/2026") + payment(40, 104, "75", "12/05/2026") +
             payment(30, 103, "75.00", "12/05/2026"),
         {"", "", "Looks like the payment on row 1 of this file."}},
        {"posted and in the file twice",
         Posted + payment(10, 101, "100", "12/01/2026", "1001"),
         {posted, posted, posted}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.review(c.records);
        EXPECT_EQ(FindRepeatedPayments(*folder.program.g, folder.loaded->rows()).notes(), c.notes);
    }
}

TEST(RepeatedPaymentsTest, APostingUndoneNoLongerCounts) {
    JournalFolder folder;
    ASSERT_EQ(folder.post(Posted), JournaledOutcome::Posted);
    folder.journalSql("UPDATE Batches SET UndoneAt = '2026-12-09 10:00:00'");
    folder.review(Posted);
    EXPECT_FALSE(FindRepeatedPayments(*folder.program.g, folder.loaded->rows()).any());
}

TEST(RepeatedPaymentsTest, APaymentCountsAsPostedOnlyWhileTheLedgerHoldsItsTransactions) {
    // As after the host file was restored from a copy taken before the posting (all gone), or with
    // one payment's transaction removed or changed since.
    struct Case {
        const char* name;
        const char* change;
        std::vector<bool> marked;
    } cases[] = {
        {"the ledger as posted", "", {true, true}},
        {"the ledger restored from before the posting", "DELETE FROM Transactions", {false, false}},
        {"one payment's transaction removed", "DELETE FROM Transactions WHERE TransTID = 101", {false, true}},
        {"one payment's transaction changed", "UPDATE Transactions SET TransAmount = 99 WHERE TransTID = 102",
         {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JournalFolder folder;
        ASSERT_EQ(folder.post(Posted), JournaledOutcome::Posted);
        if (*c.change) folder.program.sql(c.change);
        folder.review(Posted);
        const RepeatedPayments found = FindRepeatedPayments(*folder.program.g, folder.loaded->rows());
        ASSERT_EQ(found.rows.size(), 2u);
        EXPECT_EQ((std::vector<bool>{found.rows[0].has_value(), found.rows[1].has_value()}), c.marked);
    }
}

TEST(RepeatedPaymentsTest, TheQuestionNamesTheLatestPostingMatchedAndNoPostsNothing) {
    JournalFolder folder;
    ASSERT_EQ(folder.post(payment(10, 101, "100", "12/01/2026")), JournaledOutcome::Posted);
    ASSERT_EQ(folder.post(payment(20, 102, "50", "12/01/2026")), JournaledOutcome::Posted);
    folder.journalSql(
        "UPDATE Batches SET PostedAt = CASE BatchID WHEN 1 THEN '2026-11-02 09:15:00' ELSE "
        "'2026-11-20 16:40:00' END");
    folder.program.messenger.shown.clear();

    const std::string records = payment(10, 101, "100", "12/01/2026") + payment(30, 103, "80", "12/01/2026") +
                                payment(20, 102, "50", "12/01/2026") + payment(30, 103, "80", "12/01/2026");
    folder.review(records);
    const std::string before = folder.bytes(HostDatabase::FileName);
    folder.program.messenger.answerNext(Answer::No);
    EXPECT_EQ(UpdateLedgersWithJournal(*folder.program.g, folder.program.messenger, *folder.loaded, depositChoices()),
              JournaledOutcome::Stopped);
    EXPECT_EQ(folder.program.messenger.lines(),
              std::vector<std::string>{"[Orvanta Transaction Posting] 2 of these payments look like payments already "
                                       "posted on 11/20/2026, and 1 look like payments listed earlier in the same "
                                       "file. Post them anyway?"});
    EXPECT_EQ(folder.program.g->LastAnswer, static_cast<int>(Answer::No));
    EXPECT_EQ(folder.bytes(HostDatabase::FileName), before);
    EXPECT_TRUE(folder.pending());
    EXPECT_EQ(folder.journalRows("SELECT count(*) FROM Batches"), std::vector<std::string>{"2"});

    folder.program.messenger.shown.clear();
    folder.program.messenger.answerNext(Answer::Yes);
    EXPECT_EQ(UpdateLedgersWithJournal(*folder.program.g, folder.program.messenger, *folder.loaded, depositChoices()),
              JournaledOutcome::Posted);
    EXPECT_EQ(folder.program.messenger.lines().back(), "[Hestora Orvanta] Your Hestora Ledgers are now updated.");
    EXPECT_EQ(folder.hostRows("SELECT count(*) FROM Transactions"), std::vector<std::string>{"6"});
    EXPECT_EQ(folder.journalRows("SELECT PaymentCount FROM Batches WHERE BatchID = 3"), std::vector<std::string>{"4"});
}

TEST(RepeatedPaymentsTest, OneRepeatIsAskedAboutInTheSameWords) {
    JournalFolder folder;
    folder.review(payment(10, 101, "100", "12/01/2026") + payment(10, 101, "100", "12/01/2026"));
    const RepeatedPayments repeats = FindRepeatedPayments(*folder.program.g, folder.loaded->rows());
    EXPECT_EQ(repeats.question(),
              "1 of these payments look like payments listed earlier in the same file. Post them anyway?");
}

TEST(RepeatedPaymentsTest, APaymentFileAlreadyPostedIsArchivedWithoutPostingItAgain) {
    JournalFolder folder;
    const std::string records = payment(10, 101, "100", "12/01/2026") + payment(20, 102, "50", "12/01/2026");
    ASSERT_EQ(folder.post(records), JournaledOutcome::Posted);
    // As after a stop between the commit and the archiving: the posted file is pending still.
    const std::string at = folder.journalRows("SELECT PostedAt FROM Batches")[0];
    std::filesystem::rename(folder.program.folder / "HX_Pelwin_PaymentFile_LastDownload.txt",
                            folder.program.g->pathOf(ExchangeFile::Payment));
    const std::vector<std::string> host = folder.wholeHost();
    folder.program.messenger.shown.clear();

    folder.review(records);
    EXPECT_EQ(UpdateLedgersWithJournal(*folder.program.g, folder.program.messenger, *folder.loaded, depositChoices()),
              JournaledOutcome::AlreadyPosted);
    EXPECT_EQ(folder.program.messenger.lines(),
              std::vector<std::string>{"[Hestora Orvanta] These payments were already posted on " +
                                       journalTimeText(at.substr(1, at.size() - 2)) +
                                       ": the payment file is the same, byte for byte, as the one posted then. They "
                                       "were not posted again. The payment file is now archived."});
    EXPECT_EQ(folder.wholeHost(), host);
    EXPECT_FALSE(folder.pending());
    EXPECT_EQ(folder.file("HX_Pelwin_PaymentFile_LastDownload.txt"), records + "\r\n");
    EXPECT_EQ(folder.journalRows("SELECT count(*) FROM Batches"), std::vector<std::string>{"1"});
}

}  // namespace
}  // namespace tp::test
