/*
 * Reads the clock once per call, breaks it down in the local time zone and, on request, formats it
 * with strftime.
 */
#include "LocalTime.h"

namespace tp {

std::tm localNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return local;
}

std::string localTimeText(const char* format) {
    const std::tm local = localNow();
    char text[64];
    // strftime returns 0 when the result would not fit the 64 bytes, and then "" is returned.
    return std::strftime(text, sizeof text, format, &local) ? text : "";
}

}  // namespace tp
