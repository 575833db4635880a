#include "ParticipantListFiles.h"

#include "ExchangeFields.h"
#include "ExchangeFiles.h"
#include "Globals.h"
#include "ParticipantAction.h"
#include "TextRules.h"

namespace tp {
namespace {

// Whether the number at the start of a text lies between 1 and 100 inclusive, compared as written:
// no decimal is rounded away (100.00001 is above 100) and a number of any size is merely too large.
bool shareBetweenOneAndHundred(const std::string& text) {
    const std::string value = numericValueText(text);  // shortest plain form: "0.5", "100", "-3"
    if (value.front() == '-') return false;
    const std::size_t point = value.find('.');
    const std::string whole = value.substr(0, point);
    if (whole == "0" || whole.size() > 3) return false;
    const int wholeValue = std::stoi(whole);
    return wholeValue < 100 || (wholeValue == 100 && point == std::string::npos);
}

// A second owner is sent when OPercent2 is present, the second owner has a name and the number at
// the start of OPercent2 lies between 1 and 100.
bool hasSecondOwner(const ResultSet& owner) {
    if (owner.isNull("OPercent2")) return false;
    if (nameRule(owner, "OFirstName2", "OLastName2").empty()) return false;
    return shareBetweenOneAndHundred(owner.text("OPercent2"));
}

// Writes the lines of every row of `table`, in the order the database keeps them, as `fileName`.
void writeParticipantFile(Globals& g, const std::string& table, std::string (*linesOf)(const ResultSet&),
                          const std::string& fileName) {
    ResultSet row = g.database().query("SELECT * FROM " + table + " ORDER BY rowid");
    std::string text;
    while (row.next()) text += linesOf(row);
    writeExchangeFile(g.pathOf(fileName), text);
}

}  // namespace

std::string ownerLines(const ResultSet& owner) {
    const std::string address = streetRule(owner, "OAddress1", "OAddress2", " ") + "|" + trimmedField(owner, "OCity") +
                                "|" + trimmedField(owner, "OState") + "|" + trimmedField(owner, "OZip");
    std::string lines = keyField("O", owner, "OwnerID") + "|Owner|" + nameRule(owner, "OFirstName1", "OLastName1") +
                        "|" + address + "||||" + trimmedField(owner, "OPhone1") + "|" + trimmedField(owner, "OPhone2") +
                        "|" + trimmedField(owner, "OEmail1") + "|" + ownerAction(owner) + "\r\n";
    if (hasSecondOwner(owner))
        lines += keyField("O%", owner, "OwnerID") + "|Owner|" + nameRule(owner, "OFirstName2", "OLastName2") + "|" +
                 address + "|||||||" + flagAction(owner.text("OACH")) + "\r\n";
    return lines;
}

std::string vendorLine(const ResultSet& vendor) {
    return keyField("V", vendor, "VenID") + "|Vendor|" + trimmedField(vendor, "VenName") + "|" +
           streetRule(vendor, "VenAddress1", "VenAddress2", ", ") + "|" + trimmedField(vendor, "VenCity") + "|" +
           trimmedField(vendor, "VenState") + "|" + trimmedField(vendor, "VenZip") + "|||" +
           trimmedField(vendor, "VenContact") + "|" + trimmedField(vendor, "VenPhone1") + "|" +
           trimmedField(vendor, "VenPhone2") + "|" + trimmedField(vendor, "VenEmail1") + "|" + vendorAction(vendor) +
           "\r\n";
}

void WriteOwnerListFile(Globals& g) { writeParticipantFile(g, "Owners", ownerLines, g.Files.OwnerListFileName); }

void WriteVendorListFile(Globals& g) { writeParticipantFile(g, "Vendors", vendorLine, g.Files.VendorListFileName); }

}  // namespace tp
