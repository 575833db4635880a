#include "PaidRunCheck.h"

#include "Globals.h"
#include "HostDatabase.h"
#include "PostingJournal.h"

namespace tp {
namespace {

// The outcomes of a check the service accepted. A run recorded before the journal kept payee keys
// gives "O" or "V" and the payee's number.
constexpr const char* PaidChecksSql =
    "SELECT c.RunID, substr(r.SentAt, 1, 10) AS RunDate, "
    "coalesce(c.PayeeKey, CASE WHEN c.IDField < 0 THEN 'O' || -c.IDField ELSE 'V' || c.IDField END) AS PayeeKey, "
    "c.Payee, c.CheckID, c.CheckDate, c.Invoice, c.Remark, c.Amount, c.PrintedCheckID "
    "FROM journal.RunChecks c JOIN journal.PaymentRuns r ON r.RunID = c.RunID "
    "WHERE c.Outcome IN ('paid', 'paid, not posted', 'paid, no longer entered') AND ";

std::vector<PaidRunCheck> readPaidChecks(Globals& g, const std::string& condition, const FieldValue& param) {
    if (!PostingJournal::exists(g)) return {};
    const PostingJournal journal = PostingJournal::open(g);
    ResultSet row =
        journal.database().query(std::string(PaidChecksSql) + condition + " ORDER BY c.RunID, c.Line", {param});
    std::vector<PaidRunCheck> checks;
    while (row.next()) {
        PaidRunCheck c;
        c.run = row.integer("RunID").value_or(0);
        c.runDate = row.text("RunDate");
        c.payeeKey = row.text("PayeeKey");
        c.payee = row.text("Payee");
        c.checkId = row.text("CheckID");
        c.date = row.text("CheckDate");
        c.invoice = row.text("Invoice");
        c.remark = row.text("Remark");
        c.amount = Money::parse(row.text("Amount")).value_or(Money()).abs();
        c.printedCheck = row.integer("PrintedCheckID").value_or(0);
        checks.push_back(std::move(c));
    }
    return checks;
}

}  // namespace

std::vector<PaidRunCheck> readPaidChecksOfRun(Globals& g, std::int64_t run) {
    return readPaidChecks(g, "c.RunID = ?", run);
}

std::vector<PaidRunCheck> readPaidChecksOfYear(Globals& g, int year) {
    return readPaidChecks(g, "substr(r.SentAt, 1, 4) = ?", std::to_string(year));
}

}  // namespace tp
