/*
 * Makes the text of a host row inside SQLite by registering the SQL function tp_stored_row on the
 * host connection and building, for each table, a call to it that names every column. A StoredRows
 * must be constructed, which registers the function, before any statement on that connection uses
 * an expression from rowText. rowText caches one expression per table and alias, and read runs
 * that expression for one rowid.
 */
#include "StoredRows.h"

#include "DatabaseError.h"
#include "HostDatabase.h"
#include "PostingPlan.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <charconv>

namespace tp {
namespace {

// Turns a SQLite value into a FieldValue by its type; text is copied with its byte count, so
// embedded zero bytes are kept.
FieldValue valueOf(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL: return nullValue();
    case SQLITE_INTEGER: return static_cast<std::int64_t>(sqlite3_value_int64(value));
    case SQLITE_FLOAT: return sqlite3_value_double(value);
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return std::string(text, static_cast<std::size_t>(sqlite3_value_bytes(value)));
    }
    }
}

// tp_stored_row(table, name, value, name, value, ...): "table: name=value name=value", each value
// in the dry run's form.
void storedRowFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    // Takes the table plus name and value pairs, so the count must be odd: 3 arguments are a table
    // and one pair, while 2 are refused with an error.
    if (argc < 1 || argc % 2 == 0) {
        sqlite3_result_error(context, "tp_stored_row takes a table and pairs of a name and a value", -1);
        return;
    }
    std::string text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    text += ':';
    // A rough guess of 16 characters per argument, which saves repeated growth on wide tables.
    text.reserve(static_cast<std::size_t>(argc) * 16);
    for (int i = 1; i + 1 < argc; i += 2) {
        text += ' ';
        text += reinterpret_cast<const char*>(sqlite3_value_text(argv[i]));
        text += '=';
        sqlite3_value* value = argv[i + 1];
        switch (sqlite3_value_type(value)) {
        case SQLITE_NULL: text += "NULL"; break;
        case SQLITE_INTEGER: {  // the dry run's form, without a detour through a FieldValue
            char digits[24];
            // 24 characters hold any 64-bit integer, the longest being the 20 characters of its
            // minimum.
            const auto end = std::to_chars(digits, digits + sizeof digits, sqlite3_value_int64(value)).ptr;
            text.append(digits, end);
            break;
        }
        case SQLITE_TEXT:
        // SQLite gives the byte count of the form last asked for, so the text is asked for first
        // and the count then matches that UTF-8 text.
        case SQLITE_BLOB: {  // both read as text (its length asked after the text)
            const auto* chars = reinterpret_cast<const char*>(sqlite3_value_text(value));
            appendDescribedText(text, std::string_view(chars, static_cast<std::size_t>(sqlite3_value_bytes(value))));
            break;
        }
        // Only floats reach this point; they are formatted through FieldValue by describeValue.
        default: text += describeValue(valueOf(value));
        }
    }
    // SQLITE_TRANSIENT makes SQLite copy the text, since `text` is destroyed when the function
    // returns.
    sqlite3_result_text(context, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

// An argument count of -1 accepts any number of arguments, which the function checks itself; the
// return code of the registration is not looked at.
StoredRows::StoredRows(HostDatabase& db) : db_(db) {
    // Registered once per connection: a second registration while statements use it is refused,
    // and the first serves.
    sqlite3_create_function_v2(db.connection().getHandle(), "tp_stored_row", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                               nullptr, storedRowFunction, nullptr, nullptr, nullptr);
}

const std::string& StoredRows::rowText(const std::string& table, const std::string& alias) {
    // operator[] makes an empty entry on a first look-up, and an empty entry means the expression
    // has not been built yet.
    std::string& expression = expressions_[{table, alias}];
    if (!expression.empty()) return expression;
    try {
        // Columns come in their cid order, so the text lists the fields in the order of the
        // table's definition; a table with no columns gives a call with the table name alone.
        SQLite::Statement columns(db_.connection(), "SELECT name FROM pragma_table_info(?, 'main') ORDER BY cid");
        columns.bind(1, table);
        // The table and the column names are SQL literals in the form describeValue gives a text.
        expression = "tp_stored_row(";
        appendDescribedText(expression, table);
        while (columns.executeStep()) {
            const std::string name = columns.getColumn(0).getString();
            expression += ", ";
            appendDescribedText(expression, name);
            expression += ", " + alias + "." + quoteIdentifier(name);
        }
        expression += ")";
    } catch (const SQLite::Exception& e) {
        // Clears the half-built expression so the next call builds it again instead of returning
        // it.
        expression.clear();
        throwDatabaseError(e);
    }
    // The reference stays valid because entries of a std::map do not move when others are added.
    return expression;
}

std::optional<std::string> StoredRows::read(const std::string& table, std::int64_t rowid) {
    try {
        SQLite::Statement query(db_.connection(), "SELECT " + rowText(table, "t") + " FROM main." +
                                                      quoteIdentifier(table) + " AS t WHERE t.rowid = ?");
        query.bind(1, rowid);
        // No row with that rowid gives nothing rather than an error.
        if (!query.executeStep()) return std::nullopt;
        return query.getColumn(0).getString();
    } catch (const SQLite::Exception& e) {
        throwDatabaseError(e);
    }
}

}  // namespace tp
