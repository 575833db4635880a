// The conversions of one field of a result row, written once for every reader of rows: SQLite's
// Column and RowScan's field both offer getType, getInt64, getDouble, getText and getBytes.
#pragma once

#include "AppError.h"
#include "Money.h"
#include "TextRules.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

namespace tp {

// The field's text, without a copy where the database holds text (valid until the row moves on);
// a number is written into `scratch`: a whole number in plain digits, one with decimals as the
// money it is. Absent reads as "".
template <class Column>
std::string_view columnText(const Column& column, std::string& scratch) {
    switch (column.getType()) {
    case SQLITE_NULL: return {};
    case SQLITE_FLOAT: return scratch = Money::fromReal(column.getDouble()).toPlainText();
    case SQLITE_INTEGER: {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, column.getInt64()).ptr;
        return scratch.assign(digits, end);
    }
    default: {
        const char* text = column.getText();  // before its length
        return {text, static_cast<std::size_t>(column.getBytes())};
    }
    }
}

// The field as money, exactly or not at all: NULL is 0, a whole number or a REAL is taken as it
// is, a text only when it is a plain number (an optional sign, digits and at most one decimal
// point, surrounding blanks ignored). Anything else (a text such as "1,250.00" or "abc", a blob) is
// error 13, and an amount beyond what the ledgers hold exactly is error 6, each naming the value
// as `name()` gives it ("the balance UCurrBal of Units UTenantID=101"); the name is made only then.
template <class Column, class Name>
Money exactMoney(const Column& column, const Name& name) {
    const auto tooLarge = [&](const std::string& shown) {
        return AppError(err::Overflow,
                        "Overflow: " + name() + " holds " + shown + ", beyond what the ledgers hold exactly.");
    };
    switch (column.getType()) {
    case SQLITE_NULL: return Money();
    case SQLITE_INTEGER: {
        const std::int64_t whole = column.getInt64();
        const std::int64_t largest = Money::MaxRealUnits / Money::UnitsPerWhole;
        if (whole > largest || whole < -largest) throw tooLarge(std::to_string(whole));
        return Money::fromWhole(whole);
    }
    case SQLITE_FLOAT: {
        const double real = column.getDouble();
        if (!std::isfinite(real)) break;
        const Money amount = std::fabs(real) < 1e15 ? Money::fromReal(real) : Money();
        if (!amount.fitsReal() || std::fabs(real) >= 1e15) throw tooLarge(column.getText());
        return amount;
    }
    case SQLITE_TEXT: {
        const char* characters = column.getText();  // before its length
        const std::string text(characters, static_cast<std::size_t>(column.getBytes()));
        if (isNumber(text))
            if (const std::optional<Money> amount = Money::parse(trim(text))) {
                if (!amount->fitsReal()) throw tooLarge("'" + text + "'");
                return *amount;
            }
        break;
    }
    default: break;
    }
    const int bytes = column.getBytes();
    const std::string shown = column.getType() == SQLITE_BLOB
                                  ? "a blob of " + std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes")
                                  : "'" + std::string(column.getText()) + "'";
    throw AppError(err::TypeMismatch,
                   "Type mismatch: " + name() + " holds " + shown + ", which is not a plain number.");
}

}  // namespace tp
