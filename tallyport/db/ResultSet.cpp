/*
 * Wraps one prepared statement and reads its rows forward. The constructor maps each lower-cased
 * column name to its index once. By-name readers resolve the name with fieldIndex and then use the
 * index readers. Every read passes rowColumn, so a bad index or a missing current row fails as an
 * application error before the engine is asked.
 */
#include "ResultSet.h"

#include "AppError.h"
#include "ColumnValues.h"
#include "DatabaseError.h"
#include "HostDatabase.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <cctype>
#include <cmath>

namespace tp {
namespace {

// The cast to unsigned char keeps a byte above 127 a valid argument to tolower.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

ResultSet::ResultSet(std::unique_ptr<SQLite::Statement> statement) : statement_(std::move(statement)) {
    // Field names compare without case, as the host's do; the first of equal names wins.
    for (int i = 0; i < statement_->getColumnCount(); ++i)
        columns_.emplace(lower(statement_->getColumnName(i)), i);
}

ResultSet::ResultSet(ResultSet&&) noexcept = default;
ResultSet& ResultSet::operator=(ResultSet&&) noexcept = default;
ResultSet::~ResultSet() = default;

bool ResultSet::next() {
    try {
        // The step's answer is kept so that rowColumn can refuse reads once the rows are done.
        onRow_ = statement_->executeStep();
    } catch (const SQLite::Exception& e) {
        throwDatabaseError(e);
    }
    return onRow_;
}

void ResultSet::rebind(const std::vector<FieldValue>& params) {
    // A step that failed last time left its error to be returned by the reset: it was reported
    // then, and does not concern this run.
    statement_->tryReset();
    try {
        statement_->clearBindings();
        bindAll(*statement_, params);
    } catch (const SQLite::Exception& e) {
        throwDatabaseError(e);
    }
    // A new binding stands before its first row, so a read before next() reports no current record
    // instead of reading the old row.
    onRow_ = false;
}

bool ResultSet::rerun(const std::vector<FieldValue>& params) {
    rebind(params);
    return next();
}

int ResultSet::fieldIndex(std::string_view field) const {
    auto it = columns_.find(lower(field));
    if (it == columns_.end())
        throw AppError(err::ItemNotFound, "Item not found in this collection: " + std::string(field));
    return it->second;
}

// The range is checked before the row, so an index outside the query's columns is reported as out
// of range even when no row is current.
int ResultSet::rowColumn(int index) const {
    if (index < 0 || index >= statement_->getColumnCount())
        throw AppError(err::SubscriptOutOfRange, "Subscript out of range: field " + std::to_string(index));
    if (!onRow_) throw AppError(err::NoCurrentRecord, "No current record.");
    return index;
}

int ResultSet::columnIndex(std::string_view field) const { return rowColumn(fieldIndex(field)); }

bool ResultSet::hasField(std::string_view field) const { return columns_.count(lower(field)) > 0; }

bool ResultSet::isNull(std::string_view field) const { return isNull(fieldIndex(field)); }

std::string ResultSet::text(std::string_view field) const {
    return optionalText(field).value_or(std::string());
}

std::optional<std::string> ResultSet::optionalText(std::string_view field) const {
    return optionalText(fieldIndex(field));
}

std::optional<std::int64_t> ResultSet::integer(std::string_view field) const { return integer(fieldIndex(field)); }

SQLite::Column ResultSet::column(std::string_view field) const {
    return statement_->getColumn(rowColumn(fieldIndex(field)));
}

bool ResultSet::isNull(int index) const { return statement_->getColumn(rowColumn(index)).isNull(); }

std::optional<std::string> ResultSet::optionalText(int index) const {
    SQLite::Column column = statement_->getColumn(rowColumn(index));
    switch (column.getType()) {
    case SQLITE_NULL: return std::nullopt;
    case SQLITE_INTEGER: return std::to_string(column.getInt64());
    // A REAL reads as the plain text of the Money it converts to, not as the engine's own
    // rendering of the double.
    case SQLITE_FLOAT: return Money::fromReal(column.getDouble()).toPlainText();
    default: return column.getString();
    }
}

std::string_view ResultSet::textView(int index, std::string& scratch) const {
    return columnText(statement_->getColumn(rowColumn(index)), scratch);
}

std::optional<std::int64_t> ResultSet::integer(int index) const {
    SQLite::Column column = statement_->getColumn(rowColumn(index));
    switch (column.getType()) {
    case SQLITE_NULL: return std::nullopt;
    case SQLITE_INTEGER: return column.getInt64();
    // llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    case SQLITE_FLOAT: return static_cast<std::int64_t>(std::llround(column.getDouble()));
    // Text and blob are handed to getInt64, which leaves the conversion to the engine.
    default: return column.getInt64();
    }
}

SQLite::Column ResultSet::column(int index) const { return statement_->getColumn(rowColumn(index)); }

FieldValue ResultSet::value(std::string_view field) const {
    // Goes through columnIndex, so an unknown name, a bad index or no current row fails before the
    // value is read.
    return columnValue(statement_->getColumn(columnIndex(field)));
}

}  // namespace tp
