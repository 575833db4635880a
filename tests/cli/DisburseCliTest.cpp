// checks and pay from the command line on the demo portfolio: the list in a sort order (also with
// a remark holding a letter of two bytes), wrong usage, a check that is not listed, and a
// payment run against the service stand-in whose notice --yes answers.
#include "CliTestFixture.h"
#include "SimServer.h"

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <fstream>

namespace tp {
namespace {

using DisburseCliTest = CliTest;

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
    for (const char* wrong : {"checks --sort size", "checks --order amount", "pay", "pay 5 x"})
        EXPECT_EQ(cli(wrong).exitCode, 2) << wrong;
}

TEST_F(DisburseCliTest, ChecksKeepTheColumnsStraightPastALetterOfTwoBytes) {
    ASSERT_EQ(cli("init-db --demo").exitCode, 0);
    {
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
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_EQ(unknown.output,
              "[Make Payments] No entered check to an owner or vendor enrolled for Orvanta has the "
              "CkID 6: nothing was sent.\n");

    const CliRun run = cli("--yes pay 5 2 3");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.rfind("[Hestora Orvanta] Successful connection to Pelwin Payment Services!\n", 0), 0u)
        << run.output;
    EXPECT_NE(run.output.find("Payee ID: V3\nPayee Name: Green Lawn Care\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("[Payment Distribution Notice] Process Complete"), std::string::npos) << run.output;
    const std::string log = sim.stop();
    EXPECT_LT(log.find("data=\"B5|O%1|Second owner draw|100\\r\""), log.find("data=\"B2|V1|Repairs|320\\r\"")) << log;
    EXPECT_EQ(cli("checks --sort entry").output,
              "CkID  Payee            Date       Remark        Invoice  Amount   ID\n"
              "1     Ann Lee          12/1/2026  Owner draw             $500.00  -1\n"
              "3     Green Lawn Care  12/3/2026  Lawn service  GL-12    $150.00  3\n");
}

}  // namespace
}  // namespace tp
