// ResultSet: the rows of a query, read forward. Fields are read by name (a name the query does
// not return is error 3265) with the conversions the program needs: text (absent reads as ""),
// whole number, and whether the value is absent. Money is read from column() by storedBalance,
// exactly or not at all.
#pragma once

#include "FieldValue.h"
#include "Money.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace SQLite {
class Column;
class Statement;
}  // namespace SQLite

namespace tp {

class ResultSet {
public:
    explicit ResultSet(std::unique_ptr<SQLite::Statement> statement);
    ResultSet(ResultSet&&) noexcept;
    ResultSet& operator=(ResultSet&&) noexcept;
    ~ResultSet();

    // Moves to the next row (the first on the first call); false when there is none.
    bool next();
    // Runs the same query again with other parameters (one prepared query for many look-ups) and
    // moves to its first row; false when there is none.
    bool rerun(const std::vector<FieldValue>& params);
    // Whether the result stands on a row (after next() or a find).
    bool onRow() const { return onRow_; }
    // Binds new parameters to the same statement without preparing it anew (for work done row by
    // row in a long loop); next() then gives its first row. A statement that returns no rows
    // (INSERT, UPDATE, DELETE) does its work on that next().
    void rebind(const std::vector<FieldValue>& params);

    bool isNull(std::string_view field) const;
    std::string text(std::string_view field) const;              // absent reads as ""
    std::optional<std::string> optionalText(std::string_view field) const;
    std::optional<std::int64_t> integer(std::string_view field) const;  // absent gives nothing
    FieldValue value(std::string_view field) const;
    // Whether the query returns a field of this name (compared without case).
    bool hasField(std::string_view field) const;
    // The field as the database holds it, for a reader that must know its storage class.
    SQLite::Column column(std::string_view field) const;

    // The same by the field's index, for reading many rows without looking the name up each time.
    int fieldIndex(std::string_view field) const;  // a name the query does not return is error 3265
    bool isNull(int index) const;
    std::optional<std::string> optionalText(int index) const;
    // The text optionalText gives, without a copy where the database holds text (valid until the
    // result moves on); a number is written into `scratch`. Absent reads as "". Many rows are read
    // faster under a ConnectionHold.
    std::string_view textView(int index, std::string& scratch) const;

    std::optional<std::int64_t> integer(int index) const;
    SQLite::Column column(int index) const;

private:
    int columnIndex(std::string_view field) const;
    int rowColumn(int index) const;

    std::unique_ptr<SQLite::Statement> statement_;
    std::unordered_map<std::string, int> columns_;
    bool onRow_ = false;
};

}  // namespace tp
