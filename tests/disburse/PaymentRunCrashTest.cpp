// A payment run killed or cancelled at any point: tallyport-cli pays 1,000 checks against the
// service stand-in and is killed (SIGKILL), or interrupted as Ctrl-C does (SIGINT, pressed again
// 300 ms later to abandon a bill in flight), at points spread over its whole run (the exchange, the
// keeping of the reply, the posting), then at points spread over its posting transaction (from the
// moment the engine's rollback journal of the host database appears) and a little past its commit.
// Outside the exchange Ctrl-C ends the program as a kill does. Each stop comes while the child is
// held (SIGSTOP), so that where it landed is known: in the exchange (a run on record as sent, or a
// Ctrl-C the exchange caught), in the posting transaction (the rollback journal there), or past its
// commit (the run on record as posted). A phase no stop landed in is aimed at again (the exchange
// from the moment its bill lines are written, the posting from its transaction) a bounded
// number of times, and the test fails when every stop missed it. After each stop, the next command
// that touches payments (checks) finishes what can be finished: then both files pass the engine's
// integrity check, every check the stand-in accepted is posted exactly once or, when the run was
// stopped before its answers were kept, held on record as possibly paid and still entered; no bill
// was sent twice; every check the stand-in did not accept is still entered and unposted; and a run
// that ended by itself with a check left unpaid exited 1. A run with --yes then pays every check
// left, answering Yes to the question about the held ones: every check is posted exactly once, and
// only held checks were sent twice.
#include "CliChild.h"
#include "CredentialStore.h"
#include "DbTransaction.h"
#include "DemoPortfolio.h"
#include "ExchangeFiles.h"
#include "HostDatabase.h"
#include "IdFile.h"
#include "LoginCommand.h"
#include "PostingJournal.h"
#include "ServiceLogin.h"
#include "SimServer.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

namespace tp::test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int Checks = 1000;
constexpr int Owners = 100;
constexpr int RunKillPoints = 8;
constexpr int TransactionKillPoints = 8;
// At most this many more stops for each phase none of the spread ones landed in.
constexpr int AimedStops = 8;
// How often the child and its files are looked at: often enough for the kill points, without taking
// a core from the child and from the tests beside it.
constexpr std::chrono::microseconds PollInterval{200};

// What the stand-in remembers: the bills it accepted, and those sent again after that.
struct ServiceBills {
    std::set<int> accepted, repeated;
};

// Where a stop landed: before the run was on record, in the exchange, after its answers were kept,
// in the posting transaction, past its commit, or nowhere (the run had ended by itself).
enum class Phase { BeforeTheRun, Exchange, Answered, Writing, Committed, Missed };
// What a stop is aimed at, the file looked at being the host database's rollback journal: a moment
// after the start, after the posting transaction began, or the first moment after its commit.
using Aim = HoldAim;
constexpr Aim FromStart = HoldAim::FromStart, FromWriting = HoldAim::FromFileThere, AtCommit = HoldAim::AtFileGone;

const char* nameOf(Phase phase) {
    constexpr const char* names[] = {"before the run was on record", "in the exchange", "after the answers were kept",
                                     "in the posting transaction",   "past the commit", "after the end"};
    return names[static_cast<int>(phase)];
}

// What the program folder holds: how often each check was posted (by its invoice), which checks
// are still entered, and which are held on record as possibly paid.
struct FolderState {
    std::map<int, int> posted;
    std::set<int> entered, held;
};

class PaymentRunCrashTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder);
        {
            auto db = HostDatabase::create(folder / HostDatabase::FileName);
            DbTransaction transaction(*db);
            const std::string numbers = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                                        std::to_string(Checks) + ") ";
            const std::string owner = "((i - 1) % " + std::to_string(Owners) + " + 1)";
            SQLite::Database& c = db->connection();
            c.exec(numbers +
                   "INSERT INTO Owners (OwnerID, OFirstName1, OLastName1, OACH, OCurrBal) SELECT i, 'Owner', i, 'Y', "
                   "0 FROM n WHERE i <= " +
                   std::to_string(Owners));
            c.exec(numbers +
                   "INSERT INTO CheckEntered (CkID, CkNumber, CkPayee, CkAmount, CkDate, CkInvoice, CkRemark, "
                   "CkVendorID, CkType, CkSplit) SELECT i, 10000 + i, 'Owner ' || " +
                   owner + ", 10 + i % 90 + 0.25, '2026-12-01', 'INV' || i, 'Draw', 0, 'C', 'Y' FROM n");
            c.exec(numbers +
                   "INSERT INTO SplitChecks (CkNumber, CkAccountID, CkAmount, CkRemark, CkStatus, CkPostTo, "
                   "CkPostToID, CkType) SELECT i, 6000, 10 + i % 90 + 0.25, 'Draw', 'P', 'O', " +
                   owner + ", 'C' FROM n");
            transaction.commit();
        }
        std::ofstream(folder / IdFileName, std::ios::binary) << demoIdFileText();
        unpaid = root / "unpaid";
        std::filesystem::copy(folder, unpaid, std::filesystem::copy_options::recursive);
        for (int i = 1; i <= Checks; ++i) allChecks.push_back(std::to_string(i));
    }

    // A fresh stand-in knowing every owner as enrolled, and the login stored for it.
    void freshStandIn() {
        sim.reset();
        simState = root / "sim-state.txt";
        std::ofstream state(simState);
        for (int o = 1; o <= Owners; ++o) state << "participant\tO" << o << "\tactivate\n";
        state.close();
        sim = std::make_unique<SimServer>(std::vector<std::string>{"--state", simState.string()});
        CredentialStore store(root / "config" / "Hestora" / "Hestora.ini");
        storeCredentials({sim->url(), "demo", "secret", false}, store);
    }

    void restore(const std::filesystem::path& saved) {
        std::filesystem::remove_all(folder);
        std::filesystem::copy(saved, folder, std::filesystem::copy_options::recursive);
    }

    // tallyport-cli with `args` after --folder, its output dropped.
    pid_t start(std::vector<std::string> args) {
        return startCliChild(TP_CLI_BINARY, folder, root / "config", std::move(args));
    }
    std::vector<std::string> pay(const std::vector<std::string>& checks, const char* answer = "--no") {
        std::vector<std::string> args{answer, "pay"};
        args.insert(args.end(), checks.begin(), checks.end());
        return args;
    }
    int runToEnd(const std::vector<std::string>& args) {
        int status = 0;
        ::waitpid(start(args), &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Runs the payment of every check to its end; how long it took, how long its exchange lasted
    // (from its bill lines written to its reply kept) and how long its posting transaction lasted
    // (while the host database's rollback journal existed).
    void timeTheRun() {
        const std::filesystem::path journal = folder / "hxdatafl.mdb-journal";
        const Clock::time_point started = Clock::now();
        const pid_t pid = start(pay(allChecks));
        std::optional<Clock::time_point> writing, written, billed, answered;
        int status = 0;
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (!billed && std::filesystem::exists(bills())) billed = Clock::now();
            if (!answered && std::filesystem::exists(folder / "HX_Pelwin_Distribution_Response.txt"))
                answered = Clock::now();
            const bool there = std::filesystem::exists(journal);
            if (there && !writing) writing = Clock::now();
            if (!there && writing && !written) written = Clock::now();
            std::this_thread::sleep_for(PollInterval);
        }
        runTime = Clock::now() - started;
        untilWriting = writing ? *writing - started : runTime / 2;
        exchangeTime = billed && answered ? *answered - *billed : runTime / 10;
        transactionTime = writing && written ? *written - *writing : runTime / 10;
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the payment run itself failed";
    }

    enum class Stop { Kill, CtrlC };
    // Pays every check and stops the run as `how` says, aimed as `aim` says and `delay` after that
    // moment; where the stop landed, and the run's exit code (-1 when a signal ended it). The child
    // is held first (SIGSTOP) and looked at, then stopped: a Ctrl-C is then pressed again 300 ms
    // later to abandon a bill in flight, unless it ended the run at once.
    std::pair<Phase, int> stop(Stop how, Aim aim, Clock::duration delay) { return stop(how, aim, delay, {}); }
    // The same, aimed at `file` instead of the rollback journal.
    std::pair<Phase, int> stop(Stop how, Aim aim, Clock::duration delay, std::filesystem::path file) {
        const std::filesystem::path journal = folder / "hxdatafl.mdb-journal";
        int status = 0;
        const pid_t pid = start(pay(allChecks));
        auto running = [&] { return ::waitpid(pid, &status, WNOHANG) == 0; };
        if (!holdChild(pid, aim, file.empty() ? journal : file, PollInterval, delay, status))
            return {Phase::Missed, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
        const bool writing = std::filesystem::exists(journal);
        bool caught = false;
        if (how == Stop::Kill) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        } else {
            ::kill(pid, SIGINT);
            ::kill(pid, SIGCONT);
            // Outside the exchange the Ctrl-C ends the program at once; one the exchange caught
            // leaves it running, or ending by itself.
            for (int i = 0; i < 300 && running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            caught = !(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT);
            if (::waitpid(pid, &status, WNOHANG) == 0) {
                caught = true;
                ::kill(pid, SIGINT);
                ::waitpid(pid, &status, 0);
            }
        }
        const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (writing) return {Phase::Writing, exitCode};
        if (caught) return {Phase::Exchange, exitCode};
        const std::string state = latestRunState();
        if (state.empty()) return {Phase::BeforeTheRun, exitCode};
        if (state == "sent") return {Phase::Exchange, exitCode};
        if (state == "answered") return {Phase::Answered, exitCode};
        return {Phase::Committed, exitCode};
    }

    // Stop point `point` of the spread ones.
    std::pair<Phase, int> stopAt(int point, Stop how) {
        if (point < RunKillPoints) return stop(how, FromStart, runTime * point / RunKillPoints);
        return stop(how, FromWriting,
                    transactionTime * (point - RunKillPoints) * 6 / (5 * TransactionKillPoints));
    }

    // The aimed stop number `attempt` at `phase`, at other moments each time.
    std::pair<Phase, int> stopAimedAt(Stop how, Phase phase, int attempt) {
        switch (phase) {
        case Phase::Exchange:
            // Spread over the exchange, from its bill lines written.
            return stop(how, HoldAim::FromFileThere, exchangeTime * (2 * attempt + 1) / (2 * AimedStops), bills());
        case Phase::Writing: return stop(how, FromWriting, transactionTime / (1 << std::min(attempt + 1, 20)));
        default: return stop(how, AtCommit, Clock::duration::zero());
        }
    }

    // The state of the latest payment run on record ("" when there is none).
    std::string latestRunState() const {
        const std::filesystem::path journalFile = folder / PostingJournal::FileName;
        if (!std::filesystem::exists(journalFile)) return "";
        SQLite::Database journal(journalFile.string(), SQLite::OPEN_READWRITE);
        if (journal.execAndGet("PRAGMA user_version").getInt() == 0) return "";
        SQLite::Statement state(journal, "SELECT State FROM PaymentRuns ORDER BY RunID DESC LIMIT 1");
        return state.executeStep() ? state.getColumn(0).getString() : "";
    }

    ServiceBills serviceBills() const {
        ServiceBills bills;
        std::ifstream in(simState);
        std::string kind, key;
        for (std::string line; std::getline(in, line);) {
            std::istringstream fields(line);
            std::getline(fields, kind, '\t');
            std::getline(fields, key, '\t');
            if (kind == "bill") bills.accepted.insert(std::stoi(key.substr(1)));
            if (kind == "repeat") bills.repeated.insert(std::stoi(key.substr(1)));
        }
        return bills;
    }

    FolderState folderState() const {
        FolderState s;
        SQLite::Database host((folder / HostDatabase::FileName).string(), SQLite::OPEN_READWRITE);
        EXPECT_EQ(host.execAndGet("PRAGMA integrity_check").getString(), "ok");
        SQLite::Statement posted(host, "SELECT CkInvoice FROM CheckDepPrinted");
        while (posted.executeStep()) ++s.posted[std::stoi(posted.getColumn(0).getString().substr(3))];
        SQLite::Statement entered(host, "SELECT CkID FROM CheckEntered");
        while (entered.executeStep()) s.entered.insert(entered.getColumn(0).getInt());
        const std::filesystem::path journalFile = folder / PostingJournal::FileName;
        if (!std::filesystem::exists(journalFile)) return s;
        SQLite::Database journal(journalFile.string(), SQLite::OPEN_READWRITE);
        EXPECT_EQ(journal.execAndGet("PRAGMA integrity_check").getString(), "ok");
        if (journal.execAndGet("PRAGMA user_version").getInt() == 0) return s;
        SQLite::Statement held(journal,
                               "SELECT CheckID FROM RunChecks WHERE Outcome = 'uncertain' AND ReleasedAt IS NULL");
        while (held.executeStep()) s.held.insert(std::stoi(held.getColumn(0).getString()));
        return s;
    }

    std::vector<std::string> stillEntered(const FolderState& s) const {
        std::vector<std::string> ids;
        for (int id : s.entered) ids.push_back(std::to_string(id));
        return ids;
    }

    void stopEverywhere(Stop how);

    TemporaryFolder temporary{"tallyport-pay-crash"};
    std::filesystem::path root = temporary.path(), folder = root / "program", unpaid, simState;
    std::unique_ptr<SimServer> sim;
    std::vector<std::string> allChecks;
    std::filesystem::path bills() const { return folder / "HX_Pelwin_DisbursementPayment.txt"; }

    Clock::duration runTime{}, untilWriting{}, exchangeTime{}, transactionTime{};
};

// Stops the run at every point as `how` says, and checks what the folder and the service hold after
// the next command, and after paying what is left.
void PaymentRunCrashTest::stopEverywhere(Stop how) {
    restore(unpaid);
    freshStandIn();
    ASSERT_NO_FATAL_FAILURE(timeTheRun());
    ASSERT_EQ(folderState().posted.size(), static_cast<std::size_t>(Checks));

    std::map<Phase, int> landed;
    int heldTotal = 0;
    auto stopAndCheck = [&](const std::function<std::pair<Phase, int>()>& stopRun) {
        restore(unpaid);
        freshStandIn();
        const auto [phase, exitCode] = stopRun();
        ++landed[phase];
        runToEnd({"checks"});  // finishes what the stopped run left

        const ServiceBills service = serviceBills();
        const FolderState after = folderState();
        EXPECT_TRUE(service.repeated.empty());
        bool anyLeft = false;
        for (int id = 1; id <= Checks; ++id) {
            const int posted = after.posted.count(id) ? after.posted.at(id) : 0;
            if (service.accepted.count(id) && !after.held.count(id)) {
                EXPECT_EQ(posted, 1) << "check " << id;
                EXPECT_FALSE(after.entered.count(id)) << "check " << id;
            } else {
                // Not accepted, or held as possibly paid: unposted and still entered.
                EXPECT_EQ(posted, 0) << "check " << id;
                EXPECT_TRUE(after.entered.count(id)) << "check " << id;
                anyLeft = true;
            }
        }
        // A run that ended by itself with checks left unpaid says so.
        if (exitCode >= 0 && anyLeft) {
            EXPECT_EQ(exitCode, 1);
        }
        heldTotal += static_cast<int>(after.held.size());

        // Paying what is left, confirming the held checks, pays every check exactly once.
        const std::vector<std::string> left = stillEntered(after);
        if (!left.empty()) {
            EXPECT_EQ(runToEnd(pay(left, "--yes")), 0);
        }
        const ServiceBills finally = serviceBills();
        const FolderState paid = folderState();
        EXPECT_EQ(finally.accepted.size(), static_cast<std::size_t>(Checks));
        for (int id = 1; id <= Checks; ++id) EXPECT_EQ(paid.posted.count(id) ? paid.posted.at(id) : 0, 1) << id;
        EXPECT_TRUE(paid.entered.empty());
        for (int id : finally.repeated) EXPECT_TRUE(after.held.count(id)) << "check " << id << " sent twice";
    };
    const std::string stopped = how == Stop::Kill ? "killed" : "cancelled";
    for (int point = 0; point < RunKillPoints + TransactionKillPoints; ++point) {
        SCOPED_TRACE("payment run " + stopped + " at point " + std::to_string(point));
        stopAndCheck([&] { return stopAt(point, how); });
    }
    for (Phase phase : {Phase::Exchange, Phase::Writing, Phase::Committed}) {
        for (int attempt = 0; attempt < AimedStops && landed[phase] == 0; ++attempt) {
            SCOPED_TRACE("payment run " + stopped + " aiming " + nameOf(phase));
            stopAndCheck([&] { return stopAimedAt(how, phase, attempt); });
        }
        EXPECT_GT(landed[phase], 0) << "no stop of the payment run landed " << nameOf(phase);
    }

    auto ms = [](Clock::duration d) { return std::chrono::duration_cast<std::chrono::milliseconds>(d).count(); };
    std::cout << "payment run: " << ms(runTime) << " ms, posting transaction " << ms(transactionTime) << " ms; "
              << stopped << ":";
    for (const auto& [phase, count] : landed) std::cout << " " << count << " " << nameOf(phase) << ";";
    std::cout << " " << heldTotal << " checks held in all\n";
}

TEST_F(PaymentRunCrashTest, AKilledRunPaysEveryAcceptedCheckOnceAndForgetsNone) { stopEverywhere(Stop::Kill); }

TEST_F(PaymentRunCrashTest, ARunCancelledWithCtrlCPaysEveryAcceptedCheckOnceAndForgetsNone) {
    stopEverywhere(Stop::CtrlC);
}

}  // namespace
}  // namespace tp::test
