/*
 * Produces the vendor participant file. WriteVendorListFile reads every Vendors row in rowid
 * order, vendorLine turns each into one "|"-joined line ending with CR LF, and the joined text is
 * written as the file the globals name.
 */
#include "VendorListFile.h"

#include "ExchangeFields.h"
#include "ExchangeFiles.h"
#include "Globals.h"
#include "ParticipantAction.h"

namespace tp {
namespace {

constexpr const char* VendorsInTableOrder = "SELECT * FROM Vendors ORDER BY rowid";

}  // namespace

std::string vendorLine(const ResultSet& vendor) {
    // The two empty fields after the zip keep the line at 14 fields. vendorAction sends "delete"
    // for a vendor whose trimmed name is empty.
    return keyField("V", vendor, "VenID") + "|Vendor|" + trimmedField(vendor, "VenName") + "|" +
           streetRule(vendor, "VenAddress1", "VenAddress2", ", ") + "|" + trimmedField(vendor, "VenCity") + "|" +
           trimmedField(vendor, "VenState") + "|" + trimmedField(vendor, "VenZip") + "|||" +
           trimmedField(vendor, "VenContact") + "|" + trimmedField(vendor, "VenPhone1") + "|" +
           trimmedField(vendor, "VenPhone2") + "|" + trimmedField(vendor, "VenEmail1") + "|" + vendorAction(vendor) +
           "\r\n";
}

void WriteVendorListFile(Globals& g) {
    ResultSet vendor = g.database().query(VendorsInTableOrder);
    std::string text;
    while (vendor.next()) text += vendorLine(vendor);
    writeExchangeFile(g.pathOf(g.Files.VendorListFileName), text);
}

}  // namespace tp
