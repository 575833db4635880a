// The second half of a payment run for 5,000 selected checks with three splits each (a unit, an
// owner and a tenant-and-unit split), all accepted by the service: the run recorded in the journal,
// the reply kept and read, and every check posted in one transaction with a savepoint each, which
// also marks the run posted. Each run starts from a fresh copy of the generated database (copying
// it is not timed). A commit waits until the disk has it, so the time depends on the disk: the run
// is timed with the program folder on the disk TMPDIR names (argument 0) and on a memory file
// system, /dev/shm (argument 1), to tell the work from the flushes. Also timed: reading the
// disbursement list of those checks against 1,000 enrolled owners.
#include "AnsweredRunPosting.h"
#include "Archive.h"
#include "CheckList.h"
#include "DbTransaction.h"
#include "ExchangeFiles.h"
#include "Globals.h"
#include "HostDatabase.h"
#include "PaymentRun.h"
#include "PostingJournal.h"
#include "ProgramFolder.h"

#include <benchmark/benchmark.h>

#include <SQLiteCpp/Database.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int Owners = 1000;
constexpr int Checks = 5000;

// A program folder (from the tests' support) with the generated database kept as a template.
struct Portfolio : tp::test::ProgramFolder {
    Portfolio() {
        logIn();
        fill(*g->HostDatabase);
        g->HostDatabase.reset();
        template_ = folder / "template.mdb";
        std::filesystem::rename(g->DatabasePath, template_);
    }

    // The rows are generated in the database itself: owner, property, tenant and unit o (o = 1 to
    // Owners), and check c (c = 1 to Checks) to owner (c - 1) % Owners + 1 with its three splits.
    static void fill(tp::HostDatabase& host) {
        const std::string numbers =
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(Checks) + ") ";
        const std::string eachOwner = " FROM n WHERE i <= " + std::to_string(Owners);
        const std::string payee = "((i - 1) % " + std::to_string(Owners) + " + 1)";
        tp::DbTransaction transaction(host);
        host.execute(numbers +
                     "INSERT INTO Owners (OwnerID, OFirstName1, OLastName1, OACH, OCurrBal) "
                     "SELECT i, 'Owner', i, 'Y', 0" +
                     eachOwner);
        host.execute(numbers + "INSERT INTO Properties (PropID, POwnerID, PCurrBal) SELECT i, i, 0" + eachOwner);
        host.execute(numbers + "INSERT INTO Tenants (TenantID, TPropID, TCurrBal) SELECT i, i, 0" + eachOwner);
        host.execute(numbers + "INSERT INTO Units (UTenantID, UCurrBal) SELECT i, 0" + eachOwner);
        host.execute(numbers +
                     "INSERT INTO CheckEntered (CkID, CkNumber, CkPayee, CkAmount, CkDate, CkInvoice, CkRemark, "
                     "CkVendorID, CkType, CkSplit) "
                     "SELECT i, 10000 + i, 'Owner ' || " +
                     payee + ", 300.5, '2026-12-01', 'INV', 'Draw', 0, 'C', 'Y' FROM n");
        host.execute(numbers +
                     "INSERT INTO SplitChecks (CkNumber, CkAccountID, CkAmount, CkRemark, CkStatus, CkPostTo, "
                     "CkPostToID, CkType) "
                     "SELECT i, 6000, 100.25, 'Split', 'P', code, " +
                     payee +
                     ", 'C' FROM n CROSS JOIN (SELECT 1 AS k, 'U' AS code UNION ALL SELECT 2, 'O' UNION ALL "
                     "SELECT 3, 'B') ORDER BY i, k");
        transaction.commit();
    }

    // A fresh copy of the generated database, opened as the program's, and no journal yet: nor
    // the archived copies of the last round's journal, beside which a missing journal is a lost one.
    void freshDatabase() {
        g->HostDatabase.reset();
        std::filesystem::remove(folder / tp::PostingJournal::FileName);
        std::filesystem::remove_all(folder / tp::ArchiveFolderName);
        std::filesystem::copy_file(template_, g->DatabasePath, std::filesystem::copy_options::overwrite_existing);
        g->HostDatabase = tp::HostDatabase::open(g->DatabasePath);
    }

    std::filesystem::path template_;
};

// The portfolio in a program folder under TMPDIR, or with `inMemory` under /dev/shm.
Portfolio& portfolio(bool inMemory = false) {
    static Portfolio onDisk;
    if (!inMemory) return onDisk;
    static const std::unique_ptr<Portfolio> inShm = [] {
        const char* before = std::getenv("TMPDIR");
        const std::string saved = before ? before : "";
        ::setenv("TMPDIR", "/dev/shm", 1);
        auto p = std::make_unique<Portfolio>();
        if (before) ::setenv("TMPDIR", saved.c_str(), 1);
        else ::unsetenv("TMPDIR");
        return p;
    }();
    return *inShm;
}

void BM_PostReply(benchmark::State& state) {
    Portfolio& p = portfolio(state.range(0) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        p.freshDatabase();
        const std::vector<tp::EnteredCheck> checks = tp::LoadCheckList(p.g->database(), tp::SortOrder::EntryOrder);
        std::string reply;
        for (const tp::EnteredCheck& c : checks) reply += "O" + std::to_string(c.payeeNumber()) + ",B" + c.id + ",0\n";
        tp::writeFileAtomically(p.g->pathOf(p.g->Files.DisbursementFileName), "bill lines\r\n");
        tp::PaymentRun run(*p.g, p.messenger, tp::defaultUploaderFactory());
        state.ResumeTiming();

        tp::PaymentRunJournal journal(*p.g);
        const std::int64_t id = journal.recordSent("bills", checks, {});
        run.FinishRun(journal, {id, checks, tp::ExchangeEnd::Completed, checks.size(), reply}, true, [] {}, {});

        state.PauseTiming();
        tp::ResultSet left = p.g->database().query("SELECT count(*) AS Remaining FROM CheckEntered");
        left.next();
        if (checks.size() != Checks || left.integer("Remaining") != 0)
            state.SkipWithError("not every check was posted");
        state.ResumeTiming();
    }
    state.counters["checks"] = Checks;
}

void BM_LoadCheckList(benchmark::State& state) {
    Portfolio& p = portfolio();
    p.freshDatabase();
    std::size_t rows = 0;
    for (auto _ : state) rows = tp::LoadCheckList(p.g->database(), tp::SortOrder::Payee).size();
    state.counters["rows"] = static_cast<double>(rows);
}

// Argument 0: the program folder on the disk TMPDIR names; 1: on the memory file system /dev/shm.
BENCHMARK(BM_PostReply)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(0)->Arg(1);
BENCHMARK(BM_LoadCheckList)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
