/*
 * Makes the stamp of the present moment and formats stored journal times for people to read.
 */
#include "JournalStamp.h"

#include "HostName.h"
#include "LocalTime.h"
#include "TextRules.h"

#include <pwd.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace tp {
namespace {

std::string userName() {
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[4096];
    // The user's name comes from the password database, then from USER or LOGNAME if either is set
    // and non-empty, and otherwise reads as "uid" followed by the number.
    if (::getpwuid_r(::geteuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name)
        return found->pw_name;
    for (const char* variable : {"USER", "LOGNAME"})
        if (const char* name = std::getenv(variable); name && *name) return name;
    return "uid " + std::to_string(::geteuid());
}

}  // namespace

JournalStamp JournalStamp::now() { return {localTimeText("%Y-%m-%d %H:%M:%S"), userName(), hostName()}; }

std::string journalTimeText(std::string_view at) {
    int hour = 0, minute = 0;
    // The text must reach at least the minutes, since characters 11 to 15 hold HH:MM. "2026-12-01
    // 14:25:30" gives 14 and 25, so "2:25 PM"; hour 0 becomes 12 AM.
    if (at.size() < 16 || std::sscanf(std::string(at.substr(11, 5)).c_str(), "%d:%d", &hour, &minute) != 2)
        return std::string(at);
    char time[16];
    std::snprintf(time, sizeof time, "%d:%02d %s", hour % 12 == 0 ? 12 : hour % 12, minute, hour < 12 ? "AM" : "PM");
    return journalDayText(at) + " " + time;
}

std::string journalDayText(std::string_view at) {
    return shortDateText(at.substr(0, std::min<std::size_t>(10, at.size())));
}

}  // namespace tp
