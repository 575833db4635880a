// HostDatabase: the host's database file "hxdatafl.mdb" in the program folder, opened once per run.
// It runs queries with bound parameters. The SQL function Val (the numeric value of a text) is
// registered on every connection.
#pragma once

#include "FieldValue.h"
#include "ResultSet.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace SQLite {
class Column;
class Database;
}  // namespace SQLite

namespace tp {

using FieldValues = std::vector<std::pair<std::string, FieldValue>>;

class HostDatabase {
public:
    static constexpr const char* FileName = "hxdatafl.mdb";

    // Opens an existing file read-write; a missing file is error 3024, never a new database.
    static std::unique_ptr<HostDatabase> open(const std::filesystem::path& file);
    // Creates a new file with the host tables; an existing file is refused (error 58).
    static std::unique_ptr<HostDatabase> create(const std::filesystem::path& file);

    ~HostDatabase();
    HostDatabase(const HostDatabase&) = delete;
    HostDatabase& operator=(const HostDatabase&) = delete;

    ResultSet query(std::string_view sql, const std::vector<FieldValue>& params = {});
    int execute(std::string_view sql, const std::vector<FieldValue>& params = {});

    SQLite::Database& connection() { return *db_; }
    const std::filesystem::path& path() const { return path_; }

private:
    HostDatabase(std::unique_ptr<SQLite::Database> db, std::filesystem::path path);
    std::unique_ptr<SQLite::Database> db_;
    std::filesystem::path path_;
};

// The number of a criterion Val(Field) = 'n' as the value the field is compared with: a whole
// number as INTEGER, any other as REAL.
FieldValue criterionNumber(std::string_view numberText);

// Binds parameters 1..n of a statement.
void bindAll(SQLite::Statement& statement, const std::vector<FieldValue>& params);
// Binds parameter `index` (from 1) of a statement.
void bindValue(SQLite::Statement& statement, int index, const FieldValue& value);
// The value of a result column as read: NULL, INTEGER, REAL or text.
FieldValue columnValue(const SQLite::Column& column);

}  // namespace tp
