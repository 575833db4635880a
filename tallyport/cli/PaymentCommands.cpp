// The rent payments from the command line: download is the download button's command (the login
// check, the folder's payment lock, the pending-file guard and the download), followed by the
// review table as the review screen would show it; review shows the pending payment file the same
// way; print-review writes the review screen's printout as a PDF file; delete-all is the review
// screen's Delete ALL, with its question (--yes/--no answer it); post is the review screen's update
// command with the choices given as options, and its dry run prints every row the posting would
// write.
#include "CliCommandTable.h"
#include "CliContext.h"
#include "ColumnText.h"

#include "Globals.h"
#include "HostJournalMode.h"
#include "JournaledPosting.h"
#include "LedgerPosting.h"
#include "LoginCommand.h"
#include "Messenger.h"
#include "Money.h"
#include "PaymentDownload.h"
#include "PaymentReview.h"
#include "PaymentRunRecovery.h"
#include "PrintingApplication.h"
#include "ReviewMarks.h"
#include "ReviewPrintout.h"
#include "TextRules.h"

#include <optional>
#include <ostream>

namespace tp::cli {
namespace {

std::string shownCell(const PaymentRecord& row, std::size_t column) {
    std::string text = column == static_cast<std::size_t>(PaymentColumn::Amount) ? row.amountText() : row.cells[column];
    std::erase(text, '\r');
    return text;
}

// The grid: the twelve captions, one line per payment, the columns as wide as their widest text;
// then the count and the total as the screen's labels show them.
void printReview(std::ostream& out, const PaymentReview& review) {
    TextTable table(1);
    for (const char* caption : PaymentColumnCaptions) table[0].push_back(caption);
    for (const PaymentRecord& row : review.rows()) {
        table.emplace_back();
        for (std::size_t c = 0; c < PaymentColumnCount; ++c) table.back().push_back(shownCell(row, c));
    }
    for (const std::string& line : columnLines(table)) out << trim(line) << "\n";
    out << review.countLabel()
        << "\nTotal of Orvanta Payments:" << (review.totalLabel().empty() ? "" : " " + review.totalLabel())
        << std::endl;
}

// The payments that look already posted (or listed twice), as the review screen marks them: "Row 2:
// Looks like a payment already posted on 12/1/2026.", then how many.
// A return says what it returns: "Row 2: Returned: the payment on row 1 of this file."
void printRepeats(CliContext& ctx, const PaymentReview& review) {
    const ReviewMarks marks = FindReviewMarks(ctx.g, review.rows());
    const std::vector<std::string> notes = marks.notes();
    for (std::size_t i = 0; i < notes.size(); ++i)
        if (!notes[i].empty()) ctx.out << "Row " << i + 1 << ": " << notes[i] << "\n";
    if (marks.repeats.any()) ctx.out << marks.repeats.summary() << "\n";
    ctx.out << std::flush;
}

// Whether the load left the review as it should be: no problem, or simply no file.
bool loadedCleanly(const PaymentReview& review) {
    return review.loadProblem() == PaymentFileProblem::None || review.loadProblem() == PaymentFileProblem::NoFile;
}

// The review as the review screen's commands find it: after the start, the login check the screen
// is reached through, and the load. Nothing when the start or the check stopped.
std::optional<PaymentReview> loadedReview(CliContext& ctx) {
    if (!ctx.startUp() || !LoginCheck(ctx.g.Login, ctx.messenger)) return std::nullopt;
    std::optional<PaymentReview> review(std::in_place, ctx.g, ctx.messenger);
    review->load();
    return review;
}

// The next step when nothing is pending: the download.
void hintDownload(CliContext& ctx) {
    ctx.out << "Hint: download them with " << ctx.hints.command("download") << "." << std::endl;
}

// Whether the screen's Print Screen and Delete ALL would be open; says so when not.
bool offersCommands(CliContext& ctx, const PaymentReview& review, const std::string& what) {
    if (review.canPrintOrDelete()) return true;
    ctx.out << "There are no payments under review to " << what << "." << std::endl;
    if (loadedCleanly(review)) hintDownload(ctx);
    return false;
}

// The review table, or, when no payment is pending, a line that says so instead of an empty table
// (with the download as the next step when `withHint`).
void printReviewOrNothing(CliContext& ctx, const PaymentReview& review, bool withHint) {
    if (review.rows().empty() && loadedCleanly(review)) {
        ctx.out << "There are no payments under review." << std::endl;
        if (withHint) hintDownload(ctx);
        return;
    }
    printReview(ctx.out, review);
}

// Tells the desktop session, if there is one, how many payments wait for review; says so in the
// run's output when the desktop took the notice. Never a reason for the run to fail.
void tellTheDesktop(CliContext& ctx, const PaymentReview& review) {
    if (!ctx.notifier || !loadedCleanly(review)) return;
    Money total;
    for (const PaymentRecord& row : review.rows()) total += row.amount();
    const std::optional<DesktopNotice> notice =
        waitingPaymentsNotice(review.rows().size(), total.toCurrencyText(), ctx.g.ProgramFolder);
    try {
        if (notice && ctx.notifier->send(*notice)) ctx.out << "Told the desktop: " << notice->summary << std::endl;
    } catch (const std::exception&) {
    }
}

// With --scheduled (the daily timer's run) a payment file still pending is no failure: the notice
// is logged and the run ends with 0, for the office to review the payments it already has. The
// timer's run tells a desktop session about the payments waiting, saved now or still pending.
int download(CliContext& ctx, const CliArguments& args) {
    const bool scheduled = optionalFlag("download", args, "--scheduled");
    if (!ctx.startUp()) return 1;
    // The login is checked first: without one the user hears of nothing else.
    if (!LoginCheck(ctx.g.Login, ctx.messenger)) return 1;
    RecoverPaymentRuns(ctx.g, ctx.messenger);
    const DownloadOutcome outcome = DownloadPaymentFile(ctx.g, ctx.messenger, defaultUploaderFactory());
    // After a failure there is nothing to review: its message said why.
    if (outcome == DownloadOutcome::LoginMissing || outcome == DownloadOutcome::Busy ||
        outcome == DownloadOutcome::Failed)
        return 1;
    if (scheduled && outcome == DownloadOutcome::Pending) {
        PaymentReview pending(ctx.g, ctx.messenger);
        pending.load();
        tellTheDesktop(ctx, pending);
        return 0;
    }
    PaymentReview review(ctx.g, ctx.messenger);
    review.load();
    if (scheduled) tellTheDesktop(ctx, review);
    // The download's own message said that nothing was waiting at the service.
    printReviewOrNothing(ctx, review, false);
    printRepeats(ctx, review);
    const bool fetched = outcome == DownloadOutcome::Downloaded || outcome == DownloadOutcome::NothingFound;
    return fetched && loadedCleanly(review) ? 0 : 1;
}

int showReview(CliContext& ctx, const CliArguments& args) {
    expectArgumentCount("review", args, 0, 0);
    const std::optional<PaymentReview> review = loadedReview(ctx);
    if (!review) return 1;
    printReviewOrNothing(ctx, *review, true);
    printRepeats(ctx, *review);
    return loadedCleanly(*review) ? 0 : 1;
}

int printToPdf(CliContext& ctx, const CliArguments& args) {
    expectArgumentCount("print-review", args, 1, 1);
    const std::optional<PaymentReview> review = loadedReview(ctx);
    if (!review || !offersCommands(ctx, *review, "print")) return 1;
    const PrintingApplication application;
    const std::filesystem::path file = ctx.g.ProgramFolder / args[0];
    printReviewListToPdf(file, review->rows(), todayShortDateText(),
                         FindReviewMarks(ctx.g, review->rows()).notes());
    ctx.messenger.message(screenPrintedText(file), "Orvanta Print", MessageIcon::Information);
    return 0;
}

int deleteAll(CliContext& ctx, const CliArguments& args) {
    expectArgumentCount("delete-all", args, 0, 0);
    std::optional<PaymentReview> review = loadedReview(ctx);
    if (!review || !offersCommands(ctx, *review, "delete") || !review->deleteAll()) return 1;
    printReview(ctx.out, *review);
    return 0;
}

// The options of post: the remark choice, management fees, the deposit and its number (made, with
// number 0, unless --no-deposit, as the screen starts), and the dry run.
PostingChoices postingChoicesOf(const CliArguments& args, bool& dryRun) {
    PostingChoices choices;
    bool depositNumbered = false;
    auto valueAfter = [&](std::size_t& i) -> const std::string& {
        if (++i >= args.size()) throw UsageError("post: " + args[i - 1] + " needs a value");
        return args[i];
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--fees") {
            choices.postManagementFees = true;
        } else if (option == "--dry-run") {
            dryRun = true;
        } else if (option == "--deposit-per-date") {
            choices.depositPerDate = true;
        } else if (option == "--no-deposit") {
            choices.createDeposit = false;
        } else if (option == "--deposit") {
            choices.depositNumberText = trim(valueAfter(i));
            if (!choices.depositNumberText.empty() && !isNumber(choices.depositNumberText))
                throw UsageError("post: the deposit number must be a number");
            depositNumbered = true;
        } else if (option == "--remark") {
            const std::string& remark = valueAfter(i);
            if (remark == "default") choices.remark = RemarkChoice::StandardDefault;
            else if (remark == "method") choices.remark = RemarkChoice::MethodColumn;
            else if (remark.starts_with("text=")) {
                choices.remark = RemarkChoice::OwnRemark;
                choices.remarkText = remark.substr(5);
            } else {
                throw UsageError("post: --remark takes default, method or text=TEXT");
            }
        } else {
            throw UsageError("post: unknown option '" + option + "'");
        }
    }
    if (depositNumbered && !choices.createDeposit)
        throw UsageError("post: --deposit and --no-deposit exclude each other");
    if (choices.depositPerDate && !choices.createDeposit)
        throw UsageError("post: --deposit-per-date and --no-deposit exclude each other");
    return choices;
}

int post(CliContext& ctx, const CliArguments& args) {
    bool dryRun = false;
    const PostingChoices choices = postingChoicesOf(args, dryRun);
    std::optional<PaymentReview> review = loadedReview(ctx);
    if (!review) return 1;
    if (!dryRun) RecoverPaymentRuns(ctx.g, ctx.messenger);
    if (!review->canUpdate()) {
        if (loadedCleanly(*review)) {
            ctx.out << "There are no payments under review to post." << std::endl;
            hintDownload(ctx);
        }
        return 1;
    }
    if (!dryRun)
        return UpdateLedgersWithJournal(ctx.g, ctx.messenger, *review, choices) == JournaledOutcome::Stopped ? 1 : 0;
    // Whatever would stop the real posting stops the dry run, in the posting's order: what the
    // posting decides before it asks (PreviewPosting), the checks of the plan, and the plan written
    // in a transaction that is rolled back.
    const PostingPreview preview = PreviewPosting(ctx.g, *review);
    if (preview.stop) {
        ctx.messenger.showMessage(*preview.stop);
        return 1;
    }
    if (preview.postedAt && preview.inLedger) {
        ctx.messenger.message(AlreadyPostedText(*preview.postedAt) +
                                  " Dry run: the posting would archive the payment file; nothing was written.",
                              "Hestora Orvanta", MessageIcon::Information);
        return 0;
    }
    if (preview.postedAt)
        ctx.out << "The posting would ask (default No): " << NotInLedgerQuestion(*preview.postedAt) << "\n";
    const PlannedPosting planned = PlanReviewPosting(ctx.g, *review, choices);
    std::optional<Message> stop = planned.stop;
    if (!stop) stop = TryPostingPlan(ctx.g, planned.plan);
    if (stop) {
        ctx.messenger.showMessage(*stop);
        return 1;
    }
    for (const PostingStep& step : planned.plan.steps) ctx.out << describeStep(step) << "\n";
    printRepeats(ctx, *review);
    ctx.out << "Dry run: the posting would write " << planned.plan.summary() << "; nothing was written." << std::endl;
    return 0;
}

}  // namespace

void registerPaymentCommands(CliCommandTable& table) {
    table.add(
        {"download", "[--scheduled]",
         "download the rent payments (unless some are pending) and show them for review; "
         "--scheduled: a pending payment file is no failure, and the desktop is told of the payments waiting",
         download});
    table.add({"review", "", "show the pending rent payments as the review screen does", showReview});
    table.add(
        {"print-review", "FILE.pdf",
         "print the pending rent payments' review list to a PDF file (in the program folder unless FILE is absolute)",
         printToPdf});
    table.add(
        {"delete-all", "", "remove all pending rent payments (archived; asks first; --yes/--no answer)", deleteAll});
    table.add({"post",
               "[--remark default|method|text=TEXT] [--fees] [--deposit NUMBER|--no-deposit] [--deposit-per-date] "
               "[--dry-run]",
               "post the pending rent payments to the ledgers as the review screen's update command does; "
               "--deposit-per-date makes one deposit per deposit date; --dry-run prints every row the posting would "
               "write and writes nothing",
               post});
}

}  // namespace tp::cli
