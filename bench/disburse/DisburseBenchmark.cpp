// The second half of a payment run for 5,000 selected checks with three splits each (a unit, an
// owner and a tenant-and-unit split), all accepted by the service: the reply is read and every
// check is posted in a transaction of its own. Each run starts from a fresh copy of the generated
// database (copying it is not timed). Each commit waits until the disk has it, so the time depends
// on the disk: run it with TMPDIR on a disk and on a memory file system to tell the work from the
// flushes. Also timed: reading the disbursement list of those checks against 1,000 enrolled owners.
#include "CheckList.h"
#include "DbTransaction.h"
#include "ExchangeFiles.h"
#include "Globals.h"
#include "HostDatabase.h"
#include "PaymentRun.h"
#include "ProgramFolder.h"

#include <benchmark/benchmark.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <filesystem>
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

    static void fill(tp::HostDatabase& host) {
        SQLite::Database& db = host.connection();
        tp::DbTransaction transaction(host);
        SQLite::Statement owner(db,
                                "INSERT INTO Owners (OwnerID, OFirstName1, OLastName1, OACH, OCurrBal) "
                                "VALUES (?, 'Owner', ?, 'Y', 0)");
        SQLite::Statement property(db, "INSERT INTO Properties (PropID, POwnerID, PCurrBal) VALUES (?, ?, 0)");
        SQLite::Statement tenant(db, "INSERT INTO Tenants (TenantID, TPropID, TCurrBal) VALUES (?, ?, 0)");
        SQLite::Statement unit(db, "INSERT INTO Units (UTenantID, UCurrBal) VALUES (?, 0)");
        for (int o = 1; o <= Owners; ++o) {
            owner.bind(1, o);
            owner.bind(2, std::to_string(o));
            owner.exec();
            owner.reset();
            property.bind(1, o);
            property.bind(2, o);
            property.exec();
            property.reset();
            tenant.bind(1, o);
            tenant.bind(2, o);
            tenant.exec();
            tenant.reset();
            unit.bind(1, o);
            unit.exec();
            unit.reset();
        }
        SQLite::Statement check(db,
                                "INSERT INTO CheckEntered (CkID, CkNumber, CkPayee, CkAmount, CkDate, CkInvoice, "
                                "CkRemark, CkVendorID, CkType, CkSplit) "
                                "VALUES (?, ?, ?, 300.5, '2026-12-01', 'INV', 'Draw', 0, 'C', 'Y')");
        SQLite::Statement split(db,
                                "INSERT INTO SplitChecks (CkNumber, CkAccountID, CkAmount, CkRemark, CkStatus, "
                                "CkPostTo, CkPostToID, CkType) VALUES (?, 6000, 100.25, 'Split', 'P', ?, ?, 'C')");
        for (int c = 1; c <= Checks; ++c) {
            const int payee = (c - 1) % Owners + 1;
            check.bind(1, c);
            check.bind(2, 10000 + c);
            check.bind(3, "Owner " + std::to_string(payee));
            check.exec();
            check.reset();
            for (const char* code : {"U", "O", "B"}) {
                split.bind(1, c);
                split.bind(2, code);
                split.bind(3, payee);
                split.exec();
                split.reset();
            }
        }
        transaction.commit();
    }

    // A fresh copy of the generated database, opened as the program's; with `writeAheadLog` the
    // engine keeps a write-ahead log and flushes it to the disk only at checkpoints (not what the
    // program does; for comparison: each commit then waits for no disk flush).
    void freshDatabase(bool writeAheadLog = false) {
        g->HostDatabase.reset();
        for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(g->DatabasePath + suffix);
        std::filesystem::copy_file(template_, g->DatabasePath, std::filesystem::copy_options::overwrite_existing);
        g->HostDatabase = tp::HostDatabase::open(g->DatabasePath);
        if (writeAheadLog) g->HostDatabase->connection().exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");
    }

    std::filesystem::path template_;
};

Portfolio& portfolio() {
    static Portfolio shared;
    return shared;
}

void BM_PostReply(benchmark::State& state) {
    Portfolio& p = portfolio();
    for (auto _ : state) {
        state.PauseTiming();
        p.freshDatabase(state.range(0) != 0);
        const std::vector<tp::EnteredCheck> checks = tp::LoadCheckList(p.g->database(), tp::SortOrder::EntryOrder);
        std::string reply;
        for (const tp::EnteredCheck& c : checks) reply += "O" + std::to_string(c.payeeNumber()) + ",B" + c.id + ",0\n";
        tp::writeFileAtomically(p.g->pathOf(p.g->Files.DisbursementFileName), "bill lines\r\n");
        tp::PaymentRun run(*p.g, p.messenger, tp::defaultUploaderFactory());
        state.ResumeTiming();

        run.PostReply(checks, checks.size(), reply, [] {});

        state.PauseTiming();
        SQLite::Statement left(p.g->database().connection(), "SELECT count(*) FROM CheckEntered");
        left.executeStep();
        if (checks.size() != Checks || left.getColumn(0).getInt() != 0)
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

// Argument 0: the program's own settings (every commit waits until the disk has it); 1: with a
// write-ahead log, for comparison.
BENCHMARK(BM_PostReply)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(0)->Arg(1);
BENCHMARK(BM_LoadCheckList)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
