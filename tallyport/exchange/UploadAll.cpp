#include "UploadAll.h"

#include "AppError.h"
#include "ExchangeFiles.h"
#include "FetchedPayments.h"
#include "Globals.h"
#include "LoginCommand.h"
#include "Messenger.h"
#include "PaymentLock.h"
#include "ServiceExchange.h"
#include "SetupFile.h"
#include "TenantListFile.h"

namespace tp {

bool BuildUploadAllFiles(Globals& g, Messenger& messenger) {
    if (!LoginCheck(g.Login, messenger)) return false;
    WriteSetupFile(g, messenger);
    WriteTenantListFile(g, messenger);
    return true;
}

bool UploadAllInfoNow(Globals& g, Messenger& messenger, const UploaderFactory& makeUploader) {
    try {
        if (!LoginCheck(g.Login, messenger)) return false;
        // The upload ends with the payment request, and the payments it fetches are kept in the
        // payment file: it holds the folder's payment lock as a download does.
        const std::optional<PaymentLock> lock = PaymentLock::acquireOrSay(g.ProgramFolder, messenger);
        if (!lock) return false;
        if (!BuildUploadAllFiles(g, messenger)) return false;
        BusyPointer busy(messenger);
        std::unique_ptr<UploaderComponent> uploader = makeUploaderFor(makeUploader, g.Login, g.Login.ServiceURL);
        const std::string setup = ReadExchangeFile(g, g.Files.SetupFileName);
        // With no occupied unit there is no tenant file: the upload then sends no tenant line.
        const std::string tenant = fileExists(g.pathOf(g.Files.TenantListFileName))
                                       ? ReadExchangeFile(g, g.Files.TenantListFileName)
                                       : std::string();
        const ExchangeOutcome outcome = RunExchange(
            g, messenger, busy, *uploader, [&](UploaderComponent& u) { return u.uploadTenants(setup, tenant); });
        // Payments the service handed out are kept, also those received before a cancel.
        KeepFetchedPayments(g, messenger, outcome.payments);
        return outcome.succeeded();
    } catch (const AppError& e) {
        reportError(messenger, e);
        return false;
    }
}

}  // namespace tp
