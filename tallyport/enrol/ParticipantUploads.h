// The participant uploads an enrolment screen runs when it closes after its list was changed:
// UploadOwnerList and UploadVendorList write their participant file and send its lines as
// recipients to the owner and vendor address; UploadTenantList sends the tenant participant file
// (written just before by WriteTenantListFile) as tenant lines to the service address, and keeps
// any payments the trailing payment request brings. Each runs as one exchange (progress, cancel,
// LastResult and LastStatus, the result message). A file that is not there is said with the
// routine's own message and nothing is sent; an owner and vendor address that cannot be used is
// said and nothing is sent. Each returns whether the service answered with success.
#pragma once

#include "UploaderComponent.h"

namespace tp {

struct Globals;
class Messenger;

inline constexpr const char* OwnerFileNotFoundText =
    "The Owner Orvanta file was not found. Please make sure that you have set up the Owners that are participating "
    "in the Orvanta system.";
inline constexpr const char* VendorFileNotFoundText =
    "The Vendor Orvanta file was not found. Please make sure that you have set up the Vendors that are "
    "participating in the Orvanta system.";
inline constexpr const char* TenantFileNotFoundText =
    "The Tenant Orvanta file was not found. Please make sure that you have set up the Tenants that are "
    "participating in the Orvanta system.";

bool UploadOwnerList(Globals& g, Messenger& messenger, const UploaderFactory& makeUploader);
bool UploadVendorList(Globals& g, Messenger& messenger, const UploaderFactory& makeUploader);
bool UploadTenantList(Globals& g, Messenger& messenger, const UploaderFactory& makeUploader);

}  // namespace tp
