/*
 * Turns payee keys and post-to codes into printable names and addresses. Five look-up queries are
 * prepared in the constructor, and each call reruns one of them with a new number. Fields are then
 * read from the row that rerun made current. describe splits a key into its letter prefix and
 * number and reads a vendor or owner row. ledger names the ledger a split posts to.
 */
#include "PayeeNames.h"

#include "ExchangeFields.h"
#include "HostDatabase.h"
#include "HostQueries.h"
#include "TextRules.h"

#include <cctype>

namespace tp {
namespace {

// The row with this number, on `lookup`.
bool find(ResultSet& lookup, const std::string& number) {
    if (number.empty()) return false;
    // The number is bound as an integer when numericValueWhole reads a whole value from it, and
    // otherwise as the text itself.
    const std::optional<std::int64_t> whole = numericValueWhole(number);
    return lookup.rerun({whole ? FieldValue(*whole) : FieldValue(number)});
}

std::string joined(const std::string& first, const char* joiner, const std::string& second) {
    // The joiner is added only when both sides are non-empty: ("Salem", ", ", "OR 97301") gives
    // "Salem, OR 97301", and ("", ", ", "OR") gives "OR".
    return first + (!first.empty() && !second.empty() ? joiner : "") + second;
}

}  // namespace

std::vector<std::string> postalLines(const std::string& street, const std::string& city, const std::string& state,
                                     const std::string& zip) {
    std::vector<std::string> lines;
    // The nested joins drop the separators of missing parts: city "", state "OR" and zip "97301"
    // give the line "OR 97301".
    for (const std::string& line : {street, joined(city, ", ", joined(state, " ", zip))})
        if (!line.empty()) lines.push_back(line);
    return lines;
}

PayeeNames::PayeeNames(HostDatabase& db)
    : owner_(db.query("SELECT * FROM Owners WHERE OwnerID = ? ORDER BY rowid LIMIT 1")),
      vendor_(db.query("SELECT * FROM Vendors WHERE VenID = ? ORDER BY rowid LIMIT 1")),
      property_(db.query("SELECT PropName FROM Properties WHERE PropID = ? ORDER BY rowid LIMIT 1")),
      unit_(db.query(queries::UnitAddressByNumber)),
      tenant_(db.query(queries::TenantNameByNumber)) {}

PayeeNames::Payee PayeeNames::describe(const std::string& payeeKey, const std::string& nameOnCheck) {
    // The number starts at the first character not in "OV%": "O%12" gives prefix "O%" and number
    // "12". A key made only of those letters has no number, and find then rejects it.
    const std::size_t digits = payeeKey.find_first_not_of("OV%");
    const std::string prefix = payeeKey.substr(0, digits);
    const std::string number = digits == std::string::npos ? std::string() : payeeKey.substr(digits);
    // Starts from the trimmed name on the check with no address; this is returned unchanged when
    // the payee's row is not found.
    Payee payee{trim(nameOnCheck), {}};
    if (prefix == "V") {
        if (!find(vendor_, number)) return payee;
        payee.name = trimmedField(vendor_, "VenName");
        if (const std::string contact = trimmedField(vendor_, "VenContact"); !contact.empty())
            payee.address.push_back("Attn: " + contact);
        for (std::string& line : postalLines(streetRule(vendor_, "VenAddress1", "VenAddress2", ", "),
                                             trimmedField(vendor_, "VenCity"), trimmedField(vendor_, "VenState"),
                                             trimmedField(vendor_, "VenZip")))
            payee.address.push_back(std::move(line));
        return payee;
    }
    // Every prefix other than "V" is read as an owner. "O%" uses the second name pair of the same
    // owner row.
    if (!find(owner_, number)) return payee;
    payee.name = prefix == "O%" ? nameRule(owner_, "OFirstName2", "OLastName2")
                                : nameRule(owner_, "OFirstName1", "OLastName1");
    payee.address = postalLines(streetRule(owner_, "OAddress1", "OAddress2", " "), trimmedField(owner_, "OCity"),
                                trimmedField(owner_, "OState"), trimmedField(owner_, "OZip"));
    return payee;
}

std::string PayeeNames::ledger(const std::string& postTo, const std::string& number, const std::string& account) {
    // Only the upper-cased first letter of the code counts, so "p" and "Prop" both name a
    // property. An empty code falls to the account.
    const char code = postTo.empty() ? 0 : static_cast<char>(std::toupper(static_cast<unsigned char>(postTo[0])));
    switch (code) {
    case 'O':
        return joined("Owner O" + number, " ", find(owner_, number) ? nameRule(owner_, "OFirstName1", "OLastName1") : "");
    case 'P':
        return joined("Property P" + number, " ", find(property_, number) ? trimmedField(property_, "PropName") : "");
    case 'U': return joined("Unit U" + number, " ", find(unit_, number) ? trimmedField(unit_, "UAddress") : "");
    case 'T': return joined("Tenant T" + number, " ", tenantName(number));
    case 'B': {
        const std::string unit = find(unit_, number) ? trimmedField(unit_, "UAddress") : "";
        return joined("Tenant and unit T" + number, " ", joined(tenantName(number), ", ", unit));
    }
    default: return joined("Account", " ", account);
    }
}

std::string PayeeNames::tenantName(const std::string& number) {
    return find(tenant_, number) ? nameRule(tenant_, "TFirstName1", "TLastName1") : "";
}

}  // namespace tp
