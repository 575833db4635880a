// The conversions of one field of a result row, written once for every reader of rows: SQLite's
// Column and RowScan's field both offer getType, getInt64, getDouble, getText and getBytes.
#pragma once

#include "Money.h"

#include <sqlite3.h>

#include <charconv>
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

// The field as money; absent (or a text that is not an amount) reads as 0.
template <class Column>
Money columnMoney(const Column& column) {
    switch (column.getType()) {
    case SQLITE_NULL: return Money();
    case SQLITE_INTEGER: return Money::fromWhole(column.getInt64());
    case SQLITE_FLOAT: return Money::fromReal(column.getDouble());
    default: {
        const char* text = column.getText();
        return Money::parse(std::string_view(text, static_cast<std::size_t>(column.getBytes()))).value_or(Money());
    }
    }
}

}  // namespace tp
