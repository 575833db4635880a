/*
 * Reads a record's text cells the way the posting does, through the TextRules helpers: the Amount
 * cell as Money, as grid text or as a refusal reason, plus the key numbers and the check number.
 */
#include "PaymentRecord.h"

#include "AppError.h"
#include "TextRules.h"

namespace tp {

Money PaymentRecord::amount() const { return numericValueMoney(cell(PaymentColumn::Amount)); }

std::string PaymentRecord::amountText() const {
    const std::string& text = cell(PaymentColumn::Amount);
    if (!isNumber(text)) return text;
    // An amount too large for currency is shown as it came.
    const std::optional<Money> amount = Money::parse(numericValueText(text));
    return amount ? amount->toCurrencyText() : text;
}

// The checks run in order, so a cell is refused for the first rule it breaks: not a number; then
// an AppError from amount() or abs(), which counts as TooLarge; then an AppError from toExactReal,
// which counts as NotExact.
AmountRefusal PaymentRecord::amountRefusal() const {
    if (!isNumber(cell(PaymentColumn::Amount))) return AmountRefusal::NotANumber;
    Money value;
    try {
        value = amount().abs();
    } catch (const AppError&) {
        return AmountRefusal::TooLarge;
    }
    try {
        value.toExactReal("the amount");
    } catch (const AppError&) {
        return AmountRefusal::NotExact;
    }
    return AmountRefusal::None;
}

std::string PaymentRecord::keyNumber(PaymentColumn keyColumn) const { return keyNumberText(cell(keyColumn)); }

std::optional<std::string> PaymentRecord::checkNumber() const {
    constexpr std::size_t CheckNumberLength = 9;
    const std::string text = trim(cell(PaymentColumn::CheckNumber));
    if (text.empty()) return std::nullopt;
    // The cell is trimmed before its first nine characters are taken; a cell of blanks counts as
    // empty and gives nothing.
    return numericValueText(leftChars(text, CheckNumberLength));
}

}  // namespace tp
