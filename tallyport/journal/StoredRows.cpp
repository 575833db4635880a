#include "StoredRows.h"

#include "DatabaseError.h"
#include "HostDatabase.h"
#include "PostingPlan.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace tp {

std::optional<std::string> StoredRows::read(const std::string& table, std::int64_t rowid) {
    try {
        SQLite::Statement& query = queries_("SELECT * FROM main." + quoteIdentifier(table) + " WHERE rowid = ?");
        query.bind(1, static_cast<std::int64_t>(rowid));
        if (!query.executeStep()) return std::nullopt;
        FieldValues fields;
        fields.reserve(static_cast<std::size_t>(query.getColumnCount()));
        for (int i = 0; i < query.getColumnCount(); ++i)
            fields.emplace_back(query.getColumnName(i), columnValue(query.getColumn(i)));
        query.reset();
        return describeRow(table, fields);
    } catch (const SQLite::Exception& e) {
        throwDatabaseError(e);
    }
}

}  // namespace tp
