// What keeps a payment run from paying twice or paying and forgetting (the payment lock against a
// second run on the folder: the CLI's FolderSafetyCliTest): the run on record before its first bill, a run answered but not posted
// finished from its kept reply, a kept reply that changed refused, the checks of an interrupted run
// held until the user confirms them, a broken connection that still posts the bills answered
// before it, and the service's acceptance of a CkID another check paid, not posted.
#include "DisburseFixture.h"
#include "DistributionFiles.h"
#include "ExchangeFileNames.h"
#include "ExchangeFiles.h"
#include "FileDigest.h"
#include "PaymentRun.h"
#include "PaymentRunJournal.h"
#include "PaymentRunRecovery.h"
#include "PostingJournal.h"
#include "ProgramFolderFixture.h"

#include <gtest/gtest.h>

namespace tp {
namespace {

class PaymentRunSafetyTest : public test::ProgramFolderFixture {
protected:
    void SetUp() override {
        test::fillDisbursementFixture(*this);
        logIn();
    }

    // Looks up the rows of the given CkIDs and pays them through the one shared run, with a
    // callback that does nothing; the End tells whether the run completed or stopped.
    PaymentRun::End pay(const std::vector<int>& ids) {
        return run.MakePayments(test::rowsOf(*g, ids), [] {});
    }
    // Each row comes back as one string with its columns joined by "|", as the expected values
    // such as "1|posted" show.
    std::vector<std::string> rows(const std::string& sql) { return test::tableRows(*g, sql); }
    // Posted checks are read from CheckDepPrinted in CkID order; payee names keep their spaces as
    // stored, such as " Mary Smith ".
    std::vector<std::string> printed() { return rows("SELECT CkPayee FROM CheckDepPrinted ORDER BY CkID"); }
    // Opens the posting journal before reading journal.PaymentRuns; outcomes and sentAt query
    // journal tables without opening it themselves.
    std::vector<std::string> runs() {
        PostingJournal::open(*g);
        return rows("SELECT RunID, State FROM journal.PaymentRuns ORDER BY RunID");
    }
    // One run's checks in the order of their bill lines (Line), each as "CheckID|Outcome".
    std::vector<std::string> outcomes(int runId) {
        return rows("SELECT CheckID, Outcome FROM journal.RunChecks WHERE RunID = " + std::to_string(runId) +
                    " ORDER BY Line");
    }
    // The run's SentAt as stored, which the tests pass into the expected texts; at(0) throws when
    // no such run is on record.
    std::string sentAt(int runId) {
        return rows("SELECT SentAt FROM journal.PaymentRuns WHERE RunID = " + std::to_string(runId)).at(0);
    }
    // Records a run as sent and answered with `reply` as its kept reply, but not posted (its state
    // stays "answered"), so recovery or the next payment must finish it.
    void answeredRun(const std::vector<int>& ids, const std::string& reply) { test::recordAnsweredRun(*g, ids, reply); }

    // Initialised when the fixture is constructed, before SetUp fills the folder and logs in, and
    // shared by every pay call in a test.
    PaymentRun run{*g, messenger, defaultUploaderFactory()};
};

TEST_F(PaymentRunSafetyTest, ARunIsOnRecordWithEveryCheckAndItsOutcome) {
    auto sim = test::enrolledStandIn(*this, {"O12", "O%17"});
    messenger.answerNext(Answer::Yes);
    EXPECT_EQ(pay({101, 102, 110}), PaymentRun::End::Completed);
    EXPECT_EQ(runs(), std::vector<std::string>{"1|posted"});
    EXPECT_EQ(outcomes(1), (std::vector<std::string>{"101|paid", "102|paid", "110|rejected"}));
    // Totals traced: 100 + 25.50 + 100 = 225.50 for 3 checks; 101 and 102 paid give 125.50; 110
    // rejected; none unanswered; 3 bill lines sent.
    EXPECT_EQ(rows("SELECT CheckCount, Total, PaidCount, PaidTotal, RejectedCount, UnansweredCount, ExchangeEnd, "
                   "SentLines, ReplyFile FROM journal.PaymentRuns"),
              std::vector<std::string>{"3|225.5|2|125.5|1|0|completed|3|HX_Pelwin_Distribution_Response.txt"});
    // The digest stored is that of the reply file as it is now, which is what a later run compares
    // the kept reply against.
    EXPECT_EQ(rows("SELECT ReplySha256 FROM journal.PaymentRuns"),
              std::vector<std::string>{fileSha256(g->pathOf(ExchangeFileNames::DistributionResponseFileName))});
}

TEST_F(PaymentRunSafetyTest, ARunAnsweredButNotPostedIsFinishedFromItsKeptReplyOnce) {
    // The reply answers 101 as paid and 102 with code 12, and says nothing of 107, so 107 ends as
    // uncertain rather than rejected.
    answeredRun({101, 102, 107}, "O12,B101,0\nO%17,B102,12,Account closed\n");
    const std::string at = sentAt(1);
    // Overwrites the disbursement file with lines that are not this run's, to show recovery leaves
    // that file alone.
    writeFile(g->Files.DisbursementFileName, "another run's bill lines\r\n");

    RecoverPaymentRuns(*g, messenger);
    // It says what the run would have said: the check sent without an answer is held.
    EXPECT_EQ(messenger.lines(),
              (std::vector<std::string>{"[Payment Distribution Notice] " + RecoveredRunText(at, 1),
                                        "[Payment Distribution Notice] Sent, but no answer could be read for them "
                                        "(Orvanta may have paid them; they are held out of the next run until you "
                                        "confirm them): #107 to Green Lawn Care for $150.00."}));
    // Shows how SentAt is formatted: 2026-03-02 14:05:09 becomes 3/2/2026 2:05 PM, with the count
    // of accepted checks (1).
    EXPECT_EQ(RecoveredRunText("2026-03-02 14:05:09", 1),
              "A payment run of 3/2/2026 2:05 PM was answered by the service but not yet posted; its 1 accepted "
              "checks are now posted.");
    EXPECT_EQ(printed(), std::vector<std::string>{" Mary Smith "});
    EXPECT_EQ(runs(), std::vector<std::string>{"1|posted"});
    EXPECT_EQ(outcomes(1), (std::vector<std::string>{"101|paid", "102|rejected", "107|uncertain"}));
    // A disbursement file that is not the run's stays where it is.
    EXPECT_EQ(readFile(g->Files.DisbursementFileName), "another run's bill lines\r\n");

    // A second recovery finds the run already posted: it shows nothing and posts 101 no second
    // time.
    messenger.shown.clear();
    RecoverPaymentRuns(*g, messenger);
    EXPECT_TRUE(messenger.lines().empty());
    EXPECT_EQ(printed().size(), 1u);
}

TEST_F(PaymentRunSafetyTest, AKeptReplyThatChangedIsNotPostedAndNoRunIsMade) {
    // The kept reply said 101 was refused with code 12; writing a reply that says it was paid
    // makes the file differ from the stored digest.
    answeredRun({101}, "O12,B101,12,Closed\n");
    const std::string at = sentAt(1);
    writeFile(ExchangeFileNames::DistributionResponseFileName, "O12,B101,0\n\r\n");
    auto sim = test::enrolledStandIn(*this, {"O12"});

    // The changed reply stops the run before anything is sent or posted, and run 1 stays
    // "answered".
    EXPECT_EQ(pay({101}), PaymentRun::End::Stopped);
    EXPECT_EQ(messenger.lines(), std::vector<std::string>{"[Hestora Orvanta] " +
                                                          ChangedReplyText(at, "HX_Pelwin_Distribution_Response.txt")});
    EXPECT_EQ(ChangedReplyText("2026-03-02 14:05:09", "HX_Pelwin_Distribution_Response.txt"),
              "A payment run of 3/2/2026 2:05 PM was answered by the service but not yet posted, and its kept reply "
              "HX_Pelwin_Distribution_Response.txt is no longer the reply the service sent (it was changed or removed "
              "since). Nothing was posted and nothing was changed. Put the reply back as the service sent it (an "
              "earlier copy may be in the archive folder), or ask Orvanta which checks of that run were paid. No "
              "payment run can be made until then.");
    EXPECT_TRUE(printed().empty());
    EXPECT_EQ(runs(), std::vector<std::string>{"1|answered"});
    EXPECT_EQ(sim->stop().find("op=b"), std::string::npos);
}

TEST_F(PaymentRunSafetyTest, ChecksOfAnInterruptedRunAreSentAgainOnlyAfterYes) {
    {
        PaymentRunJournal journal(*g);
        // Only recordSent is called, never markAnswered, so run 1 stays as sent, holding 101 and
        // 102 as possibly paid.
        journal.recordSent("sha", test::rowsOf(*g, {101, 102}), {});  // stopped during the exchange
    }
    const std::string at = sentAt(1);
    auto sim = test::enrolledStandIn(*this, {"O12", "V3"});

    // No (the default) leaves 101 out; 107 goes.
    EXPECT_EQ(pay({101, 107}), PaymentRun::End::Completed);
    // The first thing shown must be the question about held checks, naming only 101, since 102 was
    // not selected.
    ASSERT_GE(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].kind, test::Shown::Kind::Question);
    EXPECT_EQ(messenger.shown[0].text, HeldChecksQuestion(at, test::rowsOf(*g, {101})));
    // The last result is 101 held out; 107 goes ahead and is posted on its own.
    EXPECT_EQ(run.results().back().outcome, CheckOutcome::HeldOut);
    EXPECT_EQ(printed(), std::vector<std::string>{"Green Lawn Care"});
    EXPECT_EQ(sim->log().find("B101"), std::string::npos);
    // Starting run 2 leaves run 1 on record as interrupted.
    EXPECT_EQ(runs(), (std::vector<std::string>{"1|interrupted", "2|posted"}));

    // Yes sends it; it is held no more.
    messenger.shown.clear();
    messenger.answerNext(Answer::Yes);
    EXPECT_EQ(pay({101}), PaymentRun::End::Completed);
    EXPECT_EQ(printed(), (std::vector<std::string>{"Green Lawn Care", " Mary Smith "}));
    // Confirming 101 releases only 101; 102 stays held until some run selects it and the user says
    // Yes.
    EXPECT_TRUE(PaymentRunJournal(*g).heldChecks().size() == 1u);  // 102, never selected since
    EXPECT_EQ(PaymentRunJournal(*g).heldChecks().at(0).checkId, "102");
}

// The question about held checks says what is true however the run that held them ended.
TEST_F(PaymentRunSafetyTest, TheHeldChecksQuestionFitsEveryWayARunHoldsACheck) {
    // The singular wording, expected for every case below; the payee keeps its stored spaces.
    const std::string one =
        "A payment run of 3/2/2026 2:05 PM sent this check and ended without an answer it could read for it: the "
        "run was interrupted or cancelled, its connection broke, or the service's answer was cut short or could not "
        "be read. It may already be paid: #101 to  Mary Smith  for $100.00. Check with Orvanta before paying it "
        "again. Send it again now?";
    const std::string two =
        "A payment run of 3/2/2026 2:05 PM sent these 2 checks and ended without an answer it could read for them: "
        "the run was interrupted or cancelled, its connection broke, or the service's answer was cut short or could "
        "not be read. They may already be paid: #101 to  Mary Smith  for $100.00, #102 to Tom Lee for $25.50. Check "
        "with Orvanta before paying them again. Send them again now?";
    // How each run ended: never answered (killed), cancelled or broken with the first line in flight,
    // completed with an answer that cannot be read.
    const struct {
        // Names the case in the trace output.
        const char* name;
        // nullopt means markAnswered is never called, as for a run killed mid-exchange.
        std::optional<ExchangeEnd> end;
        std::size_t sentLines;
        const char* reply;
    } cases[] = {
        {"interrupted", std::nullopt, 0, ""},
        {"cancelled", ExchangeEnd::Cancelled, 0, ""},
        {"broken", ExchangeEnd::Broken, 0, ""},
        {"unreadable answer", ExchangeEnd::Completed, 2, "O12,B1O1,0 O%17;B102,0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own fresh folder, so a run from one case cannot hold checks in the
        // next.
        test::ProgramFolder program;
        test::fillDisbursementFixture(program);
        program.logIn();
        Globals& pg = *program.g;
        {
            PaymentRunJournal journal(pg);
            const std::int64_t id = journal.recordSent("sha", test::rowsOf(pg, {101, 102}), {});
            const std::string reply = c.reply;
            // A reply is kept as a file only when the case has one; otherwise both the kept file
            // name and the reply name are recorded empty.
            if (c.end)
                journal.markAnswered(id, *c.end, c.sentLines, reply.empty() ? "" : KeepReplyFile(pg, reply),
                                     reply.empty() ? "" : ExchangeFileNames::DistributionResponseFileName);
            // Fixes SentAt so the question's date matches the expected text.
            program.sql("UPDATE journal.PaymentRuns SET SentAt = '2026-03-02 14:05:09'");
        }
        // Recovery is what turns the unanswered run's checks into held ones, whichever way the run
        // ended.
        RecoverPaymentRuns(pg, program.messenger);
        ASSERT_EQ(PaymentRunJournal(pg).heldChecks().at(0).checkId, "101");
        program.messenger.shown.clear();
        PaymentRun again(pg, program.messenger, defaultUploaderFactory());
        // The messenger's default No leaves 101 out, and with nothing else selected the run stops
        // without sending.
        EXPECT_EQ(again.MakePayments(test::rowsOf(pg, {101}), [] {}), PaymentRun::End::Stopped);  // No: none left
        ASSERT_FALSE(program.messenger.shown.empty());
        EXPECT_EQ(program.messenger.shown[0].kind, test::Shown::Kind::Question);
        EXPECT_EQ(program.messenger.shown[0].text, one);
    }
    // The plural wording is checked directly, listing 101 and 102 with their amounts.
    EXPECT_EQ(HeldChecksQuestion("2026-03-02 14:05:09", test::rowsOf(*g, {101, 102})), two);
}

TEST_F(PaymentRunSafetyTest, ABrokenConnectionPostsTheBillsAnsweredBeforeItAndHoldsTheOneInFlight) {
    // The transport tries a request once more on a fresh connection when a reused one dies.
    auto sim = test::enrolledStandIn(*this, {"O12", "O%17", "V3", "O17"}, {"--drop", "b:3", "--drop", "b:4"});
    EXPECT_EQ(pay({101, 102, 107, 110}), PaymentRun::End::Completed);
    // Two messages: the connection error first, then the run's summary.
    ASSERT_EQ(messenger.lines().size(), 2u) << ::testing::PrintToString(messenger.lines());
    EXPECT_EQ(messenger.shown[0].title, "Orvanta error");
    // Summary traced: 101 and 102 paid (100 + 25.50 = 125.50), none rejected, 107 uncertain and
    // 110 unsent make 2 without an answer.
    EXPECT_EQ(messenger.lines()[1],
              std::string("[Payment Distribution Notice] ") + ProcessCompleteText +
                  "\r\r2 checks paid ($125.50), 0 rejected, 2 without an answer.\rSent, but no answer could be read "
                  "for them (Orvanta may have paid them; they are held out of the next run until you confirm "
                  "them): #107 to Green Lawn Care for $150.00.\rNot sent (still entered, to be sent again): #110 to "
                  "ann lee for $100.00.");
    EXPECT_EQ(printed(), (std::vector<std::string>{" Mary Smith ", "Tom Lee"}));
    EXPECT_EQ(outcomes(1), (std::vector<std::string>{"101|paid", "102|paid", "107|uncertain", "110|unsent"}));
    // Neither the held check nor the unsent one is posted, so both remain entered.
    EXPECT_EQ(rows("SELECT CkID FROM CheckEntered WHERE CkID IN (101, 102, 107, 110)"),
              (std::vector<std::string>{"107", "110"}));
}

TEST_F(PaymentRunSafetyTest, AnAcceptanceOfACkIDPaidByAnotherCheckIsNotPosted) {
    // Run 1 pays and posts the first check 101.
    answeredRun({101}, "O12,B101,0\n");
    RecoverPaymentRuns(*g, messenger);
    ASSERT_EQ(printed(), std::vector<std::string>{" Mary Smith "});
    // The host numbers a new check 101; the service takes its bill key as paid before.
    sql("INSERT INTO CheckEntered (CkID, CkNumber, CkPayee, CkAmount, CkDate, CkVendorID, CkType) VALUES "
        "(101, 6101, ' Mary Smith ', 300, '2026-04-01', 0, 'C')");
    // Owner 12's balance is kept so the test can show the second acceptance changed it in no way.
    const std::string balance = rows("SELECT OCurrBal FROM Owners WHERE OwnerID = 12").at(0);
    // Run 2 sends the new check under the same bill key B101, and the service answers it as paid.
    answeredRun({101}, "O12,B101,0\n");
    messenger.shown.clear();
    RecoverPaymentRuns(*g, messenger);
    EXPECT_EQ(printed(), std::vector<std::string>{" Mary Smith "});
    EXPECT_EQ(rows("SELECT OCurrBal FROM Owners WHERE OwnerID = 12").at(0), balance);
    // The acceptance is recorded as a rejection of run 2's check.
    EXPECT_EQ(outcomes(2), std::vector<std::string>{"101|rejected"});
    // rfind with position 0 is a prefix test: the reason must start with this text, the send date
    // of the earlier check following it.
    EXPECT_EQ(
        rows("SELECT Reason FROM journal.RunChecks WHERE RunID = 2")
            .at(0)
            .rfind("Orvanta answered that check number 101 was paid before (by #101 to  Mary Smith  for $100.00, sent "
                   "on ",
                   0),
        0u);
    // The new check 101 is still entered, to be paid another way.
    EXPECT_EQ(rows("SELECT CkID FROM CheckEntered WHERE CkID = 101"), std::vector<std::string>{"101"});
}

}  // namespace
}  // namespace tp
