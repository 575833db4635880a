// PaymentKey: what makes two payments look like the same payment: the same property, unit and
// tenant numbers, the same amount (with its sign), the same payment date and the same check
// number. Each is compared in the form the posting writes it, so that forms that mean the same
// compare equal: key numbers and amounts in their shortest plain form ("P010" and "P10" give 10,
// "100.00" and "100" give 100), dates in ISO form ("12/01/2026" and "2026-12-01"), check numbers as
// their numeric value ("001234" and "1234"), an empty check number equal to an empty one. A text
// that is no date is compared as it stands, trimmed.
#pragma once

#include <compare>
#include <string>

namespace tp {

struct PaymentRecord;

struct PaymentKey {
    std::string property;
    std::string unit;
    std::string tenant;
    std::string amount;
    std::string date;
    std::string checkNumber;  // "" for none

    static PaymentKey of(const PaymentRecord& row);

    auto operator<=>(const PaymentKey&) const = default;
};

}  // namespace tp
