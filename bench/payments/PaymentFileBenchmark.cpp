// Loads a payment file of 50,000 records against a generated portfolio of 20,000 occupied units
// (1,000 owners, 4,000 properties, 20,000 tenants and units, made in one transaction by the
// database itself) in a temporary program folder. One record in a hundred names a tenant and unit
// the portfolio does not have, so the look-ups that find nothing are timed too. The goal is under
// one second per load.
#include "BenchProgramFolder.h"
#include "DbTransaction.h"
#include "Globals.h"
#include "HostDatabase.h"
#include "PaymentFile.h"

#include <benchmark/benchmark.h>

#include <SQLiteCpp/Database.h>

#include <string>

namespace {

constexpr int Units = 20000;
constexpr int Records = 50000;

struct Folder : BenchProgramFolder {
    Folder() {
        fillPortfolio();
        writePaymentFile();
    }

    void fillPortfolio() {
        tp::DbTransaction transaction(*g->HostDatabase);
        const std::string numbers = BenchProgramFolder::numbers(Units);
        SQLite::Database& db = g->HostDatabase->connection();
        db.exec(numbers +
                "INSERT INTO Owners (OwnerID, OFirstName1, OLastName1) "
                "SELECT i, 'Owner', 'Holdings ' || i FROM n WHERE i <= 1000");
        db.exec(numbers +
                "INSERT INTO Properties (PropID, POwnerID, PropName) "
                "SELECT i, (i - 1) / 4 + 1, 'Court ' || i FROM n WHERE i <= 4000");
        db.exec(numbers +
                "INSERT INTO Tenants (TenantID, TPropID, TFirstName1, TLastName1) "
                "SELECT i, (i - 1) / 5 + 1, 'Ann', 'Lee ' || i FROM n");
        db.exec(numbers +
                "INSERT INTO Units (UTenantID, UAddress, UNumber) "
                "SELECT i, ((i - 1) / 5 + 1) || ' Oak St Apt ' || ((i - 1) % 5 + 1), (i - 1) % 5 + 1 FROM n");
        transaction.commit();
    }

    void writePaymentFile() {
        std::string text;
        text.reserve(Records * 64);
        for (int k = 0; k < Records; ++k) {
            const int tenant = k % 100 == 99 ? Units + k : k % Units + 1;
            const int property = (tenant - 1) / 5 + 1;
            text += "P" + std::to_string(property) + ",U" + std::to_string(tenant) + ",T" + std::to_string(tenant) +
                    "," + std::to_string(500 + k % 1000) + ".25,12/01/2026," + std::to_string(100000 + k) +
                    ",12/02/2026,ACH," + (k % 10 == 0 ? "Late Fee" : "Rent") + "\n";
        }
        writeFile(g->Files.PaymentFileName, text + "\r\n");
    }
};

void BM_LoadPaymentFile(benchmark::State& state) {
    static Folder folder;
    std::size_t loaded = 0;
    for (auto _ : state) {
        tp::PaymentFileLoad load =
            tp::LoadPaymentFile(*folder.g->HostDatabase, folder.g->pathOf(folder.g->Files.PaymentFileName));
        loaded = load.records.size();
        benchmark::DoNotOptimize(load);
    }
    state.counters["records"] = static_cast<double>(loaded);
}

BENCHMARK(BM_LoadPaymentFile)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
