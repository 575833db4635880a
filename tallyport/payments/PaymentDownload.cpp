#include "PaymentDownload.h"

#include "AppError.h"
#include "ExchangeFiles.h"
#include "FetchedPayments.h"
#include "Globals.h"
#include "LoginCommand.h"
#include "Messenger.h"
#include "PaymentLock.h"
#include "ServiceExchange.h"

#include <algorithm>

namespace tp {
namespace {

// "N Orvanta Tenant payments were received and are waiting in 'Download and Post Rent Payments'.",
// for the payment records of a payment file's text.
std::string receivedText(const std::string& fileText) {
    // Only the leading record lines count, so the closing CR LF adds none: "P1\nP2\n\r\n" gives 2.
    const std::string records = fileText.substr(0, leadingRecordsLength(fileText));
    const auto count = std::count(records.begin(), records.end(), '\n');
    return std::to_string(count) + PaymentsReceivedText;
}

// Fetches the waiting payments and writes them to the payment file. DownloadPaymentFile checks the
// login and turns any AppError into a reported error. The private download step takes the folder's
// payment lock, refuses while a file is pending, runs the exchange under a busy pointer, then
// writes the file and reports. DownloadForReview turns the outcome into whether the review screen
// opens.
DownloadOutcome download(Globals& g, Messenger& messenger, const UploaderFactory& makeUploader, DownloadMoment moment) {
    // The lock lives until return, so the pending check, the exchange and the file write all
    // happen under it.
    const std::optional<PaymentLock> lock = PaymentLock::acquireOrSay(g.ProgramFolder, messenger);
    if (!lock) return DownloadOutcome::Busy;
    const std::filesystem::path file = g.pathOf(ExchangeFile::Payment);
    // Checking after the lock keeps another program from writing the file between this check and
    // the write below.
    if (fileExists(file)) {
        messenger.message(DownloadPendingNoticeText, "Orvanta Notice", MessageIcon::Information);
        return DownloadOutcome::Pending;
    }
    BusyPointer busy(messenger);
    std::unique_ptr<UploaderComponent> uploader = makeUploaderFor(makeUploader, g.Login, g.Login.ServiceURL);
    // The report is left to this function (ByCaller), so it can come before the no-transactions
    // note or carry the payment count.
    const ExchangeOutcome outcome = RunExchange(
        g, messenger, busy, *uploader, [](UploaderComponent& u) { return u.uploadTenants("", ""); },
        ExchangeReport::ByCaller);
    lock->sayIfGone(messenger);
    // Payments the service handed out, also those received before a cancel; "" after a failure.
    const std::string& payments = outcome.payments;
    if (payments.empty()) {
        ReportExchange(g, messenger, outcome);
        // Only a service that answered had nothing to hand out; a failure said why already.
        if (!outcome.succeeded()) return DownloadOutcome::Failed;
        messenger.message(NoTransactionsFoundText, "Hestora Orvanta", MessageIcon::Information);
        return DownloadOutcome::NothingFound;
    }
    const std::string fileText = paymentFileText(payments);
    try {
        writeExchangeFile(file, fileText);
    } catch (const AppError& e) {
        // The exchange is reported first; then the message holds the raw payments, since the file
        // holding them could not be written.
        ReportExchange(g, messenger, outcome);
        messenger.message(std::string(PaymentFileNotWrittenText) + "\r\r" + payments, "Hestora Orvanta",
                          MessageIcon::Exclamation, e.numberAndDescription());
        return DownloadOutcome::Failed;
    }
    // The count is added only at start-up and only when the text starts with "P" and a digit.
    const bool countThem = moment == DownloadMoment::StartUp && holdsPayments(fileText);
    ReportExchange(g, messenger, outcome, countThem ? receivedText(fileText) : std::string());
    return DownloadOutcome::Downloaded;
}

}  // namespace

DownloadOutcome DownloadPaymentFile(Globals& g, Messenger& messenger, const UploaderFactory& makeUploader,
                                    DownloadMoment moment) {
    if (!LoginCheck(g.Login, messenger)) return DownloadOutcome::LoginMissing;
    try {
        return download(g, messenger, makeUploader, moment);
    } catch (const AppError& e) {
        // This also catches errors from creating the uploader; the BusyPointer inside download is
        // gone by then, so the pointer is restored.
        reportError(messenger, e);
        return DownloadOutcome::Failed;
    }
}

bool DownloadForReview(Globals& g, Messenger& messenger, const UploaderFactory& makeUploader) {
    const DownloadOutcome outcome = DownloadPaymentFile(g, messenger, makeUploader);
    // Pending and NothingFound also open the review, so the user can deal with a waiting file or
    // see the empty result.
    return outcome == DownloadOutcome::Downloaded || outcome == DownloadOutcome::Pending ||
           outcome == DownloadOutcome::NothingFound;
}

}  // namespace tp
