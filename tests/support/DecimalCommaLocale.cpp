/*
 * Switches LC_NUMERIC to de_DE.UTF-8 for the object's lifetime, falling back to a locale folder
 * built for the tests, and restores the previous locale and LOCPATH on destruction.
 */
#include "DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#ifndef TP_TEST_LOCALE_DIR
#error "TP_TEST_LOCALE_DIR must name the folder of the locales made for the tests"
#endif

namespace tp::test {

DecimalCommaLocale::DecimalCommaLocale() {
    // The returned string is copied because the next setlocale call may overwrite it.
    savedNumeric_ = std::setlocale(LC_NUMERIC, nullptr);
    if (const char* path = std::getenv("LOCPATH")) {
        hadLocPath_ = true;
        savedLocPath_ = path;
    }
    // The system's own locales first, then the one made at build time.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        ::setenv("LOCPATH", TP_TEST_LOCALE_DIR, 1);
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    }
    const char* point = std::localeconv()->decimal_point;
    if (std::string(point) != ",")
        ADD_FAILURE() << "no decimal-comma locale (de_DE.UTF-8) could be set; the decimal point is '" << point << "'";
}

DecimalCommaLocale::~DecimalCommaLocale() {
    // LOCPATH is removed when it was unset before, not left empty.
    if (hadLocPath_) ::setenv("LOCPATH", savedLocPath_.c_str(), 1);
    else ::unsetenv("LOCPATH");
    std::setlocale(LC_NUMERIC, savedNumeric_.c_str());
}

}  // namespace tp::test
