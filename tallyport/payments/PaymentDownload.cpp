#include "PaymentDownload.h"

#include "AppError.h"
#include "ExchangeFiles.h"
#include "FetchedPayments.h"
#include "Globals.h"
#include "LoginCommand.h"
#include "Messenger.h"
#include "PaymentLock.h"
#include "ServiceExchange.h"

namespace tp {
namespace {

DownloadOutcome download(Globals& g, Messenger& messenger, const UploaderFactory& makeUploader) {
    const std::optional<PaymentLock> lock = PaymentLock::acquireOrSay(g.ProgramFolder, messenger);
    if (!lock) return DownloadOutcome::Busy;
    const std::filesystem::path file = g.pathOf(ExchangeFile::Payment);
    if (fileExists(file)) {
        messenger.message(DownloadPendingNoticeText, "Orvanta Notice", MessageIcon::Information);
        return DownloadOutcome::Pending;
    }
    BusyPointer busy(messenger);
    std::unique_ptr<UploaderComponent> uploader = makeUploaderFor(makeUploader, g.Login, g.Login.ServiceURL);
    const ExchangeOutcome outcome =
        RunExchange(g, messenger, busy, *uploader, [](UploaderComponent& u) { return u.uploadTenants("", ""); });
    // Payments the service handed out, also those received before a cancel; "" after a failure.
    const std::string& payments = outcome.payments;
    if (payments.empty()) {
        if (outcome.answerCut) return DownloadOutcome::Failed;  // told already; nothing found is not known
        messenger.message(NoTransactionsFoundText, "Hestora Orvanta", MessageIcon::Information);
        return outcome.succeeded() ? DownloadOutcome::NothingFound : DownloadOutcome::Failed;
    }
    try {
        writeExchangeFile(file, paymentFileText(payments));
    } catch (const AppError& e) {
        messenger.message(std::string(PaymentFileNotWrittenText) + "\r\r" + payments, "Hestora Orvanta",
                          MessageIcon::Exclamation, e.numberAndDescription());
        return DownloadOutcome::Failed;
    }
    return DownloadOutcome::Downloaded;
}

}  // namespace

DownloadOutcome DownloadPaymentFile(Globals& g, Messenger& messenger, const UploaderFactory& makeUploader) {
    if (!LoginCheck(g.Login, messenger)) return DownloadOutcome::LoginMissing;
    try {
        return download(g, messenger, makeUploader);
    } catch (const AppError& e) {
        reportError(messenger, e);
        return DownloadOutcome::Failed;
    }
}

bool DownloadForReview(Globals& g, Messenger& messenger, const UploaderFactory& makeUploader) {
    const DownloadOutcome outcome = DownloadPaymentFile(g, messenger, makeUploader);
    return outcome != DownloadOutcome::Busy && outcome != DownloadOutcome::LoginMissing;
}

}  // namespace tp
