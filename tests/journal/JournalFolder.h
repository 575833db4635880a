// JournalFolder: a program folder for the journal's tests (Google Test and Qt Test alike), with the
// posting tests' small portfolio and account defaults: payment files written and reviewed, posted
// through the update command with the journal, and the rows of the journal and of the host tables
// read back as the dry run shows values.
#pragma once

#include "ExchangeFiles.h"
#include "JournaledPosting.h"
#include "PaymentReview.h"
#include "PostingFixture.h"
#include "PostingJournal.h"
#include "ProgramFolder.h"

#include <SQLiteCpp/Database.h>

#include <memory>
#include <string>
#include <vector>

namespace tp::test {

// A payment file record: property, tenant (and unit) number, amount, date, check number, type.
inline std::string payment(int property, int tenant, const std::string& amount, const std::string& date,
                           const std::string& check = "", const std::string& type = "Rent") {
    return paymentRecord(property, tenant, amount, date, check, "ACH", type);
}

inline PostingChoices depositChoices(const std::string& number = "", bool fees = false) {
    PostingChoices choices;
    choices.postManagementFees = fees;
    choices.createDeposit = true;
    choices.depositNumberText = number;
    return choices;
}

struct JournalFolder {
    explicit JournalFolder(ProgramFolder::Contents contents = ProgramFolder::Contents::EmptyDatabase)
        : program(contents) {
        program.logIn();
        if (contents == ProgramFolder::Contents::EmptyDatabase) program.sql(PostingPortfolio);
        program.g->Accounts = postingDefaults();
    }

    // Writes `records` as the pending payment file and loads it for review.
    PaymentReview& review(const std::string& records) {
        program.writeFile(program.g->Files.PaymentFileName, records + "\r\n");
        loaded = std::make_unique<PaymentReview>(*program.g, program.messenger);
        loaded->load();
        return *loaded;
    }
    JournaledOutcome post(const std::string& records, const PostingChoices& choices = depositChoices()) {
        review(records);
        return UpdateLedgersWithJournal(*program.g, program.messenger, *loaded, choices);
    }

    std::vector<std::string> hostRows(const std::string& sql) { return tableRows(*program.g->HostDatabase, sql); }
    std::vector<std::string> journalRows(const std::string& sql) {
        SQLite::Database journal((program.folder / PostingJournal::FileName).string(), SQLite::OPEN_READONLY);
        return tableRows(journal, sql);
    }
    void journalSql(const std::string& statements) {
        SQLite::Database journal((program.folder / PostingJournal::FileName).string(), SQLite::OPEN_READWRITE);
        journal.exec(statements);
    }
    // Every row of every host table, each table's rows in rowid order.
    std::vector<std::string> wholeHost() {
        std::vector<std::string> all;
        for (const char* table : {"Company", "Owners", "Properties", "Units", "Tenants", "Vendors", "Transactions",
                                  "CheckEntered", "SplitChecks", "CheckDepPrinted", "SplitPrintedChecks"})
            for (const std::string& row : hostRows(std::string("SELECT * FROM ") + table + " ORDER BY rowid"))
                all.push_back(std::string(table) + ": " + row);
        return all;
    }
    bool pending() const { return fileExists(program.g->pathOf(ExchangeFile::Payment)); }
    std::string file(const std::string& name) const { return program.readFile(name); }
    std::string bytes(const std::string& name) const { return readFileBytes(program.folder / name); }

    ProgramFolder program;
    std::unique_ptr<PaymentReview> loaded;
};

}  // namespace tp::test
