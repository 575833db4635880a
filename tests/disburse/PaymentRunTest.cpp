// Payment runs from end to end against the service stand-in: what is sent and to which address,
// the checks posted and those left with a notice, a run that goes on after lines the service
// answered with an error (held, as it may have taken them), a failed exchange that posts nothing,
// and a cancel in the middle of the bill lines.
#include "DisburseFixture.h"
#include "ExchangeFiles.h"
#include "PaymentRun.h"
#include "ProgramFolderFixture.h"
#include "RejectionNotice.h"
#include "SimServer.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tp {
namespace {

const std::string Success = "[Hestora Orvanta] Successful connection to Pelwin Payment Services!";
class PaymentRunTest : public test::ProgramFolderFixture {
protected:
    void SetUp() override { test::fillDisbursementFixture(*this); }

    // The stand-in, knowing these payees as enrolled.
    std::unique_ptr<test::SimServer> standIn(const std::vector<std::string>& payees,
                                             std::vector<std::string> options = {}) {
        return test::enrolledStandIn(*this, payees, std::move(options));
    }
    PaymentRun::End pay(const std::vector<int>& ids) {
        return run.MakePayments(test::rowsOf(*g, ids), [this] { ++selectionCleared; });
    }
    std::vector<std::string> rows(const std::string& sql) { return test::tableRows(*g, sql); }
    std::vector<std::string> printed() { return rows("SELECT CkPayee, CkAmount FROM CheckDepPrinted ORDER BY CkID"); }

    PaymentRun run{*g, messenger, defaultUploaderFactory()};
    int selectionCleared = 0;
};

TEST_F(PaymentRunTest, AcceptedChecksArePostedOnceAndUnknownPayeesGetTheNotice) {
    auto sim = standIn({"O12", "O%17", "O50", "V3"});
    messenger.answerNext(Answer::Yes);
    // 105 is listed twice (two owners named Pat Kim) and selected twice.
    EXPECT_EQ(pay({101, 105, 102, 110}), PaymentRun::End::Completed);

    ASSERT_EQ(messenger.lines().size(), 3u);
    EXPECT_EQ(messenger.lines()[0], Success);
    EXPECT_NE(messenger.shown[1].text.find("Payee ID: O17\rPayee Name: ann lee\r"), std::string::npos);
    EXPECT_NE(messenger.shown[1].text.find("Reason for Rejection: (Error 4) This Vendor or Owner is not set up"),
              std::string::npos);
    EXPECT_EQ(messenger.lines()[2], test::completeText("3 checks paid ($145.50), 1 rejected, 0 without an answer."));
    EXPECT_EQ(printed(), (std::vector<std::string>{" Mary Smith |100.0", "Pat Kim|-20.0", "Tom Lee|25.5"}));
    EXPECT_EQ(rows("SELECT CkID FROM CheckEntered WHERE CkID IN (101, 102, 105, 110)"),
              std::vector<std::string>{"110"});
    EXPECT_EQ(selectionCleared, 1);

    const std::string sent =
        "B101|O12|March draw|100\r\nB105|O50|Refund|20\r\nB102|O%17||25.5\r\nB110|O17|Lee draw|100\r\n";
    EXPECT_EQ(readFile(ExchangeFileNames::DistributionLastUploadFileName), sent);
    EXPECT_FALSE(fileExists(g->pathOf(g->Files.DisbursementFileName)));
    EXPECT_EQ(readFile(ExchangeFileNames::DistributionResponseFileName),
              "O12,B101,0\nO50,B105,0\nO%17,B102,0\nO17,B110,4\n\r\n");
    const std::string log = sim->stop();
    EXPECT_NE(log.find("op=b status=200 data=\"B105|O50|Refund|20\\r\""), std::string::npos) << log;
    EXPECT_EQ(log.find("O51"), std::string::npos) << log;
    EXPECT_NE(log.find("stopped: requests=4 "), std::string::npos) << log;
}

TEST_F(PaymentRunTest, LinesAnsweredWithAnErrorAreHeldAsPossiblyPaidAndTheRunGoesOn) {
    auto sim = standIn({"O12"}, {"--fail", "b=500"});
    EXPECT_EQ(pay({101, 102}), PaymentRun::End::Completed);
    EXPECT_EQ(g->Last.LastResult, "True");
    EXPECT_EQ(g->Last.LastStatus, 500);
    // The service may have taken a line it answered with an error: both are held, none noticed as
    // not paid.
    ASSERT_EQ(messenger.lines().size(), 2u);
    EXPECT_EQ(messenger.lines()[0],
              "[Orvanta error] The action could not be performed because of the following "
              "error: 500\r\rPlease notify us of this error.");
    EXPECT_EQ(messenger.lines()[1],
              test::completeText("0 checks paid ($0.00), 0 rejected, 2 without an answer.\rSent, but no answer could "
                                 "be read for them (Orvanta may have paid them; they are held out of the next run "
                                 "until you confirm them): #101 to  Mary Smith  for $100.00, #102 to Tom Lee for "
                                 "$25.50."));
    EXPECT_TRUE(printed().empty());
    EXPECT_FALSE(fileExists(g->pathOf(ExchangeFileNames::DistributionResponseFileName)));
}

TEST_F(PaymentRunTest, AFailedExchangePostsNothingAndKeepsTheSelectionAndTheFile) {
    logIn(test::unreachableUrl());
    EXPECT_EQ(pay({101}), PaymentRun::End::Stopped);
    // The bill line was in flight when the connection failed: the service may have it.
    ASSERT_EQ(messenger.lines().size(), 2u);
    EXPECT_EQ(messenger.lines()[1],
              "[Payment Distribution Notice] Sent, but no answer could be read for them (Orvanta may have paid them; "
              "they are held out of the next run until you confirm them): #101 to  Mary Smith  for $100.00.");
    EXPECT_EQ(selectionCleared, 0);
    EXPECT_TRUE(printed().empty());
    EXPECT_EQ(readFile(g->Files.DisbursementFileName), "B101|O12|March draw|100\r\n");

    messenger.shown.clear();
    EXPECT_EQ(run.MakePayments({}, [] {}), PaymentRun::End::NothingSelected);
    EXPECT_EQ(messenger.lines(), std::vector<std::string>{"[Make Payments] There are no payments selected"});
}

TEST_F(PaymentRunTest, ACancelPostsTheBillsAnsweredBeforeItAndHoldsTheLineItMayHaveCut) {
    // The second bill is still in flight when the cancel comes: it is completed and its answer kept.
    // The next line may have been on its way when the exchange stopped: it is held, not sent again
    // without a question.
    auto sim = standIn({"O12", "O%17", "V3"}, {"--stall", "b:2", "--stall-seconds", "1"});
    messenger.cancelStepWhen([&] { return sim->log().find("op=b stalling") != std::string::npos; });
    EXPECT_EQ(run.MakePayments(test::rowsOf(*g, {101, 102, 107}), [] {}), PaymentRun::End::Completed);
    EXPECT_TRUE(run.cancelled());
    EXPECT_EQ(
        messenger.lines(),
        (std::vector<std::string>{"[Hestora Orvanta] The exchange was cancelled after 2 of 3 lines.",
                                  test::completeText("2 checks paid ($125.50), 0 rejected, 1 without an answer.\rSent, "
                                                     "but no answer could be read for them (Orvanta may have paid "
                                                     "them; they are held out of the next run until you confirm "
                                                     "them): #107 to Green Lawn Care for $150.00.")}));
    EXPECT_EQ(printed(), (std::vector<std::string>{" Mary Smith |100.0", "Tom Lee|25.5"}));
    EXPECT_EQ(rows("SELECT CkID FROM CheckEntered WHERE CkID IN (101, 102, 107)"), std::vector<std::string>{"107"});
    EXPECT_EQ(sim->stop().find("B107"), std::string::npos);
}

}  // namespace
}  // namespace tp
