/*
 * Turns a participant's service flag into the action word that ends its line. The owner and vendor
 * forms first test for a missing name, which gives "delete" whatever the flag holds.
 */
#include "ParticipantAction.h"

#include "ExchangeFields.h"
#include "ResultSet.h"
#include "TextRules.h"

namespace tp {

std::string flagAction(std::string_view flag) {
    const std::string trimmed = trim(flag);
    if (trimmed == "D") return "delete";
    if (trimmed == "Y") return "activate";
    return "deactivate";
}

std::string ownerAction(const ResultSet& owner) {
    if (nameRule(owner, "OFirstName1", "OLastName1").empty()) return "delete";
    return flagAction(owner.text("OACH"));
}

std::string vendorAction(const ResultSet& vendor) {
    if (trimmedField(vendor, "VenName").empty()) return "delete";
    return flagAction(vendor.text("VACH"));
}

}  // namespace tp
