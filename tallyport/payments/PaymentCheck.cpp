/*
 * Ends start-up: stops when the login check fails, reloads the account defaults, then either shows
 * the pending notice or downloads at the start-up moment, whose report counts the payments.
 */
#include "PaymentCheck.h"

#include "ExchangeFiles.h"
#include "Globals.h"
#include "IdFile.h"
#include "LoginCommand.h"
#include "Messenger.h"
#include "PaymentDownload.h"

namespace tp {

void CheckForPaymentFile(Globals& g, Messenger& messenger, const UploaderFactory& makeUploader) {
    if (!LoginCheck(g.Login, messenger)) return;
    LoadIDFile(g.ProgramFolder, g.Accounts);
    if (fileExists(g.pathOf(ExchangeFile::Payment))) {
        messenger.message(StartUpPendingNoticeText, "Orvanta Notice", MessageIcon::Information);
        return;
    }
    DownloadPaymentFile(g, messenger, makeUploader, DownloadMoment::StartUp);
}

}  // namespace tp
