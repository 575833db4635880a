/*
 * Prepares three parameterised queries once and reruns each one per record, with the record's key
 * number as the criterion. The constructor first runs an existence query; unless it reports rows
 * in all three tables, every look-up gives nothing without running its query.
 */
#include "PortfolioLookup.h"

#include "HostDatabase.h"
#include "HostQueries.h"
#include "TextRules.h"

namespace tp {
namespace {

bool allThreeHoldRows(HostDatabase& db) {
    ResultSet exists = db.query(queries::PropertiesUnitsAndTenantsExist);
    // A missing row or a null AllThree counts as false.
    return exists.next() && exists.integer("AllThree").value_or(0) != 0;
}

}  // namespace

// Each query is prepared with a null parameter; its columns are read only after a rerun with a
// real criterion.
PortfolioLookup::PortfolioLookup(HostDatabase& db)
    : allThreeHoldRows_(allThreeHoldRows(db)),
      property_(db.query(queries::PropertyOwnerByNumber, {nullValue()})),
      unit_(db.query(queries::UnitAddressByNumber, {nullValue()})),
      tenant_(db.query(queries::TenantNameByNumber, {nullValue()})) {}

bool PortfolioLookup::find(ResultSet& lookup, const std::string& number) {
    // The && skips the query entirely when the three tables were not all found to hold rows; a
    // false rerun makes the caller give nothing.
    return allThreeHoldRows_ && lookup.rerun({criterionNumber(number)});
}

std::optional<std::string> PortfolioLookup::ownerOf(const std::string& propertyNumber) {
    if (!find(property_, propertyNumber)) return std::nullopt;
    return "O" + trim(property_.text("POwnerID"));
}

std::optional<std::string> PortfolioLookup::unitAddressOf(const std::string& unitNumber) {
    if (!find(unit_, unitNumber)) return std::nullopt;
    return unit_.text("UAddress");
}

std::optional<std::string> PortfolioLookup::tenantNameOf(const std::string& tenantNumber) {
    if (!find(tenant_, tenantNumber)) return std::nullopt;
    const std::string first = tenant_.text("TFirstName1");
    const std::string last = tenant_.text("TLastName1");
    // The blank test trims the first name, but the names are joined untrimmed: last "L" and first
    // "F" give "L, F".
    return trim(first).empty() ? last : last + ", " + first;
}

}  // namespace tp
