/*
 * Runs the three participant uploads. The owner and vendor uploads first rewrite their file, then
 * share sendRecipients. It checks that the file exists, resolves the owner and vendor address,
 * reads the file and sends it through uploadBills in one RunExchange. The tenant upload does not
 * write its file; it checks and reads it, sends it with uploadTenants to the login's service URL
 * and then keeps any payments the exchange returned.
 */
#include "ParticipantUploads.h"

#include "ExchangeFiles.h"
#include "FetchedPayments.h"
#include "Globals.h"
#include "Messenger.h"
#include "OwnerVendorAddress.h"
#include "ParticipantListFiles.h"
#include "ServiceExchange.h"

namespace tp {
namespace {

// Whether the participant file is there; otherwise its message, titled `title`.
bool participantFileFound(const Globals& g, Messenger& messenger, const std::string& fileName, const char* text,
                          const char* title) {
    // A missing file is reported with the caller's text and title, and false ends the upload
    // before any busy pointer or uploader is made.
    if (fileExists(g.pathOf(fileName))) return true;
    messenger.message(text, title, MessageIcon::Information);
    return false;
}

// Sends an owner or vendor participant file as recipient lines to the owner and vendor address.
bool sendRecipients(Globals& g, Messenger& messenger, const UploaderFactory& makeUploader, const std::string& fileName,
                    const char* notFoundText, const char* notFoundTitle) {
    if (!participantFileFound(g, messenger, fileName, notFoundText, notFoundTitle)) return false;
    // When no usable address comes back, the user has already been told, so the send stops here
    // with false.
    const std::optional<std::string> address = OwnerVendorAddressOrSay(g.Login.ServiceURL, messenger);
    if (!address) return false;
    BusyPointer busy(messenger);
    std::unique_ptr<UploaderComponent> uploader = makeUploaderFor(makeUploader, g.Login, *address);
    const std::string recipients = ReadExchangeFile(g, fileName);
    // The file's whole text is the first uploadBills argument and the other two are empty. The
    // caller sees only whether the exchange succeeded.
    return RunExchange(g, messenger, busy, *uploader,
                       [&](UploaderComponent& u) { return u.uploadBills(recipients, "", ""); })
        .succeeded();
}

}  // namespace

bool UploadOwnerList(Globals& g, Messenger& messenger, const UploaderFactory& makeUploader) {
    WriteOwnerListFile(g);
    return sendRecipients(g, messenger, makeUploader, g.Files.OwnerListFileName, OwnerFileNotFoundText,
                          "Owner Orvanta");
}

bool UploadVendorList(Globals& g, Messenger& messenger, const UploaderFactory& makeUploader) {
    WriteVendorListFile(g);
    return sendRecipients(g, messenger, makeUploader, g.Files.VendorListFileName, VendorFileNotFoundText,
                          "Vendor Orvanta");
}

bool UploadTenantList(Globals& g, Messenger& messenger, const UploaderFactory& makeUploader) {
    if (!participantFileFound(g, messenger, g.Files.TenantListFileName, TenantFileNotFoundText, "Tenant Orvanta"))
        return false;
    BusyPointer busy(messenger);
    // Tenants go to the login's service URL itself, with no owner and vendor address lookup.
    std::unique_ptr<UploaderComponent> uploader = makeUploaderFor(makeUploader, g.Login, g.Login.ServiceURL);
    const std::string tenants = ReadExchangeFile(g, g.Files.TenantListFileName);
    // Here the tenant text is the second uploadTenants argument; the first is empty.
    const ExchangeOutcome outcome =
        RunExchange(g, messenger, busy, *uploader, [&](UploaderComponent& u) { return u.uploadTenants("", tenants); });
    // Every tenant upload ends with the payment request: payments it brings are kept for posting,
    // also those received before a cancel.
    KeepFetchedPayments(g, messenger, outcome.payments);
    return outcome.succeeded();
}

}  // namespace tp
