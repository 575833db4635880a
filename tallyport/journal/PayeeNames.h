// PayeeNames: the names a payment run's papers print, read from the host's current rows, each
// look-up prepared once: a payee's name and postal address by its payee key, as the participant
// files take them (an owner's second owner "O%12" by the second name pair, at the owner's address;
// a vendor's contact as "Attn: " above its street; a payee no longer on file by the name on its
// check, without an address), and the ledger a check's split was posted to, with its name.
#pragma once

#include "ResultSet.h"

#include <string>
#include <vector>

namespace tp {

class HostDatabase;

// The lines of a postal address that are not empty: the street, then "Springfield, IL 62701" (the
// parts there are).
std::vector<std::string> postalLines(const std::string& street, const std::string& city, const std::string& state,
                                     const std::string& zip);

class PayeeNames {
public:
    explicit PayeeNames(HostDatabase& db);

    struct Payee {
        std::string name;
        std::vector<std::string> address;  // none when the payee is no longer on file
    };
    // The payee "O12", "O%12" or "V3"; `nameOnCheck` when it is no longer on file.
    Payee describe(const std::string& payeeKey, const std::string& nameOnCheck);

    // "Property P10 Oak Court", "Tenant and unit T201 Maria Garcia, 12 Oak St Apt 1": the ledger a
    // split's post-to code and number name (the key alone when its row is gone); "Account 6900"
    // for a split that posts to no ledger.
    std::string ledger(const std::string& postTo, const std::string& number, const std::string& account);

private:
    std::string tenantName(const std::string& number);

    ResultSet owner_, vendor_, property_, unit_, tenant_;
};

}  // namespace tp
