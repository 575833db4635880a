/*
 * Writes the tenant CSV export. enrolledTenants builds the occupancy join with the flag matched
 * without regard to case. ExportTenants runs it after a login check, keeps the rows that pass
 * qualifies and formats each with exportLine below the header. The file is written only when at
 * least one tenant qualified; otherwise any earlier export is deleted so none stays behind.
 * AskToExportTenants is the separate question step and records the answer in LastAnswer.
 */
#include "TenantExport.h"

#include "ExchangeFields.h"
#include "ExchangeFiles.h"
#include "Globals.h"
#include "HostQueries.h"
#include "LoginCommand.h"
#include "Messenger.h"
#include "TextRules.h"

namespace tp {
namespace {

constexpr const char* ExportTitle = "Hestora Orvanta Export";

// The occupancy join of the tenants whose trimmed flag is Y in either case, in the order the
// database keeps the tenants.
std::string enrolledTenants() {
    return std::string(
               "SELECT Tenants.TenantID, Tenants.TFirstName1, Tenants.TLastName1, Properties.PropName, "
               "Units.UAddress, Tenants.TAddress, Tenants.TCity, Tenants.TState, Tenants.TZip, "
               "Tenants.TEmail1, Tenants.TEmail2, Tenants.TACH FROM ") +
           queries::OccupancyTables +
           " WHERE trim(Tenants.TACH) = 'Y' COLLATE NOCASE ORDER BY Tenants.rowid, Units.rowid";
}

constexpr const char* QuestionText =
    "This will create an export file in CSV format (comma separated values) for all Orvanta tenants selected. You "
    "can use this file in Excel and Word to create a merge letter informing your Tenants of their TID login and the "
    "benefits of the Orvanta service. The file name that will be created is 'OrvantaExport.csv' and will be found "
    "in your Hestora folder.\r\rDo you want to create the file now?";

// The query lets a lower-case y through; the export takes the exact flag only, and skips the
// placeholder tenant named exactly VACANT.
bool qualifies(const ResultSet& tenant) {
    return trimmedField(tenant, "TACH") == "Y" && trimmedField(tenant, "TFirstName1") != "VACANT";
}

std::string exportLine(const ResultSet& tenant) {
    // The line has eleven fields: the key with its "T" prefix, then the ten named columns. Each is
    // trimmed and passed through csvValue.
    std::string line = csvValue(keyField("T", tenant, "TenantID"));
    for (const char* field : {"TFirstName1", "TLastName1", "PropName", "UAddress", "TAddress", "TCity", "TState",
                              "TZip", "TEmail1", "TEmail2"})
        line += "," + csvValue(trimmedField(tenant, field));
    return line + "\r\n";
}

}  // namespace

bool AskToExportTenants(Globals& g, Messenger& messenger) {
    const Answer answer = messenger.ask(QuestionText, "Orvanta Export", MessageIcon::None);
    // The answer is stored before the test, so No and any other answer are recorded as well.
    g.LastAnswer = static_cast<int>(answer);
    return answer == Answer::Yes;
}

bool ExportTenants(Globals& g, Messenger& messenger) {
    // A failed login check returns before any query and leaves an existing export file as it was.
    if (!LoginCheck(g.Login, messenger)) return false;
    BusyPointer busy(messenger);
    ResultSet tenant = g.database().query(enrolledTenants());
    // The header is always in the text, so wroteTenant, not the length of the text, tells whether
    // anyone qualified.
    std::string text = std::string(TenantExportHeader) + "\r\n";
    bool wroteTenant = false;
    while (tenant.next()) {
        if (!qualifies(tenant)) continue;
        wroteTenant = true;
        text += exportLine(tenant);
    }
    const std::filesystem::path file = g.pathOf(TenantExportFileName);
    if (wroteTenant) {
        writeExchangeFile(file, text);
        // The pointer is restored before the message, so it is back to normal while the user reads
        // it.
        busy.restore();
        messenger.message("Export File Created\r\rFile Name: " + std::string(TenantExportFileName) +
                              "\r\rFile Path: " + file.string(),
                          ExportTitle, MessageIcon::Information);
    } else {
        deleteFileIfPresent(file);
        busy.restore();
        messenger.message("There are no Orvanta tenants selected. No export file was created", ExportTitle,
                          MessageIcon::Information);
    }
    return wroteTenant;
}

}  // namespace tp
