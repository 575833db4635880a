/*
 * Builds the tenant participant file from the occupancy query. tenantLines finds each field's
 * index once, then writes one pipe-separated line per row: the site, the owner, property, unit and
 * tenant keys, the balance, the start date, "Rent", the names, the address, and an action word
 * from tenantAction. WriteTenantListFile checks the login first, then writes the text, or removes
 * the file when there are no lines.
 */
#include "TenantListFile.h"

#include "ExchangeFields.h"
#include "ExchangeFiles.h"
#include "Globals.h"
#include "HostQueries.h"
#include "LoginCommand.h"
#include "Messenger.h"
#include "RowScan.h"
#include "StoredBalance.h"
#include "TextRules.h"

#include <filesystem>

namespace tp {

namespace {

// The action word for a tenant from its trimmed first name and flag: "delete" for the VACANT
// placeholder or flag "D", "activate" for flag "Y", "deactivate" otherwise (exact, case-sensitive).
const char* tenantAction(std::string_view firstName, std::string_view flag) {
    // The VACANT prefix wins over any flag, so a placeholder such as "VACANT 3" is always deleted.
    if (leftChars(firstName, 6) == "VACANT") return "delete";
    if (flag == "D") return "delete";
    if (flag == "Y") return "activate";
    return "deactivate";
}

// The file's lines, one for every row of the occupancy join ("" for none).
std::string tenantLines(Globals& g) {
    RowScan row(g.database(), queries::OccupancyInTableOrder);
    const int ownerID = row.fieldIndex("OwnerID"), propID = row.fieldIndex("PropID"),
              unitTenant = row.fieldIndex("UTenantID"), tenantID = row.fieldIndex("TenantID"),
              balance = row.fieldIndex("TCurrBal"), startDate = row.fieldIndex("TStartDate"),
              firstName = row.fieldIndex("TFirstName1"), lastName = row.fieldIndex("TLastName1"),
              unitAddress = row.fieldIndex("UAddress"), city = row.fieldIndex("PropCity"),
              state = row.fieldIndex("PropState"), zip = row.fieldIndex("PropZip"), flag = row.fieldIndex("TACH");
    const std::string site = trim(g.Files.SiteCode);
    std::string text;
    // These buffers are reused from row to row. tenantKey is written twice on each line.
    std::string tenantKey, first, flagText, scratch;
    while (row.next()) {
        tenantKey.clear();
        appendKey(tenantKey, "T", row, tenantID);
        first.clear();
        appendTrimmed(first, row, firstName);
        text += site;
        appendKey(text += '|', "O", row, ownerID);
        appendKey(text += '|', "P", row, propID);
        appendKey(text += '|', "U", row, unitTenant);
        (text += '|') += tenantKey;
        text += '|';
        // A null balance leaves the field empty between its bars. The description of the value is
        // made by a callable, so its text is built only if money calls it.
        if (!row.isNull(balance))
            text += balanceText(row.money(balance, [&] {
                std::string id;
                return "the " + balanceName("Tenants", "TCurrBal", "TenantID", std::string(row.textView(tenantID, id)));
            }));
        (text += '|') += shortDateText(row.textView(startDate, scratch));
        (text += "|Rent|") += tenantKey;
        (text += '|') += first;
        appendTrimmed(text += '|', row, lastName);
        appendTrimmed(text += '|', row, unitAddress);
        appendTrimmed(text += '|', row, city);
        appendTrimmed(text += '|', row, state);
        appendTrimmed(text += '|', row, zip);
        flagText.clear();
        // The flag is trimmed before it is compared, so " Y " counts as activate.
        appendTrimmed(flagText, row, flag);
        ((text += '|') += tenantAction(first, flagText)) += "|\r\n";
    }
    return text;
}

}  // namespace

void WriteTenantListFile(Globals& g, Messenger& messenger) {
    // If the login check refuses, nothing is written and an old file stays as it is.
    if (!LoginCheck(g.Login, messenger)) return;
    BusyPointer busy(messenger);
    const std::string text = tenantLines(g);
    const std::filesystem::path file = g.pathOf(g.Files.TenantListFileName);
    // With no rows, the file is removed rather than written empty.
    if (!text.empty()) {
        writeExchangeFile(file, text);
    } else {
        deleteFileIfPresent(file);
    }
}

}  // namespace tp
