// The text rules that read numbers, dates and money: every rule run on the input as a field of an
// exchange file, a key field or a stored value would be (numeric value in its text, money, whole
// and real forms, key number, the number test, trimming, the first characters), money parsed and
// written in its plain and currency forms and rounded to every number of decimals, and the input
// read as a calendar date and as an ISO date in the short form. What reads must read back: an
// amount's plain form parses to the same amount, a date's ISO form to the same date. A refusal
// (error 6 for a value too large) is an answer; a crash, a sanitizer report or a value that does
// not come back is a finding.
#include "AppError.h"
#include "CalendarDate.h"
#include "Money.h"
#include "TextRules.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void readMoney(tp::Money money) {
    if (tp::Money::parse(money.toPlainText()) != money) std::abort();
    (void)money.toCurrencyText();
    (void)tp::balanceText(money);
    for (int decimals = 0; decimals <= 4; ++decimals) {
        try {
            (void)money.roundedTo(decimals);
        } catch (const tp::AppError&) {
        }
    }
    try {
        (void)(money + money);
        (void)(money - money.abs());
        (void)(-money);
    } catch (const tp::AppError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    (void)tp::trim(text);
    (void)tp::numericValueText(text);
    (void)tp::numericValueWhole(text);
    (void)tp::numericValueReal(text);
    (void)tp::keyNumberText(text);
    (void)tp::isNumber(text);
    (void)tp::leftChars(text, 9);
    (void)tp::shortDateText(text);
    try {
        readMoney(tp::numericValueMoney(text));
    } catch (const tp::AppError&) {
    }
    if (const auto money = tp::Money::parse(text)) readMoney(*money);
    try {
        readMoney(tp::Money::fromReal(tp::numericValueReal(text)));
    } catch (const tp::AppError&) {
    }

    if (const auto date = tp::CalendarDate::fromText(text)) {
        if (tp::CalendarDate::fromText(date->isoText()) != date) std::abort();
        if (tp::CalendarDate::fromText(tp::shortDateText(date->isoText())) != date) std::abort();
        (void)date->monthName();
    }
    return 0;
}
