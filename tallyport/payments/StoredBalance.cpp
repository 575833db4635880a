/*
 * Turns a balance column read from the host database into Money. NULL is zero; integers, finite
 * reals and numeric text are accepted. Anything else throws an overflow or type-mismatch AppError
 * that names the balance, and balanceName builds that name.
 */
#include "StoredBalance.h"

#include "AppError.h"
#include "TextRules.h"

#include <SQLiteCpp/Column.h>

#include <cmath>

namespace tp {
namespace {

[[noreturn]] void tooLarge(const std::string& name, const std::string& shown) {
    throw AppError(err::Overflow, "Overflow: " + name + " holds " + shown + ", beyond what the ledgers hold exactly.");
}

}  // namespace

Money storedBalance(const SQLite::Column& column, const std::string& name) {
    if (column.isNull()) return Money();
    if (column.isInteger()) {
        const std::int64_t whole = column.getInt64();
        // Integers are whole currency units, so the bound is the largest exact real amount divided
        // down to wholes, checked for both signs.
        const std::int64_t largest = Money::MaxRealUnits / Money::UnitsPerWhole;
        if (whole > largest || whole < -largest) tooLarge(name, std::to_string(whole));
        return Money::fromWhole(whole);
    }
    if (column.isFloat() && std::isfinite(column.getDouble())) {
        // A real at or beyond 1e15 in size is not converted at all; it goes straight to the
        // overflow error on the next line.
        const Money amount = std::fabs(column.getDouble()) < 1e15 ? Money::fromReal(column.getDouble()) : Money();
        if (!amount.fitsReal() || std::fabs(column.getDouble()) >= 1e15) tooLarge(name, column.getString());
        return amount;
    }
    if (column.isText()) {
        const std::string text = column.getString();
        if (isNumber(text))
            if (const std::optional<Money> amount = Money::parse(trim(text))) {
                if (!amount->fitsReal()) tooLarge(name, "'" + text + "'");
                return *amount;
            }
    }
    // Reached by blobs, by text that is not a number or that Money::parse rejects, and by a NaN or
    // infinite real, which is shown as text.
    const int bytes = column.getBytes();
    const std::string shown = column.isBlob()
                                  ? "a blob of " + std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes")
                                  : "'" + column.getString() + "'";
    throw AppError(err::TypeMismatch, "Type mismatch: " + name + " holds " + shown + ", which is not a plain number.");
}

std::string balanceName(const std::string& table, const std::string& field, const std::string& keyField,
                        const std::string& keyText) {
    return "balance " + field + " of " + table + " " + keyField + "=" + keyText;
}

}  // namespace tp
