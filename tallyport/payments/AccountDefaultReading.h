// How the ledger posting and the deposit read the ID file's defaults. An account default is a
// category name, ";", a one-letter status, one separator and the account number ("Rent
// Income;B-4000"); the posting takes the account number and the status letter from it. A remark
// default may name the month with "MONTH", which becomes the current month's name. Every reading
// works on the default without its leading and trailing blanks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tp {

struct CalendarDate;

// The text after the first ";" without its first two characters (the status letter and the
// separator); without a ";", the default without its first two characters.
std::string accountNumberText(std::string_view accountDefault);

// Whether a posting can use the default: it is not empty, and its account number text is a number
// that makes a 32-bit account number.
bool isUsableAccountDefault(std::string_view accountDefault);

// The account number: 0 for an empty default; otherwise the numeric value of the account number
// text rounded to a whole number (half to even). Error 6 when it does not fit 32 bits.
std::int32_t AccountIDOf(std::string_view accountDefault);

// The status letter: the character right after the first ";" (without a ";", the first
// character); "" for an empty default.
std::string StatusLetterOf(std::string_view accountDefault);

// The remark: the first "MONTH" (capitals) replaced by the month's English name, then trimmed.
std::string ExpandRemark(std::string_view remarkDefault, const CalendarDate& today);

}  // namespace tp
