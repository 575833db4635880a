// BenchProgramFolder: the tests' fresh program folder (a temporary folder with a new host database,
// removed when it goes) with the exchange-file names derived, for the payment benchmarks; and the
// start of a query over the whole numbers 1 to n, with which a benchmark generates its portfolio in
// the database itself.
#pragma once

#include "ExchangeFileNames.h"
#include "ProgramFolder.h"

#include <string>

struct BenchProgramFolder : tp::test::ProgramFolder {
    BenchProgramFolder() { tp::DeriveExchangeFileNames(g->Files); }

    // "WITH RECURSIVE n(i) AS (...) ": the rows i = 1 to n, for an INSERT ... SELECT ... FROM n.
    static std::string numbers(int n) {
        return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(n) + ") ";
    }
};
