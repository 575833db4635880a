// PortfolioLookup: whom a payment record belongs to: the owner of its property, the address of its
// unit and the name of its tenant, each found by the key number of the record's key field. Every
// look-up is one indexed query, prepared once and run again for each record, so a file of many
// payments costs a few look-ups per record and never a search through every combination of
// property, unit and tenant. The results are those of such a search all the same: a look-up finds
// its row exactly when the row exists and the database holds at least one property, one unit and
// one tenant.
#pragma once

#include "ResultSet.h"

#include <optional>
#include <string>

namespace tp {

class HostDatabase;

class PortfolioLookup {
public:
    explicit PortfolioLookup(HostDatabase& db);

    // "O" and the owner number of the property (blanks removed), or nothing.
    std::optional<std::string> ownerOf(const std::string& propertyNumber);
    // The unit's address (`UAddress`, "" when absent), or nothing.
    std::optional<std::string> unitAddressOf(const std::string& unitNumber);
    // "Last, First", or the last name alone when the first name is blank; or nothing.
    std::optional<std::string> tenantNameOf(const std::string& tenantNumber);

private:
    bool find(ResultSet& lookup, const std::string& number);

    bool allThreeHoldRows_ = false;
    ResultSet property_;
    ResultSet unit_;
    ResultSet tenant_;
};

}  // namespace tp
