// The disbursement list: the entered checks whose payee is an enrolled owner (either name pair,
// first and last name joined with one blank and trimmed, compared with the trimmed payee without
// regard to case; a missing name part counts as empty) or an enrolled vendor (by name, and only
// for checks marked as vendor checks). A check is listed once per matching payee, owners before
// vendors; the four sort orders each end with the rows' keys, so equal rows keep one order.
#pragma once

#include "EnteredCheck.h"

#include <array>
#include <string>
#include <vector>

namespace tp {

class HostDatabase;

// The items of the "Sort By:" option list, in this order.
enum class SortOrder { Payee, Date, Amount, EntryOrder };
inline constexpr std::array<const char*, 4> SortOrderCaptions = {"Payee", "Date", "Amount", "Entry Order"};

// The list query for a sort order.
std::string CheckListSql(SortOrder order);

// Reads the list.
std::vector<EnteredCheck> LoadCheckList(HostDatabase& db, SortOrder order);

}  // namespace tp
