// CalendarDate: a day of the calendar as the program reads it from the service and writes it into
// the host database. The service writes dates as M/D/YYYY (month and day with one or two digits);
// YYYY-MM-DD is read too. Only real days are dates (no February 30); the database keeps them in
// ISO form. Today's date and the English month name serve the ledger remarks and the deposit.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tp {

struct CalendarDate {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;    // 1 to 31

    // M/D/YYYY or YYYY-MM-DD, blanks around it allowed; nothing for any other text or a day the
    // calendar does not have.
    static std::optional<CalendarDate> fromText(std::string_view text);
    // Today in the local time zone.
    static CalendarDate today();

    // YYYY-MM-DD.
    std::string isoText() const;
    // The month's full English name ("March").
    std::string monthName() const;

    auto operator<=>(const CalendarDate&) const = default;
};

}  // namespace tp
