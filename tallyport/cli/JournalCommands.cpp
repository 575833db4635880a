// The posting journal from the command line: history lists every posting on record, the latest
// first, one line each (when, by whom, the payment file's archived copy, the number of payments,
// their total, the deposit number, and whether it was undone); undo-posting undoes the latest
// posting not undone, after its question (--yes/--no answer it), and exits 1 when it refuses. In
// history the payment runs to owners and vendors come first, the latest first, each with the ID that
// remittance takes, then the postings; a payment run cannot be undone.
#include "CliCommandTable.h"
#include "CliContext.h"
#include "ColumnText.h"

#include "Globals.h"
#include "JournalBatch.h"
#include "JournalPaymentRun.h"
#include "PostingUndo.h"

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
        table.push_back({journalTimeText(batch.posted.at), batch.posted.by, batch.paymentFileCopy,
                         std::to_string(batch.paymentCount), batch.total.toCurrencyText(), batch.depositText(),
                         batch.undoneText()});
    for (const std::string& line : columnLines(table)) ctx.out << line << "\n";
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

}  // namespace

void registerJournalCommands(CliCommandTable& table) {
    table.add({"history", "", "list the payment runs and the postings of rent payments on record, the latest first",
               history});
    table.add({"undo-posting", "",
               "undo the latest posting not undone and make its payment file pending again (asks first; --yes/--no "
               "answer)",
               undoPosting});
}

}  // namespace tp::cli
