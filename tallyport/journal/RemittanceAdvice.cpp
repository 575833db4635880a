/*
 * Builds the remittance advice of a posted payment run from the journal's paid checks and the
 * register's split rows, and words the messages about printing it. readRemittanceAdvice is the
 * entry point: it calls readAdvice and turns any AppError raised while reading into the `problem`
 * text. readAdvice first checks that the run is on record and posted, then reads the office from
 * the first Company row. It then walks the run's paid checks, grouping them by payee key in the
 * order each payee first appears. One prepared split statement is rebound for each check that has
 * a register check, and its rows become that check's splits.
 */
#include "RemittanceAdvice.h"

#include "AppError.h"
#include "ExchangeFields.h"
#include "Globals.h"
#include "HostDatabase.h"
#include "HostQueries.h"
#include "JournalPaymentRun.h"
#include "PayeeNames.h"
#include "StoredBalance.h"
#include "TextRules.h"

#include <SQLiteCpp/Column.h>

#include <map>

namespace tp {
namespace {

// Gives "" when the row has no such column, so a Company table without address columns still
// reads.
std::string optionalField(const ResultSet& row, const char* field) {
    return row.hasField(field) ? trimmedField(row, field) : std::string();
}

// A Company table with no rows gives an office with every field empty.
RemittanceOffice readOffice(HostDatabase& db) {
    RemittanceOffice office;
    ResultSet row = db.query(queries::CompanyFirstRow);
    if (!row.next()) return office;
    office.name = trimmedField(row, "CName1");
    // Address fields are read when the host's Company table has them.
    const std::string street1 = optionalField(row, "CAddress1"), street2 = optionalField(row, "CAddress2");
    // The two street lines are joined by a space only when both are present: "12 Oak St" and
    // "Suite 4" give "12 Oak St Suite 4", and when one is empty the other stands alone.
    office.address = postalLines(street1 + (!street1.empty() && !street2.empty() ? " " : "") + street2,
                                 optionalField(row, "CCity"), optionalField(row, "CState"), optionalField(row, "CZip"));
    office.email = trimmedField(row, "CEmail1");
    const std::string phone1 = trimmedField(row, "CPhone1"), phone2 = trimmedField(row, "CPhone2");
    // The separator appears only between two phones that are both present, so a single phone has
    // no stray " / ".
    office.phone = phone1 + (!phone1.empty() && !phone2.empty() ? " / " : "") + phone2;
    return office;
}

std::optional<RemittanceAdvice> readAdvice(Globals& g, std::int64_t run, const std::string& payeeKey,
                                           std::string& problem) {
    const std::optional<JournalPaymentRun> stored = readPaymentRun(g, run);
    const std::string name = "The payment run " + std::to_string(run);
    if (!stored) {
        problem = "There is no payment run " + std::to_string(run) + " on record.";
        return std::nullopt;
    }
    if (stored->state != RunState::Posted) {
        problem = name + " is " + stored->stateText() + ": it has no paid checks on record to advise of.";
        return std::nullopt;
    }
    RemittanceAdvice advice;
    advice.run = run;
    // The first ten characters of the time the run was sent, its date part, become the run date.
    advice.runDate = stored->sent.at.substr(0, 10);
    std::vector<PaidRunCheck> checks = readPaidChecksOfRun(g, run);
    HostDatabase& db = g.database();
    advice.office = readOffice(db);
    PayeeNames names(db);
    // Prepared once before the loop and rebound for each check; ordering by rowid keeps the splits
    // in the order the register rows were written.
    ResultSet splits = db.query(
        "SELECT CkAmount, CkRemark, CkPostTo, CkPostToID, CkAccountID FROM SplitPrintedChecks WHERE CkNumber = ? "
        "ORDER BY rowid");
    // Maps a payee key to its index in advice.payees, so a payee's place is fixed by its first
    // check and later checks join it.
    std::map<std::string, std::size_t> payeeAt;
    for (PaidRunCheck& check : checks) {
        if (!payeeKey.empty() && check.payeeKey != payeeKey) continue;
        // Adds the key only on its first check; otherwise `at` points at the payee already made
        // and `added` is false.
        auto [at, added] = payeeAt.emplace(check.payeeKey, advice.payees.size());
        if (added) {
            RemittancePayee payee;
            payee.key = check.payeeKey;
            const PayeeNames::Payee found = names.describe(payee.key, check.payee);
            payee.name = found.name;
            payee.address = found.address;
            advice.payees.push_back(std::move(payee));
        }
        RemittancePayee& payee = advice.payees[at->second];
        // The check is moved out of `checks`; afterwards only the vector's size is read, in the
        // empty test below.
        RemittanceCheck paid{std::move(check), {}};
        // A check with no register check (0) gets no splits.
        if (paid.check.printedCheck) {
            splits.rebind({paid.check.printedCheck});
            while (splits.next())
                paid.splits.push_back({names.ledger(trim(splits.text("CkPostTo")),
                                                    numericValueText(splits.text("CkPostToID")),
                                                    trim(splits.text("CkAccountID"))),
                                       trim(splits.text("CkRemark")),
                                       storedBalance(splits.column("CkAmount"),
                                                     "the amount CkAmount of a split of check " +
                                                         std::to_string(paid.check.printedCheck))
                                           .abs()});
        }
        payee.total += paid.check.amount;
        payee.checks.push_back(std::move(paid));
    }
    if (advice.payees.empty()) {
        // An empty check list means the run paid nothing at all; otherwise the payee filter
        // matched no check.
        problem = checks.empty() ? name + " paid no check." : name + " paid nothing to " + payeeKey + ".";
        return std::nullopt;
    }
    return advice;
}

}  // namespace

std::optional<RemittanceAdvice> readRemittanceAdvice(Globals& g, std::int64_t run, const std::string& payeeKey,
                                                     std::string& problem) {
    try {
        return readAdvice(g, run, payeeKey, problem);
    } catch (const AppError& e) {
        // An AppError from any read above becomes a problem text that names the run, and no advice
        // is returned.
        problem = "The payment run " + std::to_string(run) + " cannot be advised: " + e.description();
        return std::nullopt;
    }
}

std::string remittancePrintedText(const RemittanceAdvice& advice, const std::filesystem::path& file) {
    const std::size_t n = advice.payees.size();
    // One payee gives "1 payee", any other count "N payees"; the file path follows two carriage
    // returns only when a file was given.
    return "Remittance advices for " + std::to_string(n) + (n == 1 ? " payee" : " payees") +
           " of the payment run of " + shortDateText(advice.runDate) + " are printed." +
           (file.empty() ? std::string() : "\r\r" + file.string());
}

std::string remittanceFileName(const std::string& runDate) { return "Orvanta Remittance " + runDate + ".pdf"; }

}  // namespace tp
