// Dates as the service writes them (M/D/YYYY with one or two digits for month and day) and in ISO
// form are read into calendar days; anything else, or a day the calendar does not have, is no date.
#include "CalendarDate.h"

#include <gtest/gtest.h>

namespace tp {
namespace {

TEST(CalendarDateTest, TheServicesFormsAreReadAndEveryOtherTextIsNoDate) {
    struct Case {
        const char* text;
        const char* iso;  // nullptr: no date
    } cases[] = {
        {"12/01/2026", "2026-12-01"},
        {"1/5/2027", "2027-01-05"},
        {" 3/15/2026 ", "2026-03-15"},
        {"2026-12-03", "2026-12-03"},
        {"2/29/2028", "2028-02-29"},
        {"2/29/2000", "2000-02-29"},
        {"2/29/2027", nullptr},
        {"2/29/1900", nullptr},
        {"13/45/2026", nullptr},
        {"4/31/2026", nullptr},
        {"0/1/2026", nullptr},
        {"12/01/26", nullptr},
        {"12/01/20266", nullptr},
        {"123/1/2026", nullptr},
        {"2026-1-05", nullptr},
        {"2026/12/01", nullptr},
        {"12-01-2026", nullptr},
        {"12/01/2026 10:00", nullptr},
        {"", nullptr},
        {"December 1, 2026", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<CalendarDate> date = CalendarDate::fromText(c.text);
        ASSERT_EQ(date.has_value(), c.iso != nullptr);
        if (date) {
            EXPECT_EQ(date->isoText(), c.iso);
        }
    }
    EXPECT_EQ(CalendarDate::fromText("9/30/2026")->monthName(), "September");
}

}  // namespace
}  // namespace tp
