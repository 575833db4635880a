// StoredRows: a host row as it stands in the database, every field with its name and value in the
// dry run's form ("Transactions: TransOID=1 TransPID=10 ... TransTID=101"), read by table and
// rowid. The journal keeps this text of every row a posting added, and an undo reads the row again
// and compares: any change to any field since (or the row gone) shows. The text is made inside the
// database by the SQL function tp_stored_row, so that whole sets of rows are written into the
// journal and compared with it by single statements; rowText() gives the expression for a table.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace tp {

class HostDatabase;

class StoredRows {
public:
    explicit StoredRows(HostDatabase& db);

    // The SQL expression of the text of a row of `table` (in the main database) under the name
    // `alias` in a query: "tp_stored_row('Units', 'UTenantID', u.UTenantID, ...)".
    const std::string& rowText(const std::string& table, const std::string& alias);
    // The row of `table` with this rowid, or nothing when there is none.
    std::optional<std::string> read(const std::string& table, std::int64_t rowid);

private:
    HostDatabase& db_;
    std::map<std::pair<std::string, std::string>, std::string> expressions_;
};

}  // namespace tp
