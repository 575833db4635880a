/*
 * Reads the pending payment file into rows and keeps everything the review screen draws from: the
 * count and total labels, whether Update and the other commands are open, and the loaded file's
 * bytes and digest. load() resets all of it, then sets the labels and command flags according to
 * the problem the file loader reports. deleteRow and deleteAll change the rows afterwards and
 * archive the file through archiveUnderLock, while mayClose decides whether the screen may close.
 * Totals count only rows whose amount the posting accepts, and the shown total adds back returns
 * already on record. Before each message, the busy pointer is restored.
 */
#include "PaymentReview.h"

#include "AppError.h"
#include "ExchangeFiles.h"
#include "Globals.h"
#include "Messenger.h"
#include "PaymentArchive.h"
#include "PaymentLock.h"
#include "PaymentReturns.h"

namespace tp {
namespace {

// Both the loader's Error case and load's catch use this, so a reported error and a thrown
// AppError read the same to the user.
void sayUnexpected(Messenger& messenger, int number, const std::string& description) {
    messenger.message("Unexpected error in payment file: " + std::to_string(number) + " - " + description,
                      "Payment File Download", MessageIcon::Information);
}

}  // namespace

PaymentReview::PaymentReview(Globals& g, Messenger& messenger) : g_(g), messenger_(messenger) {}

// Everything is reset before the read, so a reload never mixes labels, bytes or flags with those
// of the previous file.
void PaymentReview::load() {
    BusyPointer busy(messenger_);
    PostingStopped = false;
    LedgersPosted = false;
    rows_.clear();
    fileSha256_.clear();
    fileBytes_.clear();
    countLabel_ = PaymentCountCaption;
    totalLabel_.clear();
    // Both command groups start open; only the problem cases below close them.
    updateOpen_ = commandsOpen_ = true;
    try {
        PaymentFileLoad loaded = LoadPaymentFile(g_.database(), g_.pathOf(ExchangeFile::Payment));
        rows_ = std::move(loaded.records);
        problem_ = loaded.problem;
        fileSha256_ = loaded.sha256;
        fileBytes_ = std::move(loaded.bytes);
        switch (problem_) {
        case PaymentFileProblem::None:
            showCountAndTotal();
            // A file with an unended line still counts as clean: rows, total and Update stay as
            // for any good file, and only a notice follows.
            if (loaded.unendedLine) {
                busy.restore();
                messenger_.message(loaded.unendedText(), "Orvanta", MessageIcon::Information);
            }
            break;
        // No file means no message: the screen just shows the caption with every command closed.
        case PaymentFileProblem::NoFile: closeCommands(); break;
        case PaymentFileProblem::NoPayments:
            busy.restore();
            messenger_.message(NoPaymentsToProcessText, "Hestora Orvanta", MessageIcon::Information);
            closeCommands();
            // The file goes to the archive only after the user has seen the message.
            movePaymentFileToArchive(g_);
            break;
        case PaymentFileProblem::FaultyRecord:
        case PaymentFileProblem::ZeroByte:
        case PaymentFileProblem::Error:
            // Only Update closes here: Print and Delete ALL stay open, and canDeleteRow turns
            // false with it.
            updateOpen_ = false;
            busy.restore();
            if (problem_ != PaymentFileProblem::Error)
                messenger_.message(PaymentFileProblemText, "Orvanta", MessageIcon::Information,
                                   loaded.problemDetails());
            else sayUnexpected(messenger_, loaded.errorNumber, loaded.errorDescription);
            // The rows read before the problem still get their count and total, so the user can
            // print or inspect them.
            showCountAndTotal();
            break;
        }
    } catch (const AppError& e) {
        // The rows may already hold records from before the throw; Update is closed so that none
        // of them can be posted.
        problem_ = PaymentFileProblem::Error;
        updateOpen_ = false;
        busy.restore();
        sayUnexpected(messenger_, e.number(), e.description());
    }
}

bool PaymentReview::fileUnchanged() const {
    // The whole file is read again on every call, and a missing file counts as changed.
    const std::filesystem::path file = g_.pathOf(ExchangeFile::Payment);
    // Its bytes compared with those loaded: as exact as comparing digests, without making one.
    return fileExists(file) && readFileBytes(file) == fileBytes_;
}

namespace {
// Whether the totals count the row: not when the posting refuses its amount as no number or not
// exact; an amount too large for currency stops the load with error 6 (amount() throws it).
bool counted(const PaymentRecord& row) {
    const AmountRefusal refusal = row.amountRefusal();
    return refusal == AmountRefusal::None || refusal == AmountRefusal::TooLarge;
}
}  // namespace

// Absolute amounts: a receipt of 100.00 and a return of -40.00 give 140.00 here but 60.00 from
// signedTotal.
Money PaymentReview::total() const {
    Money sum;
    for (const PaymentRecord& row : rows_)
        if (counted(row)) sum += row.amount().abs();
    return sum;
}

Money PaymentReview::signedTotal() const {
    Money sum;
    for (const PaymentRecord& row : rows_)
        if (counted(row)) sum += row.amount();
    return sum;
}

void PaymentReview::showCountAndTotal() {
    // The count label is set even for no rows; for those, the total label keeps whatever it held,
    // which is why callers set "0" themselves.
    countLabel_ = std::string(PaymentCountCaption) + " " + std::to_string(rows_.size());
    if (rows_.empty()) return;
    Money total = signedTotal();
    std::size_t returns = 0, leftOut = 0;
    Money returned, recorded;
    // FindPaymentReturns runs at most once per call, and only when a counted negative amount turns
    // up.
    std::optional<PaymentReturns> found;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (!counted(rows_[i])) continue;
        const Money amount = rows_[i].amount();
        // Zero and positive amounts are receipts and need no return lookup.
        if (amount >= Money()) continue;
        // A return already on record is not posted: its amount stays out of the total.
        if (!found) found = FindPaymentReturns(g_, rows_);
        if (found->alreadyRecorded(i)) {
            ++leftOut;
            recorded += amount.abs();
            // Subtracting a negative amount adds it back. For example, receipts of 500.00 and a
            // recorded return of -100.00 give a signed total of 400.00, then 500.00 here, and the
            // label adds "leaving out 1 return already recorded of 100.00".
            total -= amount;
            continue;
        }
        ++returns;
        returned += amount.abs();
    }
    totalLabel_ = total.toCurrencyText();
    std::string parts;
    if (returns > 0)
        parts = "including " + std::to_string(returns) +
                (returns == 1 ? " returned payment of " : " returned payments of ") + returned.toCurrencyText();
    if (leftOut > 0)
        parts += (parts.empty() ? "" : "; ") + std::string("leaving out ") + std::to_string(leftOut) +
                 (leftOut == 1 ? " return already recorded of " : " returns already recorded of ") +
                 recorded.toCurrencyText();
    if (!parts.empty()) totalLabel_ += " (" + parts + ")";
}

void PaymentReview::closeCommands() { updateOpen_ = commandsOpen_ = false; }

bool PaymentReview::archiveUnderLock() {
    const std::optional<PaymentLock> lock = PaymentLock::acquireOrSay(g_.ProgramFolder, messenger_);
    // Without the lock, nothing is archived and the caller gets false.
    if (!lock) return false;
    // A payment file that is gone already (deleted in the viewer) leaves nothing to archive.
    if (fileExists(g_.pathOf(ExchangeFile::Payment))) archivePaymentFile(g_);
    return true;
}

void PaymentReview::deleteRow(std::size_t index) {
    // An index past the end is ignored, as is every call while Update is closed.
    if (!canDeleteRow() || index >= rows_.size()) return;
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
    showCountAndTotal();
    if (!rows_.empty()) return;
    // The commands close before archiving, so they stay closed even when the lock cannot be had.
    totalLabel_ = "0";
    closeCommands();
    archiveUnderLock();
}

bool PaymentReview::deleteAll() {
    const Answer answer = messenger_.ask(DeleteAllQuestionText, "Orvanta", MessageIcon::None);
    // The answer is kept as a number in the shared globals.
    g_.LastAnswer = static_cast<int>(answer);
    if (answer != Answer::Yes) return false;
    // Archiving comes before the rows are cleared, so a refused lock or a thrown error leaves the
    // rows as they were.
    if (!archiveUnderLock()) return false;
    rows_.clear();
    showCountAndTotal();
    // showCountAndTotal leaves the total label untouched for no rows, so "0" is set here.
    totalLabel_ = "0";
    closeCommands();
    return true;
}

bool PaymentReview::mayClose() {
    // The busy pointer is turned off before the question can appear.
    messenger_.setBusy(false);
    // Once the ledgers are posted, or with no rows left, the screen closes without asking.
    if (LedgersPosted || rows_.empty()) return true;
    const Answer answer = messenger_.ask(ExitQuestionText, "Orvanta Transaction Posting", MessageIcon::None);
    g_.LastAnswer = static_cast<int>(answer);
    return answer == Answer::Yes;
}

}  // namespace tp
