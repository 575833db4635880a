/*
 * Scans the rows of one query through the engine's C interface while a ConnectionHold keeps the
 * connection's lock for the scan's whole life. next steps the statement and keeps onRow_ in step
 * with it. Every field read passes through field(), which checks the index and the current row and
 * then wraps the engine's value for the shared readers of ColumnValues.
 */
#include "RowScan.h"

#include "AppError.h"
#include "ColumnValues.h"
#include "DatabaseError.h"
#include "HostDatabase.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

#include <strings.h>

namespace tp {

// One field of the current row, read as SQLite's Column reads one (ColumnValues); the value
// routines take no lock of their own, which the scan's hold makes safe.
class RowScan::Field {
public:
    explicit Field(sqlite3_value* value) : value_(value) {}
    int getType() const { return sqlite3_value_type(value_); }
    std::int64_t getInt64() const { return sqlite3_value_int64(value_); }
    double getDouble() const { return sqlite3_value_double(value_); }
    const char* getText() const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value_));
        // The engine gives a null pointer for a NULL value, so an empty text stands in for it and
        // callers never receive null.
        return text != nullptr ? text : "";
    }
    int getBytes() const { return sqlite3_value_bytes(value_); }

private:
    sqlite3_value* value_;
};

namespace {

[[noreturn]] void throwEngineError(HostDatabase& database, int code) {
    throwDatabaseError(SQLite::Exception(database.connection().getHandle(), code));
}

}  // namespace

RowScan::RowScan(HostDatabase& database, std::string_view sql) : hold_(database), database_(database) {
    const int code = sqlite3_prepare_v2(database.connection().getHandle(), sql.data(), static_cast<int>(sql.size()),
                                        &statement_, nullptr);
    if (code != SQLITE_OK) {
        // On failure the engine leaves the statement null, and finalizing null does nothing. The
        // error carries the connection's message.
        sqlite3_finalize(statement_);
        throwEngineError(database, code);
    }
    columnCount_ = sqlite3_column_count(statement_);
}

RowScan::~RowScan() { sqlite3_finalize(statement_); }

bool RowScan::next() {
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) return onRow_ = true;
    onRow_ = false;
    // Any result other than a row or done becomes an application error. onRow_ is cleared first,
    // so later reads report no current record.
    if (code != SQLITE_DONE) throwEngineError(database_, code);
    return false;
}

int RowScan::fieldIndex(std::string_view field) const {
    // Field names compare without case, as the host's do; the first of equal names wins.
    for (int i = 0; i < columnCount_; ++i) {
        // Each call walks the names in order, so the first match wins and the cost grows with the
        // column count.
        const std::string_view name = sqlite3_column_name(statement_, i);
        if (name.size() == field.size() && strncasecmp(name.data(), field.data(), name.size()) == 0) return i;
    }
    throw AppError(err::ItemNotFound, "Item not found in this collection: " + std::string(field));
}

RowScan::Field RowScan::field(int index) const {
    if (index < 0 || index >= columnCount_)
        throw AppError(err::SubscriptOutOfRange, "Subscript out of range: field " + std::to_string(index));
    if (!onRow_) throw AppError(err::NoCurrentRecord, "No current record.");
    return Field(sqlite3_column_value(statement_, index));
}

bool RowScan::isNull(int index) const { return field(index).getType() == SQLITE_NULL; }

std::string_view RowScan::textView(int index, std::string& scratch) const { return columnText(field(index), scratch); }

Money RowScan::money(int index, const std::function<std::string()>& name) const {
    return exactMoney(field(index), name);
}

bool RowScan::wholeNumber(int index, std::int64_t& number) const {
    const Field value = field(index);
    // Only a value stored as INTEGER counts. A REAL such as 3.0, or a text of digits, gives false
    // and leaves `number` untouched.
    if (value.getType() != SQLITE_INTEGER) return false;
    number = value.getInt64();
    return true;
}

}  // namespace tp
