// The current date and time in the local time zone, as the dated names, stamps and today's date
// are made from it.
#pragma once

#include <ctime>
#include <string>

namespace tp {

// Now, broken down in the local time zone.
std::tm localNow();
// Now in the local time zone, formatted as strftime formats it ("%Y-%m-%d_%H%M%S").
std::string localTimeText(const char* format);

}  // namespace tp
