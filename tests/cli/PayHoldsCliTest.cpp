// The ways a check could be paid twice, or posted as paid when nothing was paid, each through the
// command line against the service stand-in: a bill in flight at Ctrl-C is held and its question,
// left unanswered, stops the next pay before anything is sent; a check paid but not posted, and a
// check whose CkID a paid check had, are never sent again; a balance or an amount that is not a
// plain number; the recovery's words about an accepted check no longer entered, after the login
// check; and pay's exit code when every check failed.
#include "CliProcess.h"
#include "CliTestFixture.h"
#include "DisburseFixture.h"
#include "HostDatabase.h"
#include "PostingJournal.h"
#include "SimServer.h"

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <thread>

namespace tp {
namespace {

class PayHoldsCliTest : public CliTest {
protected:
    // The demo portfolio logged in at a stand-in that knows Tom Lee (O%1), Ann Lee (O1) and Ace
    // Plumbing (V1) as enrolled; Green Lawn Care (V3) is not.
    void SetUp() override {
        CliTest::SetUp();
        std::ofstream(state) << "participant\tO%1\tactivate\nparticipant\tO1\tactivate\nparticipant\tV1\tactivate\n";
    }
    std::unique_ptr<test::SimServer> standIn(std::vector<std::string> options = {}) {
        options.insert(options.begin(), {"--state", state});
        auto sim = std::make_unique<test::SimServer>(options);
        demoLoggedInAt(sim->url());
        return sim;
    }
    void sql(const std::string& statements) {
        SQLite::Database db((folder / HostDatabase::FileName).string(), SQLite::OPEN_READWRITE);
        db.exec(statements);
    }
    std::string value(const std::string& query) {
        SQLite::Database db((folder / HostDatabase::FileName).string());
        return db.execAndGet(query).getString();
    }
    // How many times the stand-in was sent the bill of this CkID.
    static std::size_t billsSent(const std::string& log, const std::string& id) {
        std::size_t count = 0;
        for (std::size_t at = 0; (at = log.find("data=\"B" + id + "|", at)) != std::string::npos; ++at) ++count;
        return count;
    }

    std::string state = (root / "sim-state.txt").string();
};

TEST_F(PayHoldsCliTest, ABillInFlightAtCtrlCIsHeldAndItsUnansweredQuestionStopsTheNextPay) {
    auto sim = standIn({"--stall", "b:2", "--stall-seconds", "2"});
    test::CliProcess pay(folder, root / "config", {"pay", "5", "2"});
    ASSERT_TRUE(sim->waitForLog("op=b stalling")) << sim->log();
    // The second Ctrl-C abandons the bill in flight without its grace.
    pay.signal(SIGINT);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    pay.signal(SIGINT);
    const test::CliProcess::Ended ended = pay.wait();
    EXPECT_EQ(ended.exitCode, 1) << ended.output;
    EXPECT_NE(
        ended.output.find("5     Tom Lee       $100.00  paid\n"
                          "2     Ace Plumbing  $320.00  sent, no answer read: may be paid, held until confirmed\n"),
        std::string::npos)
        << ended.output;
    EXPECT_NE(cli("checks").output.find("\n2 *   Ace Plumbing"), std::string::npos);

    // Nobody answers the question about it: nothing is sent, check 1 neither.
    const CliRun next = cli("pay 2 1");
    EXPECT_EQ(next.exitCode, 1) << next.output;
    EXPECT_NE(next.output.find(
                  " sent this check and ended without an answer it could read for it: the run was interrupted or "
                  "cancelled, its connection broke, or the service's answer was cut short or could not be read. It "
                  "may already be paid: #2 to Ace Plumbing for $320.00. Check with Orvanta before paying it again. "
                  "Send it again now? [y/N] \nNo answer was given (use --yes or --no); nothing was changed.\n"),
              std::string::npos)
        << next.output;
    const std::string log = sim->stop();
    EXPECT_EQ(log.find("req=3"), std::string::npos) << log;
}

// Each case pays once with the stand-in answering, changes the folder, and pays again: the second
// pay sends nothing and says why.
TEST_F(PayHoldsCliTest, AChecksPaidOnRecordIsNeverSentAgain) {
    struct Case {
        const char* name;
        const char* before;  // SQL before the first pay
        const char* firstOutcome;
        const char* between;  // SQL between the pays
        const char* checksMark;
        const char* said;
    };
    const Case cases[] = {
        {"paid, not posted",
         "CREATE TRIGGER refuse BEFORE INSERT ON CheckDepPrinted WHEN NEW.CkPayee = 'Tom Lee' "
         "BEGIN SELECT RAISE(ABORT, 'refused by the ledger'); END;",
         "5     Tom Lee  $100.00  paid, NOT posted (", "DROP TRIGGER refuse;", "5 !",
         "[Make Payments] Check #5 to Tom Lee for $100.00 was not sent: it was paid on "},
        {"a balance that is no plain number", "UPDATE Owners SET OCurrBal = '1,250.00' WHERE OwnerID = 1;",
         "5     Tom Lee  $100.00  paid, NOT posted (13 - Type mismatch: the balance OCurrBal of Owners OwnerID=1 holds "
         "'1,250.00', which is not a plain number.)",
         "", "5 !", " but not posted: post it by hand in Hestora, then remove it from the entered checks.\n"},
        {"a CkID used again", "", "5     Tom Lee  $100.00  paid",
         "INSERT INTO CheckEntered (CkID, CkNumber, CkPayee, CkAmount, CkDate, CkVendorID, CkType) VALUES "
         "(5, 5099, 'Ann Lee', 999, '2026-12-09', 0, 'C');",
         "5 !",
         "[Make Payments] Check #5 to Ann Lee for $999.00 was not sent: its number (CkID 5) was used by a check paid "
         "on "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        auto sim = standIn();
        sql(c.before);
        const CliRun first = cli("pay 5");
        EXPECT_NE(first.output.find(c.firstOutcome), std::string::npos) << first.output;
        sql(c.between);
        const std::string balance = value("SELECT OCurrBal FROM Owners WHERE OwnerID = 1");
        EXPECT_NE(cli("checks").output.find(c.checksMark), std::string::npos);
        const CliRun again = cli("--yes pay 5");
        EXPECT_EQ(again.exitCode, 1) << again.output;
        EXPECT_NE(again.output.find(c.said), std::string::npos) << again.output;
        EXPECT_EQ(value("SELECT OCurrBal FROM Owners WHERE OwnerID = 1"), balance);
        const std::string log = sim->stop();
        EXPECT_EQ(billsSent(log, "5"), 1u) << log;
    }
}

TEST_F(PayHoldsCliTest, AnAmountThatIsNoPlainNumberIsListedAndNeverSent) {
    auto sim = standIn();
    sql("UPDATE CheckEntered SET CkAmount = '1,250.00' WHERE CkID = 2; UPDATE CheckEntered SET CkAmount = NULL "
        "WHERE CkID = 1;");
    EXPECT_EQ(cli("checks --sort entry").output,
              "CkID  Payee            Date       Remark             Invoice  Amount   ID\n"
              "1     Ann Lee          12/1/2026  Owner draw                  ?        -1\n"
              "5     Tom Lee          12/5/2026  Second owner draw           $100.00  -1\n"
              "2     Ace Plumbing     12/2/2026  Repairs            INV-881  ?        1\n"
              "3     Green Lawn Care  12/3/2026  Lawn service       GL-12    $150.00  3\n"
              "? the amount cannot be read as a plain number: the check is not sent until it is corrected.\n");
    const CliRun run = cli("--yes pay 2 1 5");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("[Make Payments] Check #2 to Ace Plumbing was not sent: Type mismatch: the amount "
                              "CkAmount of check 2 holds '1,250.00', which is not a plain number. Correct its amount "
                              "in Hestora.\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("[Make Payments] Check #1 to Ann Lee was not sent: Invalid use of Null: the amount "
                              "CkAmount of check 1 is empty. Correct its amount in Hestora.\n"),
              std::string::npos)
        << run.output;
    const std::string log = sim->stop();
    EXPECT_EQ(billsSent(log, "2") + billsSent(log, "1"), 0u) << log;
    EXPECT_EQ(billsSent(log, "5"), 1u) << log;
}

TEST_F(PayHoldsCliTest, PayExitsWithOneWhenEveryCheckSentFailed) {
    auto sim = standIn();
    const CliRun run = cli("--yes pay 3");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("0 checks paid ($0.00), 1 rejected, 0 without an answer.\n"), std::string::npos)
        << run.output;
}

TEST_F(PayHoldsCliTest, RecoveryComesAfterTheLoginCheckAndSaysWhatTheRunWouldHaveSaid) {
    // Check 5 was accepted, then removed from the entered checks before the posting.
    test::copyAnsweredRunInto(folder, "DELETE FROM CheckEntered WHERE CkID = 5");
    const CliRun noLogin = cli("download");
    EXPECT_EQ(noLogin.exitCode, 1);
    EXPECT_EQ(noLogin.output.find("payment run"), std::string::npos) << noLogin.output;

    auto sim = std::make_unique<test::SimServer>(std::vector<std::string>{"--state", state});
    ASSERT_EQ(cli("login demo secret " + sim->url()).exitCode, 0);
    const CliRun list = cli("checks");
    EXPECT_NE(list.output.find("its 0 accepted checks are now posted.\n"), std::string::npos) << list.output;
    EXPECT_NE(list.output.find("[Post Transaction] Check # 5005 to Tom Lee was accepted by Orvanta, but it is no "
                               "longer in the Entered Check File: it was not posted again.\n"),
              std::string::npos)
        << list.output;
}

}  // namespace
}  // namespace tp
