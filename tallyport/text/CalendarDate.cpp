/*
 * Parses M/D/YYYY or YYYY-MM-DD, after trimming, into a CalendarDate, and checks the day against
 * the month's length including leap years. It also gives today's local date, the ISO text and the
 * month's name.
 */
#include "CalendarDate.h"

#include "LocalTime.h"
#include "TextRules.h"

#include <cstdio>

namespace tp {
namespace {

constexpr const char* MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December"};

// Gregorian rule: 1900 is not a leap year, 2000 is.
bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month must already be 1 to 12; in fromText the range check runs before this call.
    return month == 2 && isLeapYear(year) ? 29 : Days[month - 1];
}

// The digits at `at` (between `least` and `most` of them) as a number; `at` moves past them.
std::optional<int> digits(std::string_view text, std::size_t& at, std::size_t least, std::size_t most) {
    int value = 0;
    std::size_t count = 0;
    // Stops after `most` digits: reading "2024" with at most 2 takes 20, and the following 2 then
    // fails the separator check.
    while (at < text.size() && count < most && text[at] >= '0' && text[at] <= '9') {
        value = value * 10 + (text[at++] - '0');
        ++count;
    }
    if (count < least) return std::nullopt;
    return value;
}

bool separator(std::string_view text, std::size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

}  // namespace

std::optional<CalendarDate> CalendarDate::fromText(std::string_view text) {
    const std::string t = trim(text);
    const std::string_view s(t);
    std::size_t at = 0;
    std::optional<int> year, month, day;
    // Any slash selects the month/day/year form, where month and day may have one or two digits:
    // "3/7/2024" parses, while "2024-3-07" fails because the dash form needs exactly two.
    if (s.find('/') != std::string_view::npos) {
        month = digits(s, at, 1, 2);
        if (!month || !separator(s, at, '/')) return std::nullopt;
        day = digits(s, at, 1, 2);
        if (!day || !separator(s, at, '/')) return std::nullopt;
        year = digits(s, at, 4, 4);
    } else {
        year = digits(s, at, 4, 4);
        if (!year || !separator(s, at, '-')) return std::nullopt;
        month = digits(s, at, 2, 2);
        if (!month || !separator(s, at, '-')) return std::nullopt;
        day = digits(s, at, 2, 2);
    }
    // Trailing characters such as "2024-03-07x" leave `at` short of the end and are rejected.
    if (!year || !month || !day || at != s.size()) return std::nullopt;
    // 2/29/2023 is rejected, 2/29/2024 is accepted, and year 0000 fails the year < 1 check.
    if (*year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month)) return std::nullopt;
    return CalendarDate{*year, *month, *day};
}

CalendarDate CalendarDate::today() {
    const std::tm local = localNow();
    // tm_year counts from 1900 and tm_mon from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string CalendarDate::isoText() const {
    // 48 bytes hold the text for any int values.
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

// A month outside 1 to 12 gives an empty name.
std::string CalendarDate::monthName() const { return month >= 1 && month <= 12 ? MonthNames[month - 1] : ""; }

}  // namespace tp
