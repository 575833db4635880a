// A posting killed at any point: tallyport-cli posts a review of 1,000 payments with fees and a
// deposit, and is killed (SIGKILL) at points spread over its whole run, then at points spread over
// its write transaction (from the moment the engine's rollback journal appears).
// After every kill the host database passes the engine's integrity check and holds either the
// whole posting or none of it, and a database without it still has its payment file pending.
#include "CredentialStore.h"
#include "DbTransaction.h"
#include "DemoPortfolio.h"
#include "ExchangeFiles.h"
#include "HostDatabase.h"
#include "IdFile.h"
#include "LoginCommand.h"
#include "ServiceLogin.h"

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <thread>

extern char** environ;

namespace tp::test {
namespace {

constexpr int Payments = 1000;
// Kills spread over the whole run, then over the write transaction and a little past it.
constexpr int RunKillPoints = 6;
constexpr int TransactionKillPoints = 10;

struct Counts {
    int transactions = 0, deposits = 0, splits = 0;
    double unitBalances = 0;
    bool operator==(const Counts&) const = default;
};

class PostingCrashTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tallyport-crash-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        folder = root / "program";
        std::filesystem::create_directories(folder);
        {
            auto db = HostDatabase::create(folder / HostDatabase::FileName);
            DbTransaction transaction(*db);
            const std::string numbers = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                                        std::to_string(Payments) + ") ";
            SQLite::Database& c = db->connection();
            c.exec(numbers +
                   "INSERT INTO Owners (OwnerID, OLastName1, OMgmtFee) SELECT i, 'Owner', '8%' FROM n "
                   "WHERE i <= " +
                   std::to_string(Payments / 20 + 1));
            c.exec(numbers + "INSERT INTO Properties (PropID, POwnerID) SELECT i, (i - 1) / 4 + 1 FROM n WHERE i <= " +
                   std::to_string(Payments / 5 + 1));
            c.exec(numbers +
                   "INSERT INTO Tenants (TenantID, TPropID, TLastName1, TCurrBal) SELECT i, (i - 1) / 5 + 1, "
                   "'Lee', 0 FROM n");
            c.exec(numbers + "INSERT INTO Units (UTenantID, UAddress, UCurrBal) SELECT i, 'Apt ' || i, 0 FROM n");
            transaction.commit();
        }
        std::ofstream(folder / IdFileName, std::ios::binary) << demoIdFileText();
        CredentialStore store(root / "config" / "Hestora" / "Hestora.ini");
        storeCredentials({"http://127.0.0.1:1/integration/upload.php", "demo", "secret", false}, store);
        std::string file;
        for (int i = 1; i <= Payments; ++i)
            file += "P" + std::to_string((i - 1) / 5 + 1) + ",U" + std::to_string(i) + ",T" + std::to_string(i) + "," +
                    std::to_string(100 + i % 900) + ".25,12/01/2026," + std::to_string(1000 + i) + ",12/02/2026,ACH," +
                    (i % 10 == 0 ? "Late Fee" : "Rent") + "\n";
        paymentFile = file + "\r\n";
        database = readFileBytes(folder / HostDatabase::FileName);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // The folder as it was before any posting.
    void restore() {
        std::filesystem::remove_all(folder / "archive");
        std::filesystem::remove(folder / "hxdatafl.mdb-journal");
        std::filesystem::remove(folder / "HX_Pelwin_PaymentFile_LastDownload.txt");
        writeFileAtomically(folder / HostDatabase::FileName, database);
        writeFileAtomically(folder / "HX_Pelwin_PaymentFile.txt", paymentFile);
    }

    // tallyport-cli posting the payments, with its output dropped.
    pid_t startPosting() {
        const std::string config = "XDG_CONFIG_HOME=" + (root / "config").string();
        std::vector<std::string> environment{config};
        for (char** e = environ; *e; ++e)
            if (!std::string(*e).starts_with("XDG_CONFIG_HOME=")) environment.emplace_back(*e);
        std::vector<char*> envp;
        for (std::string& e : environment) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string binary = TP_CLI_BINARY, folderOption = "--folder", folderText = folder.string(), post = "post",
                    fees = "--fees", deposit = "--deposit", number = "77";
        char* argv[] = {binary.data(), folderOption.data(), folderText.data(), post.data(),
                        fees.data(),   deposit.data(),      number.data(),     nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        const int failed = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(failed, 0);
        return pid;
    }

    // What the database holds, after checking its integrity.
    Counts counts() {
        SQLite::Database db((folder / HostDatabase::FileName).string(), SQLite::OPEN_READWRITE);
        EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok");
        Counts c;
        c.transactions = db.execAndGet("SELECT count(*) FROM Transactions").getInt();
        c.deposits = db.execAndGet("SELECT count(*) FROM CheckDepPrinted").getInt();
        c.splits = db.execAndGet("SELECT count(*) FROM SplitPrintedChecks").getInt();
        c.unitBalances = db.execAndGet("SELECT total(UCurrBal) FROM Units").getDouble();
        return c;
    }

    std::filesystem::path root, folder;
    std::string database, paymentFile;
};

TEST_F(PostingCrashTest, AKilledPostingLeavesTheWholePostingOrNoneOfIt) {
    using Clock = std::chrono::steady_clock;
    const std::filesystem::path journal = folder / "hxdatafl.mdb-journal";
    restore();
    const Counts none = counts();

    // One posting to its end, timing the whole run and its write transaction (while the engine's
    // rollback journal exists).
    const Clock::time_point started = Clock::now();
    pid_t pid = startPosting();
    std::optional<Clock::time_point> writing, written;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        const bool journalThere = std::filesystem::exists(journal);
        if (journalThere && !writing) writing = Clock::now();
        if (!journalThere && writing && !written) written = Clock::now();
    }
    const Clock::duration run = Clock::now() - started;
    const Clock::duration transaction = writing && written ? *written - *writing : run;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the posting itself failed";
    const Counts whole = counts();
    ASSERT_EQ(whole.deposits, 1);
    ASSERT_EQ(whole.splits, Payments);
    ASSERT_GT(whole.transactions, Payments);  // the payments and their fees

    // Killed at points spread over the whole run, then over its write transaction.
    int killedWithout = 0, killedWith = 0;
    for (int point = 0; point < RunKillPoints + TransactionKillPoints; ++point) {
        SCOPED_TRACE("kill point " + std::to_string(point));
        restore();
        pid = startPosting();
        if (point < RunKillPoints) {
            std::this_thread::sleep_for(run * point / RunKillPoints);
        } else {
            while (!std::filesystem::exists(journal) && ::waitpid(pid, &status, WNOHANG) == 0) {
            }
            // Up to a little past its end, around the commit.
            std::this_thread::sleep_for(transaction * (point - RunKillPoints) * 6 / (5 * TransactionKillPoints));
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        const Counts found = counts();
        if (found == none) {
            ++killedWithout;
            EXPECT_TRUE(fileExists(folder / "HX_Pelwin_PaymentFile.txt")) << "nothing posted, yet not pending";
        } else {
            ++killedWith;
            EXPECT_EQ(found, whole);
        }
    }
    std::cout << "run " << std::chrono::duration_cast<std::chrono::milliseconds>(run).count() << " ms, transaction "
              << std::chrono::duration_cast<std::chrono::milliseconds>(transaction).count() << " ms; killed "
              << killedWithout << " times without the posting, " << killedWith << " times with it\n";
}

}  // namespace
}  // namespace tp::test
