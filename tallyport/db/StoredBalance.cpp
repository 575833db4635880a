/*
 * Reads a stored balance through exactMoney, and builds the text that names a balance in its error
 * messages.
 */
#include "StoredBalance.h"

#include "ColumnValues.h"

#include <SQLiteCpp/Column.h>

namespace tp {

// The lambda only hands back the caller's name, which exactMoney asks for just when it refuses the
// value.
Money storedBalance(const SQLite::Column& column, const std::string& name) {
    return exactMoney(column, [&] { return name; });
}

std::string balanceName(const std::string& table, const std::string& field, const std::string& keyField,
                        const std::string& keyText) {
    return "balance " + field + " of " + table + " " + keyField + "=" + keyText;
}

}  // namespace tp
