// Writes the setup file and the tenant participant file for a generated portfolio of 20,000
// occupied units (1,000 owners, 4,000 properties, 20,000 tenants and units, inserted in one
// transaction) in a temporary program folder, and times each writer on its own; beside them the
// reference, reading the same rows and writing the same bytes.
#include "CountedSection.h"
#include "DbTransaction.h"
#include "ExchangeFiles.h"
#include "HostQueries.h"
#include "ProgramFolder.h"
#include "SetupFile.h"
#include "TenantListFile.h"

#include <benchmark/benchmark.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int Owners = 1000;
constexpr int PropertiesPerOwner = 4;
constexpr int UnitsPerProperty = 5;

// One program folder (from the tests' support) with the generated portfolio, shared by both
// benchmarks.
struct Portfolio : tp::test::ProgramFolder {
    Portfolio() {
        logIn();
        fill();
    }

    void fill() {
        SQLite::Database& db = g->HostDatabase->connection();
        tp::DbTransaction transaction(*g->HostDatabase);
        db.exec("INSERT INTO Company VALUES ('Acme Realty', 'office@acme.test', '555-0100', '555-0101')");
        SQLite::Statement owner(db,
                                "INSERT INTO Owners (OwnerID, OFirstName1, OLastName1, OACH, OCurrBal) "
                                "VALUES (?, ?, ?, 'Y', 0)");
        SQLite::Statement property(db,
                                   "INSERT INTO Properties (PropID, POwnerID, PropName, PropAddress1, "
                                   "PropAddress2, PropCity, PropState, PropZip) VALUES (?, ?, ?, ?, ?, "
                                   "'Springfield', 'IL', '62701')");
        SQLite::Statement tenant(db,
                                 "INSERT INTO Tenants (TenantID, TPropID, TFirstName1, TLastName1, TStartDate, "
                                 "TACH, TCurrBal) VALUES (?, ?, ?, ?, '2004-03-01', ?, ?)");
        SQLite::Statement unit(db, "INSERT INTO Units (UTenantID, UAddress, UNumber, UCurrBal) VALUES (?, ?, ?, 0)");
        static const char* const flags[] = {"Y", "N", "D", ""};
        int propId = 0, tenantId = 0;
        for (int o = 1; o <= Owners; ++o) {
            owner.bind(1, o);
            owner.bind(2, " Owner" + std::to_string(o) + " ");
            owner.bind(3, "Holdings");
            owner.exec();
            owner.reset();
            for (int p = 0; p < PropertiesPerOwner; ++p) {
                ++propId;
                property.bind(1, propId);
                property.bind(2, o);
                property.bind(3, "Court " + std::to_string(propId));
                property.bind(4, std::to_string(propId) + " Oak St");
                property.bind(5, p % 2 ? "Suite 4" : "");
                property.exec();
                property.reset();
                for (int u = 0; u < UnitsPerProperty; ++u) {
                    ++tenantId;
                    tenant.bind(1, tenantId);
                    tenant.bind(2, propId);
                    tenant.bind(3, tenantId % 50 == 0 ? "VACANT" : "Ann");
                    tenant.bind(4, "Lee " + std::to_string(tenantId));
                    tenant.bind(5, flags[tenantId % 4]);
                    tenant.bind(6, (tenantId % 7) * 125.5 - 200);
                    tenant.exec();
                    tenant.reset();
                    unit.bind(1, tenantId);
                    unit.bind(2, std::to_string(propId) + " Oak St Apt " + std::to_string(u + 1));
                    unit.bind(3, std::to_string(u + 1));
                    unit.exec();
                    unit.reset();
                }
            }
        }
        transaction.commit();
    }
};

Portfolio& portfolio() {
    static Portfolio shared;
    return shared;
}

void BM_WriteSetupFile(benchmark::State& state) {
    Portfolio& p = portfolio();
    for (auto _ : state) {
        CountedSection counted;
        tp::WriteSetupFile(*p.g, p.messenger);
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(p.g->pathOf(p.g->Files.SetupFileName)));
}

void BM_WriteTenantListFile(benchmark::State& state) {
    Portfolio& p = portfolio();
    for (auto _ : state) {
        CountedSection counted;
        tp::WriteTenantListFile(*p.g, p.messenger);
    }
    state.counters["bytes"] =
        static_cast<double>(std::filesystem::file_size(p.g->pathOf(p.g->Files.TenantListFileName)));
}

// The reference: the rows of each file in the file's order (for the setup file, the database's
// sort of them) stepped through with every field the file uses read as text, and the bytes of
// its file written atomically; argument 0 the setup file, 1 the tenant participant file (each
// written once first).
void BM_ReadRowsAndWriteFile(benchmark::State& state) {
    Portfolio& p = portfolio();
    const bool setup = state.range(0) == 0;
    const std::string fileName = setup ? p.g->Files.SetupFileName : p.g->Files.TenantListFileName;
    if (setup) tp::WriteSetupFile(*p.g, p.messenger);
    else tp::WriteTenantListFile(*p.g, p.messenger);
    const std::string bytes = tp::readFileBytes(p.g->pathOf(fileName));
    const std::vector<const char*> fields =
        setup ? std::vector<const char*>{"OwnerID", "OFirstName1", "OLastName1", "PropID", "PropName", "PropAddress1",
                                         "PropAddress2", "PropCity", "PropState", "PropZip", "UTenantID", "UAddress"}
              : std::vector<const char*>{"OwnerID", "PropID", "UTenantID", "TenantID", "TCurrBal", "TStartDate",
                                         "TFirstName1", "TLastName1", "UAddress", "PropCity", "PropState", "PropZip",
                                         "TACH"};
    SQLite::Database& db = p.g->HostDatabase->connection();
    for (auto _ : state) {
        CountedSection counted;
        SQLite::Statement rows(db, setup ? std::string(tp::queries::SetupFileRows) + tp::queries::SetupFileOrder
                                         : std::string(tp::queries::OccupancyInTableOrder));
        std::vector<int> columns;
        for (const char* field : fields) columns.push_back(rows.getColumnIndex(field));
        std::size_t length = 0;
        while (rows.executeStep())
            for (int column : columns) length += std::strlen(rows.getColumn(column).getText());
        benchmark::DoNotOptimize(length);
        tp::writeFileAtomically(p.g->pathOf("reference.txt"), bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

// Two seconds of runs each; one run under valgrind.
void timing(benchmark::internal::Benchmark* b) {
    if (countedRun()) b->Iterations(1);
    else b->MinTime(2.0);
}

BENCHMARK(BM_WriteSetupFile)->Unit(benchmark::kMillisecond)->Apply(timing);
BENCHMARK(BM_WriteTenantListFile)->Unit(benchmark::kMillisecond)->Apply(timing);
BENCHMARK(BM_ReadRowsAndWriteFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Apply(timing);

}  // namespace

BENCHMARK_MAIN();
