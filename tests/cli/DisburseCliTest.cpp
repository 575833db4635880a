// checks and pay from the command line on the demo portfolio: the list in a sort order (also with
// a remark holding a letter of two bytes), wrong usage, a check that is not listed, a payment run
// against the service stand-in whose notice --yes answers, with every check's outcome and the run
// in history, and a run answered but not posted finished by each command that touches payments.
#include "CliTestFixture.h"
#include "DisburseFixture.h"
#include "HostDatabase.h"
#include "PostingJournal.h"
#include "SimServer.h"

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <fstream>

namespace tp {
namespace {

using DisburseCliTest = CliTest;

// The demo portfolio has four entered checks; sorted by amount they come out smallest first ($100,
// $150, $320, $500), whatever their CkID or date.
TEST_F(DisburseCliTest, ChecksListsTheDemoChecksInTheChosenOrder) {
    ASSERT_EQ(cli("init-db --demo").exitCode, 0);
    const CliRun run = cli("checks --sort amount");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output,
              "CkID  Payee            Date       Remark             Invoice  Amount   ID\n"
              "5     Tom Lee          12/5/2026  Second owner draw           $100.00  -1\n"
              "3     Green Lawn Care  12/3/2026  Lawn service       GL-12    $150.00  3\n"
              "2     Ace Plumbing     12/2/2026  Repairs            INV-881  $320.00  1\n"
              "1     Ann Lee          12/1/2026  Owner draw                  $500.00  -1\n");
    // Each of these is wrong usage and exits 2 rather than 1: an unknown sort key, an unknown
    // option, pay with no CkID, and pay with an argument that is no CkID.
    for (const char* wrong : {"checks --sort size", "checks --order amount", "pay", "pay 5 x"})
        EXPECT_EQ(cli(wrong).exitCode, 2) << wrong;
}

// The ö is two bytes in UTF-8 but one letter. The widest remark, "Second owner draw", is 17
// letters, so the Remark column is 17 wide plus two blanks in both tables. Padding by bytes would
// end that row one place short and shift its Invoice and Amount left.
TEST_F(DisburseCliTest, ChecksKeepTheColumnsStraightPastALetterOfTwoBytes) {
    ASSERT_EQ(cli("init-db --demo").exitCode, 0);
    {
        // The database is written directly and closed at the end of the braces, before
        // tallyport-cli runs again and reads the changed remark.
        SQLite::Database db((folder / "hxdatafl.mdb").string(), SQLite::OPEN_READWRITE);
        db.exec("UPDATE CheckEntered SET CkRemark = 'Second \u00f6wner draw' WHERE CkID = 5");
    }
    // The remark column stays as wide as its widest remark, counted in letters.
    EXPECT_EQ(cli("checks --sort amount").output,
              "CkID  Payee            Date       Remark             Invoice  Amount   ID\n"
              "5     Tom Lee          12/5/2026  Second \u00f6wner draw           $100.00  -1\n"
              "3     Green Lawn Care  12/3/2026  Lawn service       GL-12    $150.00  3\n"
              "2     Ace Plumbing     12/2/2026  Repairs            INV-881  $320.00  1\n"
              "1     Ann Lee          12/1/2026  Owner draw                  $500.00  -1\n");
}

TEST_F(DisburseCliTest, PaySendsTheChecksInTheGivenOrderAndPostsTheAcceptedOnes) {
    ASSERT_EQ(cli("init-db --demo").exitCode, 0);
    const std::string state = (root / "sim-state.txt").string();
    std::ofstream(state) << "participant\tO%1\tactivate\nparticipant\tV1\tactivate\n";
    test::SimServer sim({"--state", state});
    ASSERT_EQ(cli("login demo secret " + sim.url()).exitCode, 0);

    const CliRun unknown = cli("pay 5 6");  // 6 is to a vendor who is not enrolled
    // Exit 1, not 2: the call is well formed, but the CkID does not name a check that can be sent.
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_EQ(unknown.output,
              "[Make Payments] No entered check to an owner or vendor enrolled for Orvanta has the "
              "CkID 6: nothing was sent.\n");

    // --yes answers the Payment Distribution Notice's question, and the checks go out in the order
    // given (5, 2, 3), not in CkID order.
    const CliRun run = cli("--yes pay 5 2 3");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // rfind with position 0 only matches at the start, so this checks the output begins with the
    // connection line.
    EXPECT_EQ(run.output.rfind("[Hestora Orvanta] Successful connection to Pelwin Payment Services!\n", 0), 0u)
        << run.output;
    EXPECT_NE(run.output.find("Payee ID: V3\nPayee Name: Green Lawn Care\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("[Payment Distribution Notice] Process Complete"), std::string::npos) << run.output;
    // The outcome table keeps the order the checks were sent in; the paid total is $100.00 +
    // $320.00 = $420.00.
    EXPECT_NE(run.output.find("CkID  Payee            Amount   Outcome\n"
                              "5     Tom Lee          $100.00  paid\n"
                              "2     Ace Plumbing     $320.00  paid\n"
                              "3     Green Lawn Care  $150.00  rejected: Reason for Rejection: (Error 4) This Vendor"),
              std::string::npos)
        << run.output;
    // The summary once, in the run's message.
    const std::string summary = "2 checks paid ($420.00), 1 rejected, 0 without an answer.";
    EXPECT_NE(run.output.find(summary), std::string::npos) << run.output;
    // The first and last occurrence of the summary coincide only when it appears once.
    EXPECT_EQ(run.output.find(summary), run.output.rfind(summary)) << run.output;
    const std::string log = sim.stop();
    EXPECT_LT(log.find("data=\"B5|O%1|Second owner draw|100\\r\""), log.find("data=\"B2|V1|Repairs|320\\r\"")) << log;
    const CliRun history = cli("history");
    EXPECT_NE(history.output.find("Payment runs to owners and vendors (A payment run cannot be undone: the money has "
                                  "left the office.)\n"
                                  "Run  Sent"),
              std::string::npos)
        << history.output;
    // Three checks sent, two paid for $420.00, one rejected, none unanswered, and the run posted.
    EXPECT_NE(history.output.find("  3       2     $420.00     1         0               posted\n"), std::string::npos)
        << history.output;
    // The paid checks 5 and 2 have left the entered checks, while the rejected check 3 stays. With
    // the longest remark now "Lawn service" (12 letters), the Remark column narrows to match.
    EXPECT_EQ(cli("checks --sort entry").output,
              "CkID  Payee            Date       Remark        Invoice  Amount   ID\n"
              "1     Ann Lee          12/1/2026  Owner draw             $500.00  -1\n"
              "3     Green Lawn Care  12/3/2026  Lawn service  GL-12    $150.00  3\n");
}

// Each pass leaves a payment run in the folder that the service has answered but that is not yet
// posted, then runs one command. That command must post the run before doing its own work.
TEST_F(DisburseCliTest, ARunAnsweredButNotPostedIsFinishedByEachCommandThatTouchesPayments) {
    const std::string state = (root / "sim-state.txt").string();
    std::ofstream(state) << "participant\tO%1\tactivate\nparticipant\tV1\tactivate\n";
    test::SimServer sim({"--state", state});
    for (const std::string command : {"checks", "pay 5", "download", "post"}) {
        SCOPED_TRACE(command);
        // The run is copied in again on every pass because the previous command posted it.
        test::copyAnsweredRunInto(folder);
        ASSERT_EQ(cli("login demo secret " + sim.url()).exitCode, 0);
        // Only post is given a pending payment file as well.
        if (command == "post") pend("P1,U101,T101,1250.00,12/01/2026,,12/02/2026,ACH,Rent\n");
        const CliRun run = cli(command);
        EXPECT_NE(run.output.find("[Payment Distribution Notice] A payment run of "), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(" was answered by the service but not yet posted; its 1 accepted checks are now "
                                  "posted.\n"),
                  std::string::npos)
            << run.output;
        // Check 5 to Tom Lee, the run's one accepted check, is printed exactly once and gone from
        // the entered checks, so no pass posts it twice.
        SQLite::Database db((folder / HostDatabase::FileName).string());
        EXPECT_EQ(db.execAndGet("SELECT count(*) FROM CheckDepPrinted WHERE CkPayee = 'Tom Lee'").getInt(), 1);
        EXPECT_EQ(db.execAndGet("SELECT count(*) FROM CheckEntered WHERE CkID = 5").getInt(), 0);
    }
    // pay 5 found check 5 posted, and sent nothing.
    EXPECT_EQ(sim.stop().find("B5|"), std::string::npos);
}

}  // namespace
}  // namespace tp
