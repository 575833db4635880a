// Enrolment from tallyport-cli on the demo portfolio: enrol with ID=FLAG pairs (each checked as a
// typed edit, the valid ones stored and the changed list sent to the service stand-in), enrol
// --all with its question and its rule on sending, list with a sort entry and the participants
// filter, export-tenants, and wrong usage.
#include "CliTestFixture.h"
#include "ExchangeFiles.h"
#include "SimServer.h"

#include <memory>

namespace tp {
namespace {

class EnrolCliTest : public CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        sim = std::make_unique<test::SimServer>(std::vector<std::string>{"--state", stateFile().string()});
        demoLoggedInAt(sim->url());
    }
    std::filesystem::path stateFile() const { return root / "sim-state.txt"; }
    // state() reads the file afresh on each call, so every check sees what the latest command
    // sent.
    std::string state() const { return readFileBytes(stateFile()); }

    std::unique_ptr<test::SimServer> sim;
};

// The line printed once a changed list has reached the service; outputs that send end with it.
const std::string Success = "[Hestora Orvanta] Successful connection to Pelwin Payment Services!\n";

TEST_F(EnrolCliTest, EnrolStoresTheValidPairsAndSendsTheChangedList) {
    // Each pair is judged alone. Lowercase y is taken as Y, x is refused with the screen's own
    // prompt, and 999 is not in the list. The run exits 1 for the refused pair, yet the valid ones
    // are still stored and sent.
    CliRun run = cli("enrol tenants 102=y 103=x 999=Y 101=Y");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_EQ(run.output,
              "102: Y stored\n"
              "[Orvanta] Please enter 'Y' if this Tenant uses the Orvanta or 'N' if not. If you want to permanently "
              "DELETE this Tenant from Orvanta, enter a 'D'.\n"
              "999: not in the tenants list\n"
              "101: Y stored\n" +
                  Success);
    EXPECT_NE(state().find("participant\tT102\tactivate\n"), std::string::npos) << state();
    // T103 is still active: the refused x left 103's stored Y as it was.
    EXPECT_NE(state().find("participant\tT103\tactivate\n"), std::string::npos) << state();

    CliRun owner = cli("enrol owners 4=d");
    EXPECT_EQ(owner.exitCode, 0) << owner.output;
    // d is taken as D, and the service is told to delete O4.
    EXPECT_EQ(owner.output, "4: D stored\n" + Success);
    EXPECT_NE(state().find("participant\tO4\tdelete\n"), std::string::npos) << state();
}

TEST_F(EnrolCliTest, EnrolAllAsksAndSendsOnlyTheTenantList) {
    CliRun refused = cli("--no enrol tenants --all N");
    EXPECT_EQ(refused.exitCode, 1) << refused.output;
    // Answering --no leaves all four tenants as participants.
    EXPECT_EQ(cli("list tenants --participants").output.find("Tenants Listed: 4\n") != std::string::npos, true);

    CliRun owners = cli("--yes enrol owners --all N");
    EXPECT_EQ(owners.exitCode, 0) << owners.output;
    EXPECT_EQ(owners.output.find("Successful"), std::string::npos) << "owners through the data: " << owners.output;
    EXPECT_NE(cli("list owners --participants").output.find("Owners Listed: 0\n"), std::string::npos);
    EXPECT_EQ(sim->log().find("op="), std::string::npos);

    // For tenants, enrol --all sends the list, so T102 is active at the service.
    CliRun tenants = cli("--yes enrol tenants --all Y");
    EXPECT_EQ(tenants.exitCode, 0) << tenants.output;
    EXPECT_NE(tenants.output.find(Success), std::string::npos) << tenants.output;
    EXPECT_NE(state().find("participant\tT102\tactivate\n"), std::string::npos) << state();
}

TEST_F(EnrolCliTest, ListPrintsTheScreensRowsAndCount) {
    CliRun tenants = cli("list tenants --sort 'tenant name' --participants");
    EXPECT_EQ(tenants.exitCode, 0) << tenants.output;
    // Sorting by tenant name orders rows by last name: Garcia, Nguyen, Patel, Taylor.
    EXPECT_EQ(tenants.output,
              "TID  Rental Unit Address  Tenant Last  Tenant First  Payment    Orvanta\n"
              "101  12 Oak St Apt 1      Garcia       Maria         $1,250.00  Y\n"
              "108  5 Cedar Ln B         Nguyen       Emily         $910.00    Y\n"
              "103  40 Elm St Unit 1     Patel        Priya         $1,400.00  Y\n"
              "107  5 Cedar Ln A         Taylor       Sam           $875.25    Y\n"
              "Tenants Listed: 4\n");
    CliRun vendors = cli("list vendors --sort Orvanta");
    // Sorting by the Orvanta flag puts N before Y; vendors 1 and 3, both Y, stay in ID order.
    EXPECT_EQ(vendors.output,
              "ID  Vendor Name      Contact     Orvanta\n"
              "2   Bright Electric  Eve Bright  N\n"
              "1   Ace Plumbing     Bob Ace     Y\n"
              "3   Green Lawn Care  Gus Green   Y\n"
              "Vendors Listed: 3\n");
}

TEST_F(EnrolCliTest, ExportTenantsAsksThenWritesTheFile) {
    // Answering --no exits 1 and writes no file.
    EXPECT_EQ(cli("--no export-tenants").exitCode, 1);
    EXPECT_FALSE(fileExists(folder / "OrvantaExport.csv"));
    CliRun run = cli("--yes export-tenants");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("[Hestora Orvanta Export] Export File Created\n\nFile Name: OrvantaExport.csv"),
              std::string::npos)
        << run.output;
    EXPECT_TRUE(fileExists(folder / "OrvantaExport.csv"));
}

TEST_F(EnrolCliTest, WrongUsageIsNamed) {
    struct Case {
        const char* args;
        const char* problem;
    } cases[] = {
        {"enrol", "enrol: name the list: tenants, owners or vendors"},
        {"enrol pets 1=Y", "enrol: unknown list 'pets' (tenants, owners or vendors)"},
        {"enrol tenants", "enrol: missing argument"},
        {"enrol tenants T101=Y", "enrol: 'T101=Y' is no ID=FLAG pair (such as 101=Y)"},
        {"enrol tenants --all X", "enrol: --all takes Y or N"},
        {"list owners --sort Bogus", "list: the owners list sorts by 'Owner Name', 'Orvanta'"},
        {"export-tenants now", "export-tenants: unexpected argument 'now'"},
    };
    // Every wrong usage exits 2, and its message is prefixed by the program's name,
    // "tallyport-cli: ".
    for (const Case& c : cases) {
        CliRun run = cli(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args << ": " << run.output;
        EXPECT_NE(run.output.find(std::string("tallyport-cli: ") + c.problem), std::string::npos)
            << c.args << ": " << run.output;
    }
}

}  // namespace
}  // namespace tp
