/*
 * Caches prepared statements on the host database's connection, keyed by SQL text, and hands each
 * one out reset with its bindings cleared, so every caller binds afresh.
 */
#include "PreparedStatements.h"

#include "HostDatabase.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace tp {

PreparedStatements::PreparedStatements(HostDatabase& db) : db_(db) {}
PreparedStatements::~PreparedStatements() = default;

SQLite::Statement& PreparedStatements::operator()(const std::string& sql) {
    // The first request inserts an empty entry, which is then filled by preparing the statement.
    std::unique_ptr<SQLite::Statement>& statement = prepared_[sql];
    if (!statement) statement = std::make_unique<SQLite::Statement>(db_.connection(), sql);
    statement->reset();
    statement->clearBindings();
    return *statement;
}

}  // namespace tp
