// A posting and an undo killed at any point: tallyport-cli posts a review of 1,000 payments and 100
// returns of them with fees and a deposit (the returns reversing their payments and fees, in a
// register entry of their own), or undoes that posting, and is killed (SIGKILL) at points spread
// over its whole run, then at points spread over its write transaction (from the moment the
// engine's rollback journal appears). Each kill stops the child first and looks where it stands:
// before the write transaction, inside it (the rollback journal there) or past its commit. A phase
// no kill landed in is aimed at again, from the start, the transaction's beginning or its commit, a
// bounded number of times, and the test fails when every kill missed it. After every kill the host
// database and the posting journal each pass the engine's integrity check, and they agree: the host
// holds the whole posting and the journal its batch, not undone, or the host holds none of it and
// the journal no batch (after a posting) or the batch marked undone (after an undo). Where nothing
// is posted the payment file is pending; where the posting stands with its payment file still
// pending (killed between the commit and the archiving, or before an undo's commit), the file is
// the one posted, and posting it again only archives it. A host file in write-ahead-log mode, where
// the two files cannot commit together, is neither posted nor undone, and keeps its mode.
#include "CliChild.h"
#include "CredentialStore.h"
#include "DbTransaction.h"
#include "DemoPortfolio.h"
#include "ExchangeFiles.h"
#include "FileDigest.h"
#include "HostDatabase.h"
#include "IdFile.h"
#include "LoginCommand.h"
#include "PostingJournal.h"
#include "ServiceLogin.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <thread>

namespace tp::test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int Payments = 1000;
// Every tenth payment comes back in the same file.
constexpr int Returns = Payments / 10;
// Kills spread over the whole run, then over the write transaction and a little past it; then at
// most this many more kills for each phase none of them landed in.
constexpr int RunKillPoints = 6;
constexpr int TransactionKillPoints = 10;
constexpr int AimedKills = 12;
// How often the child and its files are looked at: often enough for the kill points, without taking
// a core from the child and from the tests beside it.
constexpr std::chrono::microseconds PollInterval{200};

struct Counts {
    int transactions = 0, deposits = 0, splits = 0;
    double unitBalances = 0;
    bool operator==(const Counts&) const = default;
};

// What the two files hold after a kill.
struct Found {
    Counts host;
    int batches = 0, undone = 0, returns = 0;
    std::string batchSha256;
};

// One run of the command to its end: how long it took, how long until its write transaction began
// and how long that lasted (while the engine's rollback journal of the host database existed).
struct Timing {
    Clock::duration run{}, untilWriting{}, transaction{};
};

// Where a kill landed: before the write transaction, inside it, past its commit, or nowhere (the
// command had ended by itself).
enum class Phase { Before, Writing, Committed, Missed };
// What a kill is aimed at, the file looked at being the host database's rollback journal: a moment
// after the start, after the write transaction began, or the first moment after its commit.
using Aim = HoldAim;
constexpr Aim FromStart = HoldAim::FromStart, FromWriting = HoldAim::FromFileThere, AtCommit = HoldAim::AtFileGone;

const char* nameOf(Phase phase) {
    constexpr const char* names[] = {"before the transaction", "in the transaction", "past the commit", "after the end"};
    return names[static_cast<int>(phase)];
}

class PostingCrashTest : public ::testing::Test {
protected:
    void SetUp() override {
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
        for (int i = 1; i <= Payments; ++i) {
            auto record = [&](const std::string& sign, const std::string& date) {
                return "P" + std::to_string((i - 1) / 5 + 1) + ",U" + std::to_string(i) + ",T" + std::to_string(i) +
                       "," + sign + std::to_string(100 + i % 900) + ".25," + date + "," + std::to_string(1000 + i) +
                       ",12/02/2026,ACH," + (i % 10 == 0 ? "Late Fee" : "Rent") + "\n";
            };
            file += record("", "12/01/2026");
            if (i % 10 == 3) file += record("-", "12/05/2026");
        }
        paymentFile = file + "\r\n";
        database = readFileBytes(folder / HostDatabase::FileName);
        unposted = root / "unposted";
        posted = root / "posted";
        std::filesystem::copy(folder, unposted, std::filesystem::copy_options::recursive);
        writeFileAtomically(unposted / "HX_Pelwin_PaymentFile.txt", paymentFile);
    }

    // The program folder exactly as `saved` holds it (every journal file of the engine gone).
    void restore(const std::filesystem::path& saved) {
        std::filesystem::remove_all(folder);
        std::filesystem::copy(saved, folder, std::filesystem::copy_options::recursive);
    }

    // tallyport-cli with `args` after --folder, its output dropped.
    pid_t start(std::vector<std::string> args) {
        return startCliChild(TP_CLI_BINARY, folder, root / "config", std::move(args));
    }
    static std::vector<std::string> posting() { return {"post", "--fees", "--deposit", "77"}; }
    static std::vector<std::string> undo() { return {"--yes", "undo-posting"}; }

    // Runs the command to its end, timing it; false when it failed.
    bool runTimed(const std::vector<std::string>& args, Timing& timing) {
        const std::filesystem::path journal = folder / "hxdatafl.mdb-journal";
        const Clock::time_point started = Clock::now();
        const pid_t pid = start(args);
        std::optional<Clock::time_point> writing, written;
        int status = 0;
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            const bool journalThere = std::filesystem::exists(journal);
            if (journalThere && !writing) writing = Clock::now();
            if (!journalThere && writing && !written) written = Clock::now();
            std::this_thread::sleep_for(PollInterval);
        }
        timing.run = Clock::now() - started;
        timing.untilWriting = writing ? *writing - started : timing.run / 2;
        timing.transaction = writing && written ? *written - *writing : timing.run;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // Starts the command, aims a kill at it as `aim` says, `delay` after that moment, and kills it
    // there. The child is stopped first and looked at, so that where it was killed is known
    // exactly: Writing when the host database's rollback journal was there, Missed when the
    // command had ended; otherwise Before, to be told from Committed by what the files hold.
    Phase kill(const std::vector<std::string>& args, Aim aim, Clock::duration delay) {
        const std::filesystem::path journal = folder / "hxdatafl.mdb-journal";
        int status = 0;
        const pid_t pid = start(args);
        if (!holdChild(pid, aim, journal, PollInterval, delay, status)) return Phase::Missed;
        const bool writing = std::filesystem::exists(journal);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return writing ? Phase::Writing : Phase::Before;
    }

    // Kill point `point` of the spread ones over `timing`.
    Phase killAt(const std::vector<std::string>& args, const Timing& timing, int point) {
        if (point < RunKillPoints) return kill(args, FromStart, timing.run * point / RunKillPoints);
        // Up to a little past its end, around the commit.
        return kill(args, FromWriting,
                    timing.transaction * (point - RunKillPoints) * 6 / (5 * TransactionKillPoints));
    }

    // The aimed kill number `attempt` at `phase`, with a shorter delay each time.
    Phase killAimedAt(const std::vector<std::string>& args, const Timing& timing, Phase phase, int attempt) {
        switch (phase) {
        case Phase::Before: return kill(args, FromStart, timing.untilWriting / (attempt + 2));
        case Phase::Writing: return kill(args, FromWriting, timing.transaction / (1 << std::min(attempt + 1, 20)));
        default: return kill(args, AtCommit, Clock::duration::zero());
        }
    }

    // What both files hold, after checking the integrity of each (the host opened first).
    Found found() {
        Found f;
        SQLite::Database host((folder / HostDatabase::FileName).string(), SQLite::OPEN_READWRITE);
        EXPECT_EQ(host.execAndGet("PRAGMA integrity_check").getString(), "ok");
        f.host.transactions = host.execAndGet("SELECT count(*) FROM Transactions").getInt();
        f.host.deposits = host.execAndGet("SELECT count(*) FROM CheckDepPrinted").getInt();
        f.host.splits = host.execAndGet("SELECT count(*) FROM SplitPrintedChecks").getInt();
        f.host.unitBalances = host.execAndGet("SELECT total(UCurrBal) FROM Units").getDouble();
        const std::filesystem::path journalFile = folder / PostingJournal::FileName;
        if (!std::filesystem::exists(journalFile)) return f;
        SQLite::Database journal(journalFile.string(), SQLite::OPEN_READWRITE);
        EXPECT_EQ(journal.execAndGet("PRAGMA integrity_check").getString(), "ok");
        if (journal.execAndGet("PRAGMA user_version").getInt() == 0) return f;  // killed while it was made
        f.batches = journal.execAndGet("SELECT count(*) FROM Batches").getInt();
        f.undone = journal.execAndGet("SELECT count(*) FROM Batches WHERE UndoneAt IS NOT NULL").getInt();
        f.returns = journal.execAndGet("SELECT count(*) FROM Returns WHERE ReturnedRecord IS NOT NULL").getInt();
        if (f.batches > 0)
            f.batchSha256 =
                journal.execAndGet("SELECT PaymentFileSha256 FROM Batches ORDER BY BatchID DESC LIMIT 1").getString();
        return f;
    }

    bool pending() const { return fileExists(folder / "HX_Pelwin_PaymentFile.txt"); }

    // With the posting in place, a payment file still pending is the one posted; posting it again
    // (tried the first two times) archives it and posts nothing.
    void expectAPendingFileToBeThePostedOne(const Found& f, const Counts& whole) {
        if (!pending()) return;
        EXPECT_EQ(fileSha256(folder / "HX_Pelwin_PaymentFile.txt"), f.batchSha256);
        if (++postedAndPending > 2) return;
        Timing ignored;
        EXPECT_TRUE(runTimed(posting(), ignored));
        EXPECT_FALSE(pending());
        EXPECT_EQ(found().host, whole);
    }

    TemporaryFolder temporary{"tallyport-crash"};
    std::filesystem::path root = temporary.path(), folder = root / "program", unposted, posted;
    std::string database, paymentFile;
    int postedAndPending = 0;
};

TEST_F(PostingCrashTest, AKilledPostingOrUndoLeavesTheLedgersAndTheJournalAgreeing) {
    restore(unposted);
    const Counts none = found().host;

    // The posting to its end, and the undo of it.
    Timing postingTime, undoTime;
    ASSERT_TRUE(runTimed(posting(), postingTime)) << "the posting itself failed";
    const Found whole = found();
    ASSERT_EQ(whole.host.deposits, 2);  // the deposit and the returns' entry
    ASSERT_EQ(whole.host.splits, Payments + Returns);
    ASSERT_GT(whole.host.transactions, Payments + Returns);  // the payments, returns and their fees
    ASSERT_EQ(whole.batches, 1);
    ASSERT_EQ(whole.returns, Returns);
    std::filesystem::copy(folder, posted, std::filesystem::copy_options::recursive);
    ASSERT_TRUE(runTimed(undo(), undoTime)) << "the undo itself failed";
    ASSERT_EQ(found().host, none);
    ASSERT_EQ(readFileBytes(folder / "HX_Pelwin_PaymentFile.txt"), paymentFile);

    // The posting killed at every point, then aimed at each phase no kill landed in.
    std::map<Phase, int> postingKills;
    auto killThePosting = [&](const std::function<Phase()>& killed) {
        restore(unposted);
        Phase phase = killed();
        const Found f = found();
        if (f.host == none) {
            EXPECT_EQ(f.batches, 0);
            EXPECT_TRUE(pending()) << "nothing posted, yet not pending";
        } else {
            if (phase == Phase::Before) phase = Phase::Committed;
            EXPECT_EQ(f.host, whole.host);
            EXPECT_EQ(f.batches, 1);
            EXPECT_EQ(f.returns, Returns);
            EXPECT_EQ(f.undone, 0);
            expectAPendingFileToBeThePostedOne(f, whole.host);
        }
        ++postingKills[phase];
    };
    for (int point = 0; point < RunKillPoints + TransactionKillPoints; ++point) {
        SCOPED_TRACE("posting killed at point " + std::to_string(point));
        killThePosting([&] { return killAt(posting(), postingTime, point); });
    }
    for (Phase phase : {Phase::Before, Phase::Writing, Phase::Committed}) {
        for (int attempt = 0; attempt < AimedKills && postingKills[phase] == 0; ++attempt) {
            SCOPED_TRACE(std::string("posting killed aiming ") + nameOf(phase));
            killThePosting([&] { return killAimedAt(posting(), postingTime, phase, attempt); });
        }
        EXPECT_GT(postingKills[phase], 0) << "no kill of the posting landed " << nameOf(phase);
    }

    // The undo likewise; past its commit it only reports, so no kill is aimed there.
    std::map<Phase, int> undoKills;
    auto killTheUndo = [&](const std::function<Phase()>& killed) {
        restore(posted);
        Phase phase = killed();
        const Found f = found();
        EXPECT_EQ(f.batches, 1);
        if (f.host == none) {
            if (phase == Phase::Before) phase = Phase::Committed;
            EXPECT_EQ(f.undone, 1);
            ASSERT_TRUE(pending()) << "undone, yet its payment file not pending";
            EXPECT_EQ(readFileBytes(folder / "HX_Pelwin_PaymentFile.txt"), paymentFile);
        } else {
            EXPECT_EQ(f.host, whole.host);
            EXPECT_EQ(f.undone, 0);
            expectAPendingFileToBeThePostedOne(f, whole.host);
        }
        ++undoKills[phase];
    };
    for (int point = 0; point < RunKillPoints + TransactionKillPoints; ++point) {
        SCOPED_TRACE("undo killed at point " + std::to_string(point));
        killTheUndo([&] { return killAt(undo(), undoTime, point); });
    }
    for (Phase phase : {Phase::Before, Phase::Writing}) {
        for (int attempt = 0; attempt < AimedKills && undoKills[phase] == 0; ++attempt) {
            SCOPED_TRACE(std::string("undo killed aiming ") + nameOf(phase));
            killTheUndo([&] { return killAimedAt(undo(), undoTime, phase, attempt); });
        }
        EXPECT_GT(undoKills[phase], 0) << "no kill of the undo landed " << nameOf(phase);
    }

    auto ms = [](Clock::duration d) { return std::chrono::duration_cast<std::chrono::milliseconds>(d).count(); };
    auto landed = [](std::map<Phase, int>& kills) {
        std::string text;
        for (Phase phase : {Phase::Before, Phase::Writing, Phase::Committed, Phase::Missed})
            text += std::string(text.empty() ? "" : ", ") + std::to_string(kills[phase]) + " " + nameOf(phase);
        return text;
    };
    std::cout << "posting: run " << ms(postingTime.run) << " ms, transaction " << ms(postingTime.transaction)
              << " ms; kills landed " << landed(postingKills) << "\n"
              << "undo: run " << ms(undoTime.run) << " ms, transaction " << ms(undoTime.transaction)
              << " ms; kills landed " << landed(undoKills) << "\n"
              << postedAndPending << " times the posting stood with its payment file pending\n";
}

TEST_F(PostingCrashTest, AHostFileInWriteAheadLogModeIsNeitherPostedNorUndoneAndKeepsItsMode) {
    // In that mode the two files would commit one after the other: a kill between them would leave
    // the ledgers posted, the journal empty and the file pending, to be posted twice.
    auto toWal = [&] {
        SQLite::Database host((folder / HostDatabase::FileName).string(), SQLite::OPEN_READWRITE);
        ASSERT_EQ(host.execAndGet("PRAGMA journal_mode = WAL").getString(), "wal");
    };
    auto mode = [&] {
        SQLite::Database host((folder / HostDatabase::FileName).string(), SQLite::OPEN_READONLY);
        return host.execAndGet("PRAGMA journal_mode").getString();
    };
    restore(unposted);
    const Counts none = found().host;
    toWal();
    Timing timing;
    EXPECT_FALSE(runTimed(posting(), timing));
    Found f = found();
    EXPECT_EQ(f.host, none);
    EXPECT_EQ(f.batches, 0);
    EXPECT_TRUE(pending());
    EXPECT_EQ(mode(), "wal");

    // A posting made while the file kept a rollback journal is not undone once it is switched.
    restore(unposted);
    ASSERT_TRUE(runTimed(posting(), timing));
    const Found whole = found();
    toWal();
    EXPECT_FALSE(runTimed(undo(), timing));
    f = found();
    EXPECT_EQ(f.host, whole.host);
    EXPECT_EQ(f.batches, 1);
    EXPECT_EQ(f.undone, 0);
    EXPECT_FALSE(pending());
    EXPECT_EQ(mode(), "wal");
}

}  // namespace
}  // namespace tp::test
