// DecimalCommaLocale: while it lives, the C library's numbers follow a locale that writes "," as
// the decimal point (de_DE.UTF-8, made for the tests at build time), as the desktop program's
// would for a user with such settings. A test that finds no such locale fails.
#pragma once

#include <string>

namespace tp::test {

class DecimalCommaLocale {
public:
    DecimalCommaLocale();
    ~DecimalCommaLocale();
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

private:
    std::string savedNumeric_;
    std::string savedLocPath_;
    bool hadLocPath_ = false;
};

}  // namespace tp::test
