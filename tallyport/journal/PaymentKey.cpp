/*
 * Builds a PaymentKey from one payment row, normalising each field so that equal payments written
 * differently compare equal.
 */
#include "PaymentKey.h"

#include "CalendarDate.h"
#include "PaymentRecord.h"
#include "TextRules.h"

namespace tp {

PaymentKey PaymentKey::of(const PaymentRecord& row) {
    const std::string& date = row.cell(PaymentColumn::Date);
    // A date text that does not parse is kept trimmed, so it still compares equal to the same
    // text.
    const std::optional<CalendarDate> day = CalendarDate::fromText(date);
    return {row.keyNumber(PaymentColumn::PID), row.keyNumber(PaymentColumn::UID),
            row.keyNumber(PaymentColumn::TID), numericValueText(row.cell(PaymentColumn::Amount)),
            day ? day->isoText() : trim(date), row.checkNumber().value_or("")};
}

}  // namespace tp
