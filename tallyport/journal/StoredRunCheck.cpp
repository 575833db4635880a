/*
 * Reads the checks of payment runs from the journal (RunChecks joined with PaymentRuns) and
 * converts check outcomes between the enum and the words stored in the Outcome column. The Words
 * table is the only mapping: outcomeWord, outcomeOfWord and paidWordsSql all read it, so a word
 * changed there changes both what is stored and what the queries look for. readRunChecks builds
 * the WHERE condition from the selection, binds the run and year, and turns each row into a
 * StoredRunCheck with storedCheck.
 */
#include "StoredRunCheck.h"

#include "HostDatabase.h"
#include "StoredBalance.h"

#include <SQLiteCpp/Column.h>

#include <array>
#include <utility>

namespace tp {
namespace {

// One word for each of the eight outcomes, as the Outcome column stores it.
constexpr std::array<std::pair<CheckOutcome, const char*>, 8> Words = {{
    {CheckOutcome::Paid, "paid"},
    {CheckOutcome::PaidNotPosted, "paid, not posted"},
    {CheckOutcome::NoLongerEntered, "paid, no longer entered"},
    {CheckOutcome::Rejected, "rejected"},
    {CheckOutcome::Unanswered, "unanswered"},
    {CheckOutcome::Unsent, "unsent"},
    {CheckOutcome::Uncertain, "uncertain"},
    {CheckOutcome::HeldOut, "held out"},
}};

// "'paid', 'paid, not posted', ...": the words of the paid outcomes, as SQL literals.
std::string paidWordsSql() {
    std::string list;
    for (const auto& [outcome, word] : Words)
        if (isPaid(outcome)) list += (list.empty() ? "'" : ", '") + std::string(word) + "'";
    return list;
}

// A run recorded before the journal kept payee keys gives "O" or "V" and the payee's number.
constexpr const char* SelectSql =
    "SELECT c.RunID, c.Line, r.SentAt, c.CheckID, c.CheckRow, c.IDField, c.CheckNumber, c.Payee, c.CheckDate, "
    "c.Invoice, c.Remark, c.Amount, c.VendorFlag, c.Outcome, c.PrintedCheckID, "
    "coalesce(c.PayeeKey, CASE WHEN c.IDField < 0 THEN 'O' || -c.IDField ELSE 'V' || c.IDField END) AS PayeeKey "
    "FROM journal.RunChecks c JOIN journal.PaymentRuns r ON r.RunID = c.RunID WHERE ";

// Integer columns that are null read as 0, the text columns read by optionalText stay empty when
// null, and a null Outcome leaves the outcome the struct starts with.
StoredRunCheck storedCheck(ResultSet& row) {
    StoredRunCheck c;
    c.run = row.integer("RunID").value_or(0);
    c.line = row.integer("Line").value_or(0);
    c.runSentAt = row.text("SentAt");
    c.checkId = row.text("CheckID");
    c.checkRow = row.integer("CheckRow").value_or(0);
    c.idField = row.integer("IDField").value_or(0);
    c.checkNumber = row.text("CheckNumber");
    c.payee = row.optionalText("Payee");
    c.date = row.optionalText("CheckDate");
    c.invoice = row.optionalText("Invoice");
    c.remark = row.optionalText("Remark");
    // The description names the check and the run, so an error about an unreadable amount says
    // which one it is.
    c.amount = storedBalance(row.column("Amount"), "the amount of check " + c.checkId + " of payment run " +
                                                       std::to_string(c.run) + " in the journal");
    c.vendorFlag = row.value("VendorFlag");
    c.payeeKey = row.text("PayeeKey");
    if (const std::optional<std::string> outcome = row.optionalText("Outcome")) c.outcome = outcomeOfWord(*outcome);
    c.printedCheck = row.integer("PrintedCheckID").value_or(0);
    return c;
}

}  // namespace

bool isPaid(CheckOutcome outcome) {
    return outcome == CheckOutcome::Paid || outcome == CheckOutcome::PaidNotPosted ||
           outcome == CheckOutcome::NoLongerEntered;
}

std::string outcomeWord(CheckOutcome outcome) {
    for (const auto& [o, word] : Words)
        if (o == outcome) return word;
    // An outcome missing from Words gives "".
    return "";
}

CheckOutcome outcomeOfWord(const std::string& word) {
    for (const auto& [o, w] : Words)
        if (word == w) return o;
    // A word not in the table reads as Uncertain.
    return CheckOutcome::Uncertain;
}

std::vector<StoredRunCheck> readRunChecks(HostDatabase& db, const RunCheckSelection& selection) {
    std::string condition;
    switch (selection.which) {
    // A condition that is always true, so the AND clauses below can follow any case.
    case RunCheckSelection::Which::All: condition = "1"; break;
    case RunCheckSelection::Which::Paid: condition = "c.Outcome IN (" + paidWordsSql() + ")"; break;
    // As a literal, so that the index of uncertain checks serves it.
    case RunCheckSelection::Which::Held:
        // Held checks are the uncertain ones that have not been released.
        condition = "c.Outcome = '" + outcomeWord(CheckOutcome::Uncertain) + "' AND c.ReleasedAt IS NULL";
        break;
    }
    std::vector<FieldValue> params;
    if (selection.run) {
        condition += " AND c.RunID = ?";
        params.emplace_back(*selection.run);
    }
    if (selection.year) {
        // The year is compared with the first four characters of the run's sent time and is bound
        // as a four-digit text.
        condition += " AND substr(r.SentAt, 1, 4) = ?";
        params.emplace_back(std::to_string(*selection.year));
    }
    // Runs in order, and the checks of each run in their line order.
    ResultSet row = db.query(SelectSql + condition + " ORDER BY c.RunID, c.Line", params);
    std::vector<StoredRunCheck> checks;
    while (row.next()) checks.push_back(storedCheck(row));
    return checks;
}

}  // namespace tp
