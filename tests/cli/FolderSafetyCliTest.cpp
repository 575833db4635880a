// The program folder shared among several desks, through tallyport-cli: a link planted where the
// lock, the journal, the payment file or the archive folder is expected is refused with a message
// naming it, and its target is neither changed nor read; archived copies keep their source's
// permissions; the viewer's delete keeps a dated copy; a lock file removed under a working run
// lets no second run in, and the run says so; and every command that moves money or payment files
// waits for the folder's payment lock: while another program holds it, it sends nothing, writes
// nothing, says who holds it and exits 1, and once the lock is free the same command goes through.
#include "CliTestFixture.h"
#include "ExchangeFiles.h"
#include "PaymentLock.h"
#include "PostingJournal.h"
#include "SimServer.h"

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include <unistd.h>
#include <future>
#include <map>
#include <thread>

namespace tp {
namespace {

const char* Payment = "P10,U101,T101,1250.00,12/01/2026,0001001,12/02/2026,ACH,Rent";

class FolderSafetyCliTest : public CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        demoLoggedInAt("http://127.0.0.1:1/integration/upload.php");
        pend(Payment);
    }
    std::filesystem::perms permissionsOf(const std::filesystem::path& file) const {
        return std::filesystem::symlink_status(file).permissions() & std::filesystem::perms::all;
    }
};

TEST_F(FolderSafetyCliTest, ALinkWhereAFileOfTheFolderIsExpectedIsRefusedAndItsTargetLeftAlone) {
    struct Case {
        const char* name;
        const char* command;
        bool folder;  // the link points to a folder
    };
    const Case cases[] = {
        {"tallyport-payments.lock", "post", false},
        {"tallyport-journal.db", "post", false},
        {"HX_Pelwin_PaymentFile.txt", "review", false},
        {"HX_Pelwin_PaymentFile.txt", "--yes delete-all", false},
        {"archive", "post", true},
        {"archive", "--yes delete 4", true},
    };
    const std::filesystem::path target = root / "other-office.mdb", elsewhere = root / "elsewhere";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.command);
        std::filesystem::remove_all(folder / "archive");
        std::filesystem::remove_all(elsewhere);
        std::filesystem::create_directories(elsewhere);
        std::filesystem::remove(folder / "tallyport-journal.db");
        pend(Payment);
        std::ofstream(target, std::ios::binary) << "another office's ledger";
        std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        std::filesystem::remove(folder / c.name);
        std::filesystem::create_symlink(c.folder ? elsewhere : target, folder / c.name);

        const CliRun run = cli(c.command);
        EXPECT_NE(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find((folder / c.name).string() +
                                  ": it is a symbolic link, which this program does not follow"),
                  std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find("another office"), std::string::npos) << run.output;
        EXPECT_EQ(readFileBytes(target), "another office's ledger");
        EXPECT_EQ(permissionsOf(target), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
        EXPECT_TRUE(std::filesystem::is_symlink(folder / c.name));
        std::filesystem::remove(folder / c.name);
    }
}

TEST_F(FolderSafetyCliTest, ArchivedCopiesKeepTheirSourcesPermissionsAndTheViewersDeleteKeepsOne) {
    const auto ownerOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    std::filesystem::permissions(folder / "HX_Pelwin_PaymentFile.txt", ownerOnly);
    const CliRun run = cli("--yes delete 4");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(std::filesystem::exists(folder / "HX_Pelwin_PaymentFile.txt"));
    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "archive")) copies.push_back(entry.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(readFileBytes(copies[0]), std::string(Payment) + "\r\n");
    EXPECT_EQ(permissionsOf(copies[0]), ownerOnly);
    EXPECT_NE(run.output.find("[Delete File] File Deleted!\n\nIts dated copy is kept in the archive folder: archive/" +
                              copies[0].filename().string() + "\n"),
              std::string::npos)
        << run.output;
}

TEST_F(FolderSafetyCliTest, WhileAnotherProgramHoldsTheFoldersPaymentsNoCommandSendsOrWritesAnything) {
    struct Case {
        const char* command;
        std::vector<std::string> before;  // commands that make the folder ready for it
        bool pending;                     // a payment file pending review
        const char* mustNotSend;          // what the stand-in's log must not show
    } cases[] = {
        {"upload-all", {}, false, "op="},
        {"download", {}, false, "op="},
        {"--yes delete-all", {}, true, "op="},
        {"post", {}, true, "op="},
        {"--yes undo-posting", {"post"}, false, "op="},
        {"--yes pay 5", {}, false, "op=b"},
    };
    // Every file of the program folder with its bytes.
    auto everyFile = [&] {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                files[std::filesystem::relative(entry.path(), folder).string()] = readFileBytes(entry.path());
        return files;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const std::string state = (root / "sim-state.txt").string();
        std::ofstream(state) << "participant\tO%1\tactivate\n";
        test::SimServer sim({"--state", state});
        demoLoggedInAt(sim.url());
        for (const std::string& step : c.before) {
            pend(std::string(Payment) + "\n");
            ASSERT_EQ(cli(step).exitCode, 0) << step;
        }
        if (c.pending) pend(std::string(Payment) + "\n");
        std::optional<PaymentLock> other = PaymentLock::tryAcquire(folder);
        ASSERT_TRUE(other);
        const std::map<std::string, std::string> before = everyFile();
        const std::string asked = sim.log();

        const CliRun refused = cli(c.command);
        EXPECT_EQ(refused.exitCode, 1) << refused.output;
        // Its last word, after the question it asks first.
        const std::string said = refused.output.substr(refused.output.rfind('[') == std::string::npos
                                                           ? 0
                                                           : refused.output.rfind("\n[", refused.output.size() - 2) + 1);
        EXPECT_TRUE(said.starts_with("[Hestora Orvanta] Another Tallyport is working on the payments in this folder ("))
            << refused.output;
        EXPECT_NE(said.find(", process " + std::to_string(::getpid()) + ", since "), std::string::npos) << said;
        EXPECT_TRUE(said.ends_with("). Please try again when it has finished.\n")) << said;
        EXPECT_EQ(sim.log().substr(asked.size()).find(c.mustNotSend), std::string::npos) << sim.log();
        const std::map<std::string, std::string> after = everyFile();
        for (const auto& [name, bytes] : after) {
            if (name == PostingJournal::FileName && !before.count(name)) {
                // Made as it was opened, it holds no posting.
                SQLite::Database journal((folder / name).string(), SQLite::OPEN_READONLY);
                EXPECT_EQ(journal.execAndGet("SELECT count(*) FROM Batches").getInt(), 0);
                continue;
            }
            EXPECT_TRUE(before.count(name) && before.at(name) == bytes) << name << " written";
        }
        for (const auto& [name, bytes] : before) EXPECT_TRUE(after.count(name)) << name << " removed";

        other.reset();
        const CliRun afterwards = cli(c.command);
        EXPECT_EQ(afterwards.exitCode, 0) << afterwards.output;
    }
}

TEST_F(FolderSafetyCliTest, ALockFileRemovedUnderAWorkingRunLetsNoSecondRunIn) {
    const std::string state = (root / "sim-state.txt").string();
    std::ofstream(state) << "participant\tO%1\tactivate\n";
    test::SimServer sim({"--state", state, "--stall", "b", "--stall-seconds", "3"});
    ASSERT_EQ(cli("login demo secret " + sim.url()).exitCode, 0);

    std::future<CliRun> first = std::async(std::launch::async, [&] { return cli("--yes pay 5"); });
    ASSERT_TRUE(sim.waitForLog("stalling"));
    std::filesystem::remove(folder / PaymentLock::FileName);

    const CliRun second = cli("--yes pay 5");
    EXPECT_NE(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("Another Tallyport is working on the payments in this folder"), std::string::npos)
        << second.output;
    EXPECT_EQ(second.output.find("interrupted"), std::string::npos) << second.output;

    const CliRun run = first.get();
    EXPECT_NE(run.output.find(paymentLockGoneText()), std::string::npos) << run.output;
    // The check went out once.
    const std::string log = sim.stop();
    std::size_t bills = 0;
    for (std::size_t at = 0; (at = log.find(" op=b status=", at)) != std::string::npos; ++at) ++bills;
    EXPECT_EQ(bills, 1u) << log;
}

}  // namespace
}  // namespace tp
