/*
 * Rows are collected in values_ and written each time RowsPerStatement rows have gathered, and
 * once more by flush for the remainder. Each row count gets its own prepared statement, built once
 * from sqlFor and kept in statements_ for reuse. A write of 150 rows therefore runs 64, 64 and
 * then 22 rows, and keeps two statements. The destructor does not flush, so the caller calls flush
 * after the last add.
 */
#include "ChunkedWrite.h"

#include "AppError.h"
#include "HostDatabase.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <utility>

namespace tp {

// Width 3 and rows 2 give "(?,?,?),(?,?,?)"; the reserve allows one comma per row.
std::string ChunkedWrite::placeholders(std::size_t rows, std::size_t width) {
    std::string row = "(?";
    for (std::size_t i = 1; i < width; ++i) row += ",?";
    row += ")";
    std::string all;
    all.reserve(rows * (row.size() + 1));
    for (std::size_t i = 0; i < rows; ++i) all += (i ? "," : "") + row;
    return all;
}

ChunkedWrite::ChunkedWrite(SQLite::Database& db, std::size_t valuesPerRow, SqlFor sqlFor, Check check)
    : db_(db), valuesPerRow_(valuesPerRow), sqlFor_(std::move(sqlFor)), check_(std::move(check)) {
    values_.reserve(valuesPerRow_ * RowsPerStatement);
}

ChunkedWrite::~ChunkedWrite() = default;

void ChunkedWrite::add(std::vector<FieldValue>& row) {
    // A row of another width would shift every value after it into the wrong column.
    if (row.size() != valuesPerRow_)
        throw AppError(err::InternalError, "A row of " + std::to_string(row.size()) +
                                               " values was given to a statement that takes " +
                                               std::to_string(valuesPerRow_) + " per row.");
    for (FieldValue& value : row) values_.push_back(std::move(value));
    if (values_.size() == valuesPerRow_ * RowsPerStatement) flush();
}

void ChunkedWrite::flush() {
    if (values_.empty()) return;
    const std::size_t rows = values_.size() / valuesPerRow_;
    // A missing entry is created empty by operator[], and the next line fills it.
    std::unique_ptr<SQLite::Statement>& statement = statements_[rows];
    if (!statement) statement = std::make_unique<SQLite::Statement>(db_, sqlFor_(rows));
    statement->reset();
    // Texts are bound without a copy: they stay in values_ until the statement has run.
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        if (const auto* text = std::get_if<std::string>(&values_[i])) statement->bindNoCopy(index, *text);
        else bindValue(*statement, index, values_[i]);
    }
    const int written = statement->exec();
    // Bindings are cleared before values_ is emptied, so no statement keeps a pointer into texts
    // that are about to go.
    statement->clearBindings();
    if (check_) check_(rows, written, values_);
    values_.clear();
}

}  // namespace tp
