// The second half of a payment run for 5,000 selected checks with three splits each (a unit, an
// owner and a tenant-and-unit split), all accepted by the service: the reply is read and every
// check is posted in a transaction of its own. Each run starts from a fresh copy of the generated
// database (copying it is not timed). Also timed: reading the disbursement list of those checks
// against 1,000 enrolled owners.
#include "CheckList.h"
#include "DbTransaction.h"
#include "ExchangeFiles.h"
#include "Globals.h"
#include "HostDatabase.h"
#include "Messenger.h"
#include "PaymentRun.h"

#include <benchmark/benchmark.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int Owners = 1000;
constexpr int Checks = 5000;

class SilentMessenger : public tp::Messenger {
public:
    void showMessage(const tp::Message&) override {}
    tp::Answer ask(const std::string&, const std::string&, tp::MessageIcon) override { return tp::Answer::Yes; }
    void setBusy(bool) override {}
};

// A program folder with the generated database kept as a template.
struct Portfolio {
    Portfolio() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tallyport-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        g = std::make_unique<tp::Globals>(folder);
        g->Login.ServiceURL = "http://127.0.0.1:1/integration/upload.php";
        g->Login.ServiceUser = "demo";
        g->Login.ServicePassword = "secret";
        tp::DeriveExchangeFileNames(g->Files);
        template_ = folder / "template.mdb";
        auto db = tp::HostDatabase::create(template_);
        fill(*db);
    }
    ~Portfolio() {
        g.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    static void fill(tp::HostDatabase& host) {
        SQLite::Database& db = host.connection();
        tp::DbTransaction transaction(host);
        SQLite::Statement owner(db, "INSERT INTO Owners (OwnerID, OFirstName1, OLastName1, OACH, OCurrBal) "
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
        SQLite::Statement check(db, "INSERT INTO CheckEntered (CkID, CkNumber, CkPayee, CkAmount, CkDate, CkInvoice, "
                                    "CkRemark, CkVendorID, CkType, CkSplit) "
                                    "VALUES (?, ?, ?, 300.5, '2026-12-01', 'INV', 'Draw', 0, 'C', 'Y')");
        SQLite::Statement split(db, "INSERT INTO SplitChecks (CkNumber, CkAccountID, CkAmount, CkRemark, CkStatus, "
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

    // A fresh copy of the generated database, opened as the program's.
    void freshDatabase() {
        g->HostDatabase.reset();
        std::filesystem::copy_file(template_, g->DatabasePath, std::filesystem::copy_options::overwrite_existing);
        g->HostDatabase = tp::HostDatabase::open(g->DatabasePath);
    }

    std::filesystem::path folder;
    std::filesystem::path template_;
    std::unique_ptr<tp::Globals> g;
};

Portfolio& portfolio() {
    static Portfolio shared;
    return shared;
}

void BM_PostReply(benchmark::State& state) {
    Portfolio& p = portfolio();
    SilentMessenger messenger;
    for (auto _ : state) {
        state.PauseTiming();
        p.freshDatabase();
        const std::vector<tp::EnteredCheck> checks = tp::LoadCheckList(p.g->database(), tp::SortOrder::EntryOrder);
        std::string reply;
        for (const tp::EnteredCheck& c : checks) reply += "O" + std::to_string(c.payeeNumber()) + ",B" + c.id + ",0\n";
        tp::writeFileAtomically(p.g->pathOf(p.g->Files.DisbursementFileName), "bill lines\r\n");
        tp::PaymentRun run(*p.g, messenger, tp::defaultUploaderFactory());
        state.ResumeTiming();

        run.PostReply(checks, checks.size(), reply, [] {});

        state.PauseTiming();
        SQLite::Statement left(p.g->database().connection(), "SELECT count(*) FROM CheckEntered");
        left.executeStep();
        if (checks.size() != Checks || left.getColumn(0).getInt() != 0) state.SkipWithError("not every check was posted");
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

BENCHMARK(BM_PostReply)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadCheckList)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
