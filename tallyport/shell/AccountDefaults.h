// AccountDefaults: the six account defaults of the host's ID file (lines 9, 10 and 15 to 18), kept
// exactly as read. An account default holds a name, ";", a one-letter status, one separator and
// the account number; the ledger posting splits it.
#pragma once

#include <string>

namespace tp {

struct AccountDefaults {
    std::string RentIncomeDefault;
    std::string RentRemarkDefault;
    std::string MgmtFeeDefault;
    std::string MgmtFeeRemarkDefault;
    std::string LateFeeDefault;
    std::string LateFeeRemarkDefault;
};

}  // namespace tp
