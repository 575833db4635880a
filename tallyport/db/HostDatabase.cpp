#include "HostDatabase.h"

#include "AppError.h"
#include "DatabaseError.h"
#include "HostSchema.h"
#include "TextRules.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

namespace tp {
namespace {

// Val(x): numbers stay as they are; a text gives its numeric value, whole values as INTEGER.
void sqlVal(sqlite3_context* context, int, sqlite3_value** args) {
    switch (sqlite3_value_type(args[0])) {
    case SQLITE_NULL: sqlite3_result_null(context); return;
    case SQLITE_INTEGER: sqlite3_result_int64(context, sqlite3_value_int64(args[0])); return;
    case SQLITE_FLOAT: sqlite3_result_double(context, sqlite3_value_double(args[0])); return;
    default: break;
    }
    std::string text(reinterpret_cast<const char*>(sqlite3_value_text(args[0])),
                     static_cast<std::size_t>(sqlite3_value_bytes(args[0])));
    if (auto whole = numericValueWhole(text)) sqlite3_result_int64(context, *whole);
    else sqlite3_result_double(context, numericValueReal(text));
}

// Every connection reads a double-quoted name as a name only: with the engine's old default a
// name it does not know would silently become a text literal, and a search on a missing field
// would find nothing instead of failing.
void configureConnection(SQLite::Database& db) {
    sqlite3_db_config(db.getHandle(), SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db.getHandle(), SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_create_function(db.getHandle(), "Val", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, sqlVal, nullptr,
                            nullptr);
    db.setBusyTimeout(5000);
    // Room for the pages a large posting or its undo changes in one transaction (64 MB at the most,
    // taken only when used), so that they are not spilled to the file before the commit.
    db.exec("PRAGMA cache_size = -65536");
}

// Before the engine's first connection of the run: no statistics of its memory use, which would
// take a lock on every allocation (a large posting or exchange file makes millions). Later it is a
// no-op.
void configureEngineOnce() {
    static const bool configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    (void)configured;
}

}  // namespace

FieldValue criterionNumber(std::string_view numberText) {
    if (auto whole = numericValueWhole(numberText)) return *whole;
    return numericValueReal(numberText);
}

[[noreturn]] void throwDatabaseError(const SQLite::Exception& e) {
    std::string what = e.what();
    if (what.find("no such table") != std::string::npos || what.find("no such column") != std::string::npos ||
        what.find("has no column named") != std::string::npos)
        throw AppError(err::ItemNotFound, what);
    throw AppError(err::DatabaseFailure, what);
}

std::string quoteIdentifier(const std::string& name) {
    std::string quoted = "\"";
    for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

void bindValue(SQLite::Statement& statement, int index, const FieldValue& value) {
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) statement.bind(index);
            else if constexpr (std::is_same_v<V, std::int64_t>) statement.bind(index, static_cast<std::int64_t>(v));
            else statement.bind(index, v);
        },
        value);
}

FieldValue columnValue(const SQLite::Column& column) {
    if (column.isInteger()) return column.getInt64();
    if (column.isFloat()) return column.getDouble();
    if (column.isNull()) return nullValue();
    return column.getString();
}

void bindAll(SQLite::Statement& statement, const std::vector<FieldValue>& params) {
    for (std::size_t i = 0; i < params.size(); ++i) bindValue(statement, static_cast<int>(i) + 1, params[i]);
}

HostDatabase::HostDatabase(std::unique_ptr<SQLite::Database> db, std::filesystem::path path)
    : db_(std::move(db)), path_(std::move(path)) {}

HostDatabase::~HostDatabase() = default;

std::unique_ptr<HostDatabase> HostDatabase::open(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        throw AppError(err::DatabaseNotFound, "Could not find file '" + file.string() + "'.");
    try {
        configureEngineOnce();
        auto db = std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READWRITE);
        configureConnection(*db);
        db->exec("SELECT count(*) FROM sqlite_master");  // fails here on a file that is no database
        return std::unique_ptr<HostDatabase>(new HostDatabase(std::move(db), file));
    } catch (const SQLite::Exception& e) {
        throw AppError(err::DatabaseFailure, "Cannot open the database '" + file.string() + "': " + e.what());
    }
}

std::unique_ptr<HostDatabase> HostDatabase::create(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::exists(file, ec))
        throw AppError(err::FileAlreadyExists, "File already exists: " + file.string());
    try {
        configureEngineOnce();
        auto db = std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        configureConnection(*db);
        createHostSchema(*db);
        return std::unique_ptr<HostDatabase>(new HostDatabase(std::move(db), file));
    } catch (const SQLite::Exception& e) {
        throw AppError(err::DatabaseFailure, "Cannot create the database '" + file.string() + "': " + e.what());
    }
}

ResultSet HostDatabase::query(std::string_view sql, const std::vector<FieldValue>& params) {
    try {
        auto statement = std::make_unique<SQLite::Statement>(*db_, std::string(sql));
        bindAll(*statement, params);
        return ResultSet(std::move(statement));
    } catch (const SQLite::Exception& e) {
        throwDatabaseError(e);
    }
}

int HostDatabase::execute(std::string_view sql, const std::vector<FieldValue>& params) {
    try {
        SQLite::Statement statement(*db_, std::string(sql));
        bindAll(statement, params);
        return statement.exec();
    } catch (const SQLite::Exception& e) {
        throwDatabaseError(e);
    }
}

}  // namespace tp
