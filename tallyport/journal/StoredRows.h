// StoredRows: a host row as it stands in the database, every field with its name and value in the
// dry run's form ("Transactions: TransOID=1 TransPID=10 ... TransTID=101"), read by table and
// rowid. The journal keeps this text of every row a posting added, and an undo reads the row again
// and compares: any change to any field since (or the row gone) shows. One prepared query per
// table, so that reading every row of a large posting stays quick.
#pragma once

#include "PreparedStatements.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tp {

class HostDatabase;

class StoredRows {
public:
    explicit StoredRows(HostDatabase& db) : queries_(db) {}

    // The row of `table` with this rowid, or nothing when there is none.
    std::optional<std::string> read(const std::string& table, std::int64_t rowid);

private:
    PreparedStatements queries_;
};

}  // namespace tp
