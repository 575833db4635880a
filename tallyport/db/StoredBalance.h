// StoredBalance: ledger money (a balance, an amount) as every reader takes it from a host table or
// the journal, exactly or not at all, by the rule of exactMoney (ColumnValues.h): a text such as
// "1,250.00" or "abc", or a blob, is error 13 naming the value, so that no posting reads a balance
// through a part of it and overwrites it.
#pragma once

#include "Money.h"

#include <string>

namespace SQLite { class Column; }

namespace tp {

// `name` says which balance it is: "the balance UCurrBal of Units UTenantID=101".
Money storedBalance(const SQLite::Column& column, const std::string& name);

// "balance UCurrBal of Units UTenantID=101": a balance in a message, after "the" or "the new".
std::string balanceName(const std::string& table, const std::string& field, const std::string& keyField,
                        const std::string& keyText);

}  // namespace tp
