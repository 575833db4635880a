// RowScan: the rows of one query on the host database read forward, for files written from many
// rows. Each field is read with a single call into the database (a ResultSet makes three), and
// the scan holds the connection's lock for its whole life (ConnectionHold), so that the values it
// reads are the connection's alone: keep it for the reading only. Fields are found by name once
// (a name the query does not return is error 3265) and read by index as ResultSet reads them.
#pragma once

#include "ConnectionHold.h"
#include "Money.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace tp {

class HostDatabase;

class RowScan {
public:
    RowScan(HostDatabase& database, std::string_view sql);
    ~RowScan();
    RowScan(const RowScan&) = delete;
    RowScan& operator=(const RowScan&) = delete;

    // Moves to the next row (the first on the first call); false when there is none.
    bool next();
    int fieldIndex(std::string_view field) const;

    // As ResultSet's of the same names.
    bool isNull(int index) const;
    std::string_view textView(int index, std::string& scratch) const;
    // The field as money, exactly or not at all (exactMoney): `name` says which value it is, and is
    // asked only for a value that is refused.
    Money money(int index, const std::function<std::string()>& name) const;
    // Whether the field holds a whole number, and that number.
    bool wholeNumber(int index, std::int64_t& number) const;

private:
    class Field;
    Field field(int index) const;

    ConnectionHold hold_;
    HostDatabase& database_;
    sqlite3_stmt* statement_ = nullptr;
    int columnCount_ = 0;
    bool onRow_ = false;
};

}  // namespace tp
