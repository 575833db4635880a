// Owner and vendor disbursement from the command line: checks lists the entered checks to enrolled
// owners and vendors as the disbursement screen does, in one of its sort orders, marking those an
// interrupted run may have paid; pay selects the rows of the given checks in the given order and
// runs the payment run, printing every message (--yes or --no answer the notices about checks that
// were not paid and the question about checks an interrupted run may have paid), then lists every
// check with its outcome. Both first finish a payment run the program did not finish.
#include "CliCommandTable.h"
#include "CliContext.h"
#include "ColumnText.h"

#include "CheckList.h"
#include "CheckMarks.h"
#include "Globals.h"
#include "LoginCommand.h"
#include "Messenger.h"
#include "PaymentRun.h"
#include "PaymentRunRecovery.h"
#include "TextRules.h"
#include "UploaderComponent.h"

#include <ostream>
#include <unordered_map>

namespace tp::cli {
namespace {

SortOrder sortOrder(const CliArguments& args) {
    expectArgumentCount("checks", args, 0, 2);
    if (args.empty()) return SortOrder::Payee;
    if (args[0] != "--sort" || args.size() != 2) throw UsageError("checks: expected --sort payee|date|amount|entry");
    const std::string words[] = {"payee", "date", "amount", "entry"};
    for (int i = 0; i < 4; ++i)
        if (args[1] == words[i]) return static_cast<SortOrder>(i);
    throw UsageError("checks: unknown sort order '" + args[1] + "' (payee, date, amount or entry)");
}

int checks(CliContext& ctx, const CliArguments& args) {
    const SortOrder order = sortOrder(args);
    if (!ctx.startUp()) return 1;
    RecoverPaymentRuns(ctx.g, ctx.messenger);
    const CheckMarks marks(ctx.g);
    TextTable table = {{"CkID", "Payee", "Date", "Remark", "Invoice", "Amount", "ID"}};
    bool anyHeld = false, anyPaid = false, anyUnreadable = false;
    for (const EnteredCheck& c : LoadCheckList(ctx.g.database(), order)) {
        const CheckMark mark = marks.markOf(c);
        anyHeld = anyHeld || mark == CheckMark::Held;
        anyPaid = anyPaid || mark == CheckMark::PaidOnRecord;
        anyUnreadable = anyUnreadable || !c.amountProblem.empty();
        const std::string shownId = c.id + (mark == CheckMark::None ? "" : std::string(" ") + CheckMarks::symbol(mark));
        table.push_back({shownId, c.payee.value_or(""), shortDateText(c.date.value_or("")), c.remark.value_or(""),
                         c.invoice.value_or(""),
                         c.amountProblem.empty() ? c.amount.toCurrencyText() : UnreadableAmountMark,
                         std::to_string(c.idField)});
    }
    if (table.size() == 1) {
        ctx.out << "No entered checks to owners or vendors enrolled for Orvanta." << std::endl;
        return 0;
    }
    for (const std::string& line : columnLines(table)) ctx.out << line << "\n";
    if (anyHeld) ctx.out << HeldMarkLegend << "\n";
    if (anyPaid) ctx.out << PaidMarkLegend << "; pay shows why.\n";
    if (anyUnreadable) ctx.out << UnreadableAmountLegend << "\n";
    ctx.out << std::flush;
    return 0;
}

// Whether a run that went to its end went well: no check sent without an answer read, and some
// check paid unless none failed.
bool answeredWell(const std::vector<CheckResult>& results) {
    bool paid = false, failed = false;
    for (const CheckResult& r : results) {
        if (r.outcome == CheckOutcome::Uncertain) return false;
        paid = paid || r.outcome == CheckOutcome::Paid;
        failed = failed || r.outcome != CheckOutcome::Paid;
    }
    return paid || !failed;
}

int pay(CliContext& ctx, const CliArguments& args) {
    if (args.empty()) throw UsageError("pay: missing argument (the CkID of each check to pay)");
    for (const std::string& id : args)
        if (!numericValueWhole(id) || !isNumber(id)) throw UsageError("pay: '" + id + "' is no check number (CkID)");
    if (!ctx.startUp()) return 1;
    Globals& g = ctx.g;
    if (!LoginCheck(g.Login, ctx.messenger)) return 1;
    RecoverPaymentRuns(g, ctx.messenger);

    const std::vector<EnteredCheck> list = LoadCheckList(g.database(), SortOrder::EntryOrder);
    // The listed checks by their CkID as a number, each in the list's order (a run of thousands of
    // checks looks each one up once).
    std::unordered_map<std::string, std::vector<const EnteredCheck*>> byID;
    for (const EnteredCheck& check : list) byID[numericValueText(check.id)].push_back(&check);
    std::vector<EnteredCheck> selection;
    for (const std::string& id : args) {
        const auto found = byID.find(numericValueText(id));
        if (found == byID.end()) {
            ctx.messenger.message("No entered check to an owner or vendor enrolled for Orvanta has the CkID " + id +
                                      ": nothing was sent.",
                                  "Make Payments", MessageIcon::Information);
            return 1;
        }
        for (const EnteredCheck* check : found->second) selection.push_back(*check);
    }
    PaymentRun run(g, ctx.messenger, defaultUploaderFactory());
    const PaymentRun::End end = run.MakePayments(selection, [] {});
    if (!run.results().empty()) {
        TextTable table = {{"CkID", "Payee", "Amount", "Outcome"}};
        for (const CheckResult& r : run.results())
            table.push_back({r.check.id, r.check.payee.value_or(""), r.check.amount.toCurrencyText(), outcomeText(r)});
        // The run's message above holds the summary line already.
        for (const std::string& line : columnLines(table)) ctx.out << line << "\n";
        ctx.out << std::flush;
    }
    return end == PaymentRun::End::Completed && !run.cancelled() && answeredWell(run.results()) ? 0 : 1;
}

}  // namespace

void registerDisburseCommands(CliCommandTable& table) {
    table.add({"checks", "[--sort payee|date|amount|entry]",
               "list the entered checks to owners and vendors enrolled for Orvanta", checks});
    table.add(
        {"pay", "CKID ...", "pay the checks with these CkIDs, in this order (--yes/--no answer the notices)", pay});
}

}  // namespace tp::cli
