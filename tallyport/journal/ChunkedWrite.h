// Many rows written (inserted or updated) by statements of up to RowsPerStatement rows each: a
// statement run per row costs more than the row it writes. The statement for n rows is made by the
// caller (sqlFor(n)); its parameters are the rows' values, row after row. After each statement the
// number of rows it wrote is handed to `check` with the values of its rows.
#pragma once

#include "FieldValue.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace SQLite {
class Database;
class Statement;
}  // namespace SQLite

namespace tp {

class ChunkedWrite {
public:
    static constexpr std::size_t RowsPerStatement = 64;
    using SqlFor = std::function<std::string(std::size_t rows)>;
    using Check = std::function<void(std::size_t rows, int written, const std::vector<FieldValue>& values)>;

    // The placeholders of `rows` rows of `width` values each: "(?,?),(?,?)".
    static std::string placeholders(std::size_t rows, std::size_t width);

    ChunkedWrite(SQLite::Database& db, std::size_t valuesPerRow, SqlFor sqlFor, Check check = {});
    ~ChunkedWrite();

    // The values of one row, in the statement's order; they are moved out of `row`, which the caller
    // may clear and fill again. A row of another width than the statement's is error 51, nothing
    // added.
    void add(std::vector<FieldValue>& row);
    // Writes the rows added since the last statement.
    void flush();

private:
    SQLite::Database& db_;
    std::size_t valuesPerRow_;
    SqlFor sqlFor_;
    Check check_;
    std::vector<FieldValue> values_;
    std::map<std::size_t, std::unique_ptr<SQLite::Statement>> statements_;  // by rows
};

}  // namespace tp
