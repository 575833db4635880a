// PayeePayouts: what each owner and vendor was paid by Orvanta transfer in a year (the runs sent
// in it, by the run's date), for the checks before the year's tax forms: one line per payee key as
// the bill lines write it (O12, O%12, V3), with the payee's name (as the remittance advice names
// it), the number of checks paid, their total, and the first and last date a run paid it. Owners
// come first, then vendors, each by number (an owner before its second owner). The same lines as
// CSV for a spreadsheet: a header, values quoted only where needed, CR LF after every line.
#pragma once

#include "Money.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tp {

struct Globals;

struct PayeePayout {
    std::string key;  // "O12", "O%12", "V3"
    std::string name;
    std::int64_t checks = 0;
    Money total;
    std::string first, last;  // ISO dates of the first and last run that paid it
};

inline constexpr const char* PayoutsCsvHeader = "Payee ID,Name,Checks,Total,First Date,Last Date";

std::vector<PayeePayout> readPayeePayouts(Globals& g, int year);

// The lines as CSV (the total in its plain form, the dates in the short form).
std::string payoutsCsv(const std::vector<PayeePayout>& payouts);

}  // namespace tp
