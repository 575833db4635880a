// The posting journal from the command line: history lists every posting on record, the latest
// first, one line each (when, by whom, the payment file's archived copy, the number of payments,
// their total, the deposit number, and whether it was undone); undo-posting undoes the latest
// posting not undone, after its question (--yes/--no answer it), and exits 1 when it refuses. In
// history the payment runs to owners and vendors come first, the latest first, each with the ID that
// remittance takes, then the postings; a payment run cannot be undone. posted-payments lists the
// payments of the postings on record, each line beginning with the payment's ID, which
// return-payment takes to record a return that reached the office outside the service.
#include "CliCommandTable.h"
#include "CliContext.h"
#include "ColumnText.h"

#include "Globals.h"
#include "JournalBatch.h"
#include "JournalPaymentRun.h"
#include "PostedPayment.h"
#include "PostingUndo.h"
#include "RecordedReturn.h"
#include "ReturnReason.h"
#include "TextRules.h"

#include <ostream>

namespace tp::cli {
namespace {

void printPaymentRuns(CliContext& ctx, const std::vector<JournalPaymentRun>& runs) {
    if (runs.empty()) return;
    ctx.out << "Payment runs to owners and vendors (" << PaymentRunNotUndoableText << ")\n";
    TextTable table = {{"Run", "Sent", "By", "Checks", "Paid", "Total paid", "Rejected", "Without answer", "State"}};
    for (const JournalPaymentRun& run : runs)
        table.push_back({std::to_string(run.id), journalTimeText(run.sent.at), run.sent.by, std::to_string(run.checkCount),
                         std::to_string(run.paid), run.paidTotal.toCurrencyText(), std::to_string(run.rejected),
                         std::to_string(run.unanswered), run.stateText()});
    for (const std::string& line : columnLines(table)) ctx.out << line << "\n";
    ctx.out << "Postings of rent payments\n" << std::flush;
}

int history(CliContext& ctx, const CliArguments& args) {
    expectArgumentCount("history", args, 0, 0);
    if (!ctx.startUp()) return 1;
    const std::vector<JournalBatch> batches = readPostingHistory(ctx.g);
    printPaymentRuns(ctx, readPaymentRunHistory(ctx.g));
    if (batches.empty()) {
        ctx.out << "No postings are on record." << std::endl;
        return 0;
    }
    TextTable table = {{"Posted", "By", "Payment file", "Payments", "Total", "Deposit #", "Undone"}};
    for (const JournalBatch& batch : batches)
        table.push_back({journalTimeText(batch.posted.at), batch.posted.by, batch.sourceText(), batch.paymentsText(), batch.total.toCurrencyText(), batch.depositText(),
                         batch.undoneText()});
    for (const std::string& line : columnLines(table)) ctx.out << line << "\n";
    // The returns of the postings not undone, each with the payment it reverses and its reason.
    TextTable returns = {{"ID", "Date", "Tenant ID", "Amount", "Check #", "Posted", "Returns"}};
    for (const JournalBatch& batch : batches) {
        if (batch.undone || batch.returnCount == 0) continue;
        for (const PostedPayment& r : readPostingRows(ctx.g, batch.id))
            if (r.isReturn)
                returns.push_back({r.id(), shortDateText(r.date), r.tenant, r.amount.toCurrencyText(), r.checkNumber,
                                   journalTimeText(r.postedAt), r.returnedText()});
    }
    if (returns.size() > 1) {
        ctx.out << "Returned payments\n";
        for (const std::string& line : columnLines(returns)) ctx.out << line << "\n";
    }
    ctx.out << std::flush;
    return 0;
}

int undoPosting(CliContext& ctx, const CliArguments& args) {
    expectArgumentCount("undo-posting", args, 0, 0);
    if (!ctx.startUp()) return 1;
    const UndoOutcome outcome = UndoLastPosting(ctx.g, ctx.messenger);
    // No to the question: the answer alone would leave the run without a word on what happened.
    if (outcome == UndoOutcome::NotConfirmed) ctx.out << "Nothing was undone." << std::endl;
    return outcome == UndoOutcome::Undone ? 0 : 1;
}

// The ISO date of an M/D/YYYY or YYYY-MM-DD option value.
CalendarDate dateOption(const std::string& command, const std::string& option, const std::string& text) {
    const std::optional<CalendarDate> date = CalendarDate::fromText(text);
    if (!date) throw UsageError(command + ": " + option + " takes a date as M/D/YYYY");
    return *date;
}

int postedPayments(CliContext& ctx, const CliArguments& args) {
    PostedPaymentFilter filter;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i + 1 >= args.size()) throw UsageError("posted-payments: unknown option '" + args[i] + "'");
        if (args[i] == "--tenant") {
            filter.tenant = numericValueText(args[++i]);
            if (!isNumber(args[i])) throw UsageError("posted-payments: --tenant takes a tenant number");
        } else if (args[i] == "--since") {
            filter.since = dateOption("posted-payments", "--since", args[++i]).isoText();
        } else {
            throw UsageError("posted-payments: unknown option '" + args[i] + "'");
        }
    }
    if (!ctx.startUp()) return 1;
    const std::vector<PostedPayment> payments = readPostedPayments(ctx.g, filter);
    if (payments.empty()) {
        ctx.out << "No posted payments are on record." << std::endl;
        return 0;
    }
    TextTable table = {{"ID", "Date", "Tenant ID", "Unit ID", "Property ID", "Amount", "Check #", "Posted", "Returned"}};
    for (const PostedPayment& p : payments)
        table.push_back({p.id(), shortDateText(p.date), p.tenant, p.unit, p.property, p.amount.toCurrencyText(),
                         p.checkNumber, journalTimeText(p.postedAt), p.returnedText()});
    for (const std::string& line : columnLines(table)) ctx.out << line << "\n";
    ctx.out << std::flush;
    return 0;
}

int returnPayment(CliContext& ctx, const CliArguments& args) {
    if (args.empty()) throw UsageError("return-payment: give the payment's ID as posted-payments lists it");
    const auto id = parsePaymentID(args[0]);
    if (!id) throw UsageError("return-payment: '" + args[0] + "' is no payment ID (posted-payments lists them, as 7-2)");
    CalendarDate date = CalendarDate::today();
    std::string reason;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (i + 1 >= args.size()) throw UsageError("return-payment: unknown option '" + args[i] + "'");
        if (args[i] == "--date") {
            date = dateOption("return-payment", "--date", args[++i]);
        } else if (args[i] == "--reason") {
            reason = args[++i];
            if (!isReturnReason(reason)) {
                std::string codes;
                for (const ReturnReason& r : returnReasons()) codes += std::string(codes.empty() ? "" : ", ") + r.code;
                throw UsageError("return-payment: --reason takes one of " + codes);
            }
        } else {
            throw UsageError("return-payment: unknown option '" + args[i] + "'");
        }
    }
    if (!ctx.startUp()) return 1;
    return RecordReturnedPayment(ctx.g, ctx.messenger, id->first, id->second, date, reason) ==
                   ReturnRecordOutcome::Recorded
               ? 0
               : 1;
}

}  // namespace

void registerJournalCommands(CliCommandTable& table) {
    table.add({"history", "", "list the payment runs and the postings of rent payments on record, the latest first",
               history});
    table.add({"undo-posting", "",
               "undo the latest posting or recorded return not undone and make its payment file pending again (asks first; --yes/--no "
               "answer)",
               undoPosting});
    table.add({"posted-payments", "[--tenant N] [--since M/D/YYYY]",
               "list the payments posted on record, each line beginning with its ID, and whether it was returned",
               postedPayments});
    table.add({"return-payment", "ID [--date M/D/YYYY] [--reason CODE]",
               "post the return of posted payment ID (a bank notice) as its exact reversal, with its own register "
               "entry; CODE is R01, R02, R03, R04, R07, R08, R09, R10, R16 or R29",
               returnPayment});
}

}  // namespace tp::cli
