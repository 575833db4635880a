#include "PaymentRecord.h"

#include "TextRules.h"

namespace tp {

Money PaymentRecord::amount() const { return numericValueMoney(cell(PaymentColumn::Amount)); }

std::string PaymentRecord::amountText() const {
    const std::string& text = cell(PaymentColumn::Amount);
    return isNumber(text) ? amount().toCurrencyText() : text;
}

std::string PaymentRecord::keyNumber(PaymentColumn keyColumn) const { return keyNumberText(cell(keyColumn)); }

}  // namespace tp
