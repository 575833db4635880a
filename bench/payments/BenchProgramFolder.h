// BenchProgramFolder: a temporary program folder for the payment benchmarks, with a new host
// database and the exchange-file names derived, removed when it goes; and the start of a query over
// the whole numbers 1 to n, with which a benchmark generates its portfolio in the database itself.
#pragma once

#include "ExchangeFileNames.h"
#include "Globals.h"
#include "HostDatabase.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

struct BenchProgramFolder {
    BenchProgramFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tallyport-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
        g = std::make_unique<tp::Globals>(path);
        g->HostDatabase = tp::HostDatabase::create(g->DatabasePath);
        tp::DeriveExchangeFileNames(g->Files);
    }
    ~BenchProgramFolder() {
        g.reset();
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    BenchProgramFolder(const BenchProgramFolder&) = delete;
    BenchProgramFolder& operator=(const BenchProgramFolder&) = delete;

    // "WITH RECURSIVE n(i) AS (...) ": the rows i = 1 to n, for an INSERT ... SELECT ... FROM n.
    static std::string numbers(int n) {
        return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(n) + ") ";
    }

    std::filesystem::path path;
    std::unique_ptr<tp::Globals> g;
};
