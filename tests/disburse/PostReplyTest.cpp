// The second half of a payment run on fixed replies: posting the accepted checks to the register
// and the ledgers, the notices about checks not paid and the switch that silences them, a check
// that cannot be posted rolled back alone in the run's one transaction, and the files a run leaves.
#include "CheckPosting.h"
#include "DisburseFixture.h"
#include "ExchangeFiles.h"
#include "PaymentRun.h"
#include "ProgramFolderFixture.h"
#include "RejectionNotice.h"

#include <gtest/gtest.h>

namespace tp {
namespace {

// Each test starts from the disbursement fixture, logged in, with placeholder bill lines in the
// disbursement file, so a completed run can be seen to remove that file and keep its content as
// the last upload.
class PostReplyTest : public test::ProgramFolderFixture {
protected:
    void SetUp() override {
        test::fillDisbursementFixture(*this);
        logIn();
        // The text is checked again only in the first test, where it reappears byte for byte as
        // the last upload file.
        writeFile(g->Files.DisbursementFileName, "the bill lines\r\n");
    }

    // Posts `reply` for the rows of the given checks, all of them sent.
    void postReply(const std::vector<int>& ids, const std::string& reply) {
        // The rows are read before posting, so the list handed to the run is a snapshot; a later
        // change to CheckEntered (see the last test) does not alter it.
        const std::vector<EnteredCheck> checks = test::rowsOf(*g, ids);
        // Every check is counted as sent (count equals the list size), and the callback counts how
        // often the run clears the selection.
        test::finishRunOnReply(*g, run, checks, checks.size(), reply, [this] { ++selectionCleared; });
    }
    std::vector<std::string> rows(const std::string& sql) { return test::tableRows(*g, sql); }
    // Ordered by rowid, so the IDs come back in the order they were entered.
    std::vector<std::string> enteredChecks() { return rows("SELECT CkID FROM CheckEntered ORDER BY rowid"); }

    // One run serves every postReply call in a test, so state it keeps, such as the silenced
    // notices, carries from one call to the next.
    PaymentRun run{*g, messenger, defaultUploaderFactory()};
    int selectionCleared = 0;
};

// B103's record ends in an empty code and is still counted as paid, unlike the record with no code
// field at all in the test of checks not paid.
TEST_F(PostReplyTest, AcceptedChecksArePostedToTheRegisterAndTheirLedgers) {
    postReply({101, 102, 103, 107, 110}, "O12,B101,0\nO%17,B102,0\nO%30,B103,\nV3,B107,0\nO17,B110,0\n");

    // The three posting notices come before the completion text, one per split whose ledger could
    // not be found; the X 0 split of check 107 gets neither a notice nor a transaction.
    EXPECT_EQ(messenger.lines(), (std::vector<std::string>{
                                     "[Post Transaction] Not able to post check # 5103 - post manually",  // P 99
                                     "[Post Transaction] Not able to post check # - post manually",  // B 205: no unit
                                     "[Post Transaction] Not able to post check # - post manually",  // U 204: no tenant
                                     test::completeText("5 checks paid ($1,875.50), 0 rejected, 0 without an answer.")}));
    // The payee keeps its surrounding spaces, and the remark "Roof | gutters" itself holds the
    // separator, so that row shows one field more than the others.
    EXPECT_EQ(
        rows("SELECT CkID, CkNumber, CkPayee, CkAccountID, CkAmount, CkDate, CkInvoice, CkRemark, CkStatus, "
             "CkVendorID, CkPostTo, CkPostToID, CkPostToText, CkType, CkSplit FROM CheckDepPrinted ORDER BY CkID"),
        (std::vector<std::string>{
            "1|NULL| Mary Smith |NULL|100.0|2026-03-02|INV-1|March draw|P|0||NULL|NULL|C|Y",
            "2|NULL|Tom Lee|NULL|25.5|2026-03-01||NULL|P|0||NULL|NULL|C|Y",
            "3|NULL|Okafor|NULL|1500.0|2026-03-03|INV-3|Roof | gutters|P|0||NULL|NULL|C|Y",
            "4|NULL|Green Lawn Care|NULL|150.0|2026-03-01|GL-7|Lawn|P|-1||NULL|NULL|C|Y",
            "5|NULL|ann lee|NULL|100.0|2026-03-02|INV-10|Lee draw|P|0||NULL|NULL|C|Y",
        }));
    // Every "C" split moves, with a negative amount, whether its ledger could be posted or not.
    EXPECT_EQ(rows("SELECT CkNumber, CkCheckNumber, CkAccountID, CkAmount, CkRemark, CkStatus, CkPostTo, CkPostToID, "
                   "CkType FROM SplitPrintedChecks ORDER BY rowid"),
              (std::vector<std::string>{
                  "1|NULL|6100|-60.0|Unit repair|P|U|201|C",
                  "1|NULL|6000|-40.0|Owner draw|P|O|12|C",
                  "2|NULL|6200|-25.5|NULL|P|B|201|C",
                  "3|NULL|6300|-1000.0|Roof|P|P|99|C",
                  "3|NULL|6400|-500.0|Tenant credit|P|T|202|C",
                  "4|NULL|6800|-100.0|Mowing|P|P|10|C",
                  "4|NULL|6900|-50.0|Misc|P|X|0|C",
                  "5|NULL|6600|-70.0|Both|P|B|205|C",
                  "5|NULL|6700|-30.0|No tenant|P|U|204|C",
              }));
    // One transaction per split posted to a ledger: owner, property, tenant, unit of the chain.
    EXPECT_EQ(rows("SELECT TransAmount, TransDate, TransAccountID, TransPostToID, TransStatus, TransType, TransTax, "
                   "TransRemark, TransCheckNumber, TransOID, TransPID, TransTID, TransUID FROM Transactions "
                   "ORDER BY rowid"),
              (std::vector<std::string>{
                  "-60.0|2026-03-02|6100|201|U|C|N|Unit repair|NULL|12|10|201|201",
                  "-40.0|2026-03-02|6000|12|O|C|N|Owner draw|NULL|12|0|0|0",
                  "-25.5|2026-03-01|6200|201|B|C|N||NULL|12|10|201|201",
                  "-500.0|2026-03-03|6400|202|T|C|N|Tenant credit|NULL|17|11|202|202",
                  "-100.0|2026-03-01|6800|10|P|C|N|Mowing|NULL|12|10|0|0",
              }));
    // Owner 30, the payee of check 103, stays at 0.0: the posted tenant split of that check
    // carries owner 17 in its transaction.
    EXPECT_EQ(rows("SELECT OwnerID, OCurrBal FROM Owners WHERE OwnerID IN (12, 30)"),
              (std::vector<std::string>{"12|960.0", "30|0.0"}));
    // Property 10 moves by its one transaction of -100.0; property 11 stays at 0.0 although the
    // tenant 202 transaction names it.
    EXPECT_EQ(rows("SELECT PropID, PCurrBal FROM Properties"), (std::vector<std::string>{"10|-100.0", "11|0.0"}));
    EXPECT_EQ(rows("SELECT TenantID, TCurrBal FROM Tenants"),
              (std::vector<std::string>{"201|24.5", "202|-500.0", "205|0.0"}));
    // Unit 201 gets both transactions that name it: -60.0 + -25.5 = -85.5.
    EXPECT_EQ(rows("SELECT UTenantID, UCurrBal FROM Units"),
              (std::vector<std::string>{"201|-85.5", "202|0.0", "204|0.0"}));

    // The posted checks and their moved splits are gone; the split of type "D" stays.
    EXPECT_EQ(enteredChecks(), (std::vector<std::string>{"104", "105", "106", "108", "109"}));
    // The D split of check 103 stays, as does the C split of check 999, which was not in this run.
    EXPECT_EQ(rows("SELECT CkNumber, CkType FROM SplitChecks ORDER BY rowid"),
              (std::vector<std::string>{"103|D", "999|C"}));
    EXPECT_EQ(selectionCleared, 1);
    EXPECT_FALSE(fileExists(g->pathOf(g->Files.DisbursementFileName)));
    // The bill lines move to the last upload file, and the reply is saved with a trailing "\r\n".
    EXPECT_EQ(readFile(ExchangeFileNames::DistributionLastUploadFileName), "the bill lines\r\n");
    EXPECT_EQ(readFile(ExchangeFileNames::DistributionResponseFileName),
              "O12,B101,0\nO%17,B102,0\nO%30,B103,\nV3,B107,0\nO17,B110,0\n\r\n");
}

// Records without line breaks, and with the "<NUL>" marker and a space between them, are still
// split into three answers; the one Yes answers the notice for B107's code 4.
TEST_F(PostReplyTest, AnswersRunTogetherAreEachPosted) {
    messenger.answerNext(Answer::Yes);
    postReply({101, 102, 107}, "O12,B101,0O%17,B102,0<NUL> V3,B107,4");
    EXPECT_EQ(messenger.lines().back(),
              test::completeText("2 checks paid ($125.50), 1 rejected, 0 without an answer."));
    EXPECT_EQ(rows("SELECT CkID FROM CheckEntered WHERE CkID IN (101, 102, 107)"), std::vector<std::string>{"107"});
}

TEST_F(PostReplyTest, ChecksNotPaidStayEnteredWithANoticeOfTheirReason) {
    // Two notices are expected, one for each record that carries a code.
    for (int i = 0; i < 2; ++i) messenger.answerNext(Answer::Yes);
    // Code 12 brings its own reason text; code 4 has none, so the notice supplies the text for
    // that code.
    postReply({101, 107, 102}, "O12,B101,12,Account closed\nV3,B107,4\nO%17,B102");  // B102 without a code

    ASSERT_EQ(messenger.shown.size(), 3u);
    EXPECT_EQ(messenger.shown[0].kind, test::Shown::Kind::Question);
    EXPECT_EQ(messenger.shown[0].icon, MessageIcon::None);
    // The notice shows the date 2026-03-02 as 3/2/2026 and the amount without decimals, and it
    // ends with the question that decides whether later notices are shown.
    EXPECT_EQ(messenger.lines()[0],
              "[Hestora Orvanta] This transaction was NOT successfully posted to Pelwin Property Pay and will still "
              "remain in your 'Entered Check File' so you can process it later:\r\rPayee ID: O12\rPayee Name:  Mary "
              "Smith \rTransaction Date: 3/2/2026\rTransaction Amount: 100\rTransaction Invoice: INV-1\rTransaction "
              "Remark: March draw\r\rReason for Rejection: (Error 12) Account closed\r\rTo see details of all rejected "
              "payments, visit your account at the Pelwin Payment website after the rest of the transactions are "
              "processed.\r\rDo you want to continue receiving these messages stopping at each unprocessed "
              "transaction?");
    EXPECT_NE(
        messenger.shown[1].text.find("Payee ID: V3\rPayee Name: Green Lawn Care\rTransaction Date: 3/1/2026\r"
                                     "Transaction Amount: 150\rTransaction Invoice: GL-7\rTransaction Remark: "
                                     "Lawn\r\rReason for Rejection: (Error 4) This Vendor or Owner is not set up"),
        std::string::npos);
    // A record without its code answers nothing: the check was sent, so it may be paid and is held,
    // without a notice that would call it not paid.
    EXPECT_EQ(messenger.lines()[2], test::completeText("0 checks paid ($0.00), 2 rejected, 1 without an answer.\rSent, "
                                                       "but no answer could be read for them (Orvanta may have paid "
                                                       "them; they are held out of the next run until you confirm "
                                                       "them): #102 to Tom Lee for $25.50."));
    // LastAnswer keeps the last answer as a number: 6 after the Yes answers here, 7 after the No
    // in the next test.
    EXPECT_EQ(g->LastAnswer, 6);
    // Nothing was posted, so all ten entered checks remain.
    EXPECT_EQ(enteredChecks().size(), 10u);
    EXPECT_TRUE(rows("SELECT * FROM CheckDepPrinted").empty());
    EXPECT_TRUE(rows("SELECT * FROM Transactions").empty());
}

// After a No, B102's rejection gets no notice, and the run remembers this, so the next call shows
// only the completion text.
TEST_F(PostReplyTest, NoToTheFirstNoticeSilencesTheRestOfTheRunAndLaterRuns) {
    messenger.answerNext(Answer::No);
    postReply({101, 102}, "O12,B101,12,Closed\nO%17,B102,13,Closed\n");
    EXPECT_EQ(messenger.shown.size(), 2u);  // one notice, then the process is complete
    EXPECT_EQ(g->LastAnswer, 7);
    EXPECT_TRUE(run.rejectionNoticesOff());

    messenger.shown.clear();
    postReply({103}, "O%30,B103,12,Closed\n");
    EXPECT_EQ(messenger.lines(),
              std::vector<std::string>{test::completeText("0 checks paid ($0.00), 1 rejected, 0 without an answer.")});
    EXPECT_EQ(enteredChecks().size(), 10u);

    // An empty reply accepts nothing: an older response file is not read.
    const std::string older = "O50,B105,0\n";
    // The older file must survive: an empty reply posts nothing and does not overwrite it.
    writeFile(ExchangeFileNames::DistributionResponseFileName, older);
    postReply({105}, "");
    EXPECT_EQ(readFile(ExchangeFileNames::DistributionResponseFileName), older);
    EXPECT_EQ(enteredChecks().size(), 10u);
}

TEST_F(PostReplyTest, AFailingCheckIsRolledBackWholeWhileTheOthersArePosted) {
    // The trigger aborts the insert of the tenant credit split of check 103 (account 6400),
    // failing that check midway through its posting.
    sql("CREATE TRIGGER fail AFTER INSERT ON SplitPrintedChecks WHEN NEW.CkAccountID = 6400 "
        "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END;");
    postReply({101, 103, 102}, "O12,B101,0\nO%30,B103,0\nO%17,B102,0\n");

    // The completion still counts all three as paid: 100 + 1500 + 25.5 = $1,625.50.
    EXPECT_EQ(messenger.lines(),
              (std::vector<std::string>{"[Post Transaction] The Orvanta service accepted check # 5103 to Okafor for "
                                        "1500, but it could not be posted (3000 - disk I/O error). It was paid: post "
                                        "it manually, and do not pay it again.",
                                        test::completeText("3 checks paid ($1,625.50), 0 rejected, 0 without an answer.")}));
    EXPECT_EQ(rows("SELECT CkPayee FROM CheckDepPrinted ORDER BY CkID"),
              (std::vector<std::string>{" Mary Smith ", "Tom Lee"}));
    // Check 103 is rolled back whole: both its C splits are back in SplitChecks, tenant 202 keeps
    // 0.0, and it stays entered.
    EXPECT_EQ(rows("SELECT CkNumber, CkType FROM SplitChecks WHERE CkNumber = 103 ORDER BY rowid"),
              (std::vector<std::string>{"103|C", "103|C", "103|D"}));
    EXPECT_EQ(rows("SELECT TCurrBal FROM Tenants WHERE TenantID = 202"), std::vector<std::string>{"0.0"});
    EXPECT_EQ(enteredChecks(), (std::vector<std::string>{"103", "104", "105", "106", "107", "108", "109", "110"}));
}

TEST_F(PostReplyTest, ACheckNoLongerEnteredIsNotPostedAgain) {
    // The row is read before the deletion, so the run holds a check that is no longer entered.
    const std::vector<EnteredCheck> checks = test::rowsOf(*g, {101});
    sql("DELETE FROM CheckEntered WHERE CkID = 101");
    test::finishRunOnReply(*g, run, checks, 1, "O12,B101,0\n", [] {});
    EXPECT_EQ(messenger.lines(),
              (std::vector<std::string>{"[Post Transaction] Check # 5101 to  Mary Smith  was accepted by Orvanta, "
                                        "but it is no longer in the Entered Check File: it was not posted again.",
                                        test::completeText("1 check paid ($100.00), 0 rejected, 0 without an answer.")}));
    EXPECT_TRUE(rows("SELECT * FROM CheckDepPrinted").empty());
    // Both of check 101's splits stay in SplitChecks, because the check was not posted.
    EXPECT_EQ(rows("SELECT count(*) FROM SplitChecks WHERE CkNumber = 101"), std::vector<std::string>{"2"});
}

}  // namespace
}  // namespace tp
