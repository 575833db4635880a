// The tenant export "OrvantaExport.csv": a comma-separated file of the tenants who take part in
// the Orvanta service, for a mail merge that tells each tenant the TID to log in with. A header
// line, then one line of 11 fields per qualifying tenant (trimmed flag exactly "Y", trimmed first
// name not exactly "VACANT") in the order the database keeps the tenants. A value holding a comma,
// a double quote, a CR or an LF is written in double quotes with its quotes doubled, so that the
// reader keeps the columns; every other value is written as it is. Written atomically; when no
// tenant qualifies, the user is told and no export file is left in the program folder.
#pragma once

#include <string>
#include <string_view>

namespace tp {

struct Globals;
class Messenger;

inline constexpr const char* TenantExportFileName = "OrvantaExport.csv";
inline constexpr const char* TenantExportHeader =
    "Tenant ID,Tenant First Name,Tenant LastName,Property/Building Name,Rental Unit Address,Tenant Mailing "
    "Address,Tenant Mailing City,Tenant Mailing State,Tenant Mailing Zip,Tenant Email Address 1,Tenant Email "
    "Address 2";

// The question of the export button (title "Orvanta Export"); the answer goes to LastAnswer.
// True on Yes.
bool AskToExportTenants(Globals& g, Messenger& messenger);

// The export after the login check; true when a file was written (the completion message), false
// when nobody qualified ("no tenants" message, the file deleted) or the login is missing.
bool ExportTenants(Globals& g, Messenger& messenger);

}  // namespace tp
