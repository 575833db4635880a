/*
 * Builds the owner participant file. WriteOwnerListFile reads every Owners row in rowid order and
 * hands each to ownerLines. ownerLines writes the owner line and, when hasSecondOwner allows it, a
 * second-owner line. The joined text of all rows is written as the exchange file whose name the
 * globals hold.
 */
#include "OwnerListFile.h"

#include "ExchangeFields.h"
#include "ExchangeFiles.h"
#include "Globals.h"
#include "ParticipantAction.h"
#include "TextRules.h"

namespace tp {
namespace {

// Ordering by rowid lists the owners in the order the database keeps them, so each run gives the
// same line order.
constexpr const char* OwnersInTableOrder = "SELECT * FROM Owners ORDER BY rowid";

// A second owner is sent when OPercent2 is present, the second owner has a name and the number at
// the start of OPercent2 lies between 1 and 100.
bool hasSecondOwner(const ResultSet& owner) {
    if (owner.isNull("OPercent2")) return false;
    if (nameRule(owner, "OFirstName2", "OLastName2").empty()) return false;
    // The share is checked as a parsed Money amount: "100" passes, while "0.5" falls below 1 and
    // gives no second line.
    const Money share = numericValueMoney(owner.text("OPercent2"));
    return share >= Money::fromWhole(1) && share <= Money::fromWhole(100);
}

}  // namespace

std::string ownerLines(const ResultSet& owner) {
    // The address is built once and shared, so the second-owner line always carries the first
    // owner's street, city, state and zip.
    const std::string address = streetRule(owner, "OAddress1", "OAddress2", " ") + "|" + trimmedField(owner, "OCity") +
                                "|" + trimmedField(owner, "OState") + "|" + trimmedField(owner, "OZip");
    std::string lines = keyField("O", owner, "OwnerID") + "|Owner|" + nameRule(owner, "OFirstName1", "OLastName1") +
                        "|" + address + "||||" + trimmedField(owner, "OPhone1") + "|" + trimmedField(owner, "OPhone2") +
                        "|" + trimmedField(owner, "OEmail1") + "|" + ownerAction(owner) + "\r\n";
    // The second line's action comes straight from the flag rule on OACH. It never gets the
    // "delete" that ownerAction gives a first owner without a name.
    if (hasSecondOwner(owner))
        lines += keyField("O%", owner, "OwnerID") + "|Owner|" + nameRule(owner, "OFirstName2", "OLastName2") + "|" +
                 address + "|||||||" + flagAction(owner.text("OACH")) + "\r\n";
    return lines;
}

void WriteOwnerListFile(Globals& g) {
    ResultSet owner = g.database().query(OwnersInTableOrder);
    std::string text;
    while (owner.next()) text += ownerLines(owner);
    writeExchangeFile(g.pathOf(g.Files.OwnerListFileName), text);
}

}  // namespace tp
