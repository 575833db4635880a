#include "PaymentRecord.h"

#include "TextRules.h"

#include <optional>

namespace tp {

Money PaymentRecord::amount() const { return numericValueMoney(cell(PaymentColumn::Amount)); }

std::string PaymentRecord::amountText() const {
    const std::string& text = cell(PaymentColumn::Amount);
    if (!isNumber(text)) return text;
    // An amount too large for currency is shown as it came.
    const std::optional<Money> amount = Money::parse(numericValueText(text));
    return amount ? amount->toCurrencyText() : text;
}

std::string PaymentRecord::keyNumber(PaymentColumn keyColumn) const { return keyNumberText(cell(keyColumn)); }

}  // namespace tp
