// RemittanceAdvice: what the office tells each payee a payment run paid, built from the journal's
// record of the run (its paid checks, PaidRunCheck) and the register rows the run wrote (each paid
// check's SplitPrintedChecks rows), so that it can be printed again long after the entered checks
// are gone. The office from the first Company row; each payee's name and postal address from its
// Owners or Vendors row as the participant files take them (an owner's second owner by the second
// name pair, at the owner's address; a payee no longer on file by the name on its check, without an
// address); each split's ledger named from the current Owners, Properties, Units and Tenants rows.
// Payees are in the order of their first check in the run, their checks in the order of the bill
// lines.
#pragma once

#include "Money.h"
#include "PaidRunCheck.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tp {

struct Globals;

inline constexpr const char* RemittancePaidByText = "Paid by electronic transfer through Orvanta";

struct RemittanceSplit {
    std::string ledger;  // "Property P10 Oak Court": the ledger posted to and its name
    std::string remark;
    Money amount;  // the part of the check, 0 or above
};

struct RemittanceCheck {
    PaidRunCheck check;
    std::vector<RemittanceSplit> splits;
};

struct RemittancePayee {
    std::string key;  // "O12", "O%12", "V3"
    std::string name;
    std::vector<std::string> address;  // street, then "City, ST Zip"; none when unknown
    std::vector<RemittanceCheck> checks;
    Money total;
};

struct RemittanceOffice {
    std::string name;
    std::vector<std::string> address;  // when the Company table has address fields
    std::string email;
    std::string phone;  // the two phones, joined by " / "
};

struct RemittanceAdvice {
    std::int64_t run = 0;
    std::string runDate;  // ISO
    RemittanceOffice office;
    std::vector<RemittancePayee> payees;
};

// The title of the messages about remittance advices.
inline constexpr const char* RemittanceMessageTitle = "Orvanta Remittance";

// The advice of a payment run on record, for every payee it paid or for the one payee `payeeKey`
// names ("O12", "V3"; "" for all). Nothing, with `problem` saying why, when the run is not on
// record, is not posted, paid no check, paid nothing to that payee, or holds an amount in the
// journal that cannot be read exactly.
std::optional<RemittanceAdvice> readRemittanceAdvice(Globals& g, std::int64_t run, const std::string& payeeKey,
                                                     std::string& problem);

// "Remittance advices for 2 payees of the payment run of 12/15/2026 are printed.", with the file's
// path below when they went to one.
std::string remittancePrintedText(const RemittanceAdvice& advice, const std::filesystem::path& file = {});

// "Orvanta Remittance 2026-12-15.pdf": the file a printout of the run of that date is proposed to
// go to.
std::string remittanceFileName(const std::string& runDate);

}  // namespace tp
