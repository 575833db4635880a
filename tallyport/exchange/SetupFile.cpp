#include "SetupFile.h"

#include "AppError.h"
#include "ExchangeFields.h"
#include "ExchangeFiles.h"
#include "Globals.h"
#include "HostQueries.h"
#include "Messenger.h"
#include "TextRules.h"

namespace tp {

void WriteSetupFile(Globals& g, Messenger& messenger) {
    BusyPointer busy(messenger);
    ResultSet company = g.database().query(queries::CompanyFirstRow);
    if (!company.next())
        throw AppError(err::NoCurrentRecord,
                       "No current record: the Company table is empty. Enter the company's name and contact "
                       "details in Hestora, then try again.");
    const std::string site = trim(g.Files.SiteCode);
    // The company's six values are the same on every line.
    const std::string companyFields = trimmedField(company, "CName1") + "|" + trimmedField(company, "CEmail1") + "|" +
                                      trimmedField(company, "CEmail1") + "|" + trimmedField(company, "CPhone1") + "|" +
                                      trimmedField(company, "CPhone2");

    ResultSet row = g.database().query(queries::OccupancyByOwner);
    const int ownerID = row.fieldIndex("OwnerID"), ownerFirst = row.fieldIndex("OFirstName1"),
              ownerLast = row.fieldIndex("OLastName1"), propID = row.fieldIndex("PropID"),
              propName = row.fieldIndex("PropName"), address1 = row.fieldIndex("PropAddress1"),
              address2 = row.fieldIndex("PropAddress2"), city = row.fieldIndex("PropCity"),
              state = row.fieldIndex("PropState"), zip = row.fieldIndex("PropZip"),
              unitTenant = row.fieldIndex("UTenantID"), unitAddress = row.fieldIndex("UAddress");
    std::string text;
    std::string place;  // the property's city, state and zip, written twice on every line
    while (row.next()) {
        place.clear();
        appendTrimmed(place, row, city);
        place += '|';
        appendTrimmed(place, row, state);
        place += '|';
        appendTrimmed(place, row, zip);
        text += site;
        appendKey(text += '|', "O", row, ownerID);
        appendName(text += '|', row, ownerFirst, ownerLast);
        appendKey(text += '|', "P", row, propID);
        appendTrimmed(text += '|', row, propName);
        (text += '|') += companyFields;
        appendStreet(text += '|', row, address1, address2, " ");
        (text += '|') += place;
        appendKey(text += '|', "U", row, unitTenant);
        appendTrimmed(text += '|', row, unitAddress);
        (text += '|') += place;
        text += "\r\n";
    }
    writeExchangeFile(g.pathOf(g.Files.SetupFileName), text);
}

}  // namespace tp
