#include "DatabaseBackup.h"

#include "Archive.h"
#include "ExchangeFiles.h"
#include "HostDatabase.h"

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace tp {
namespace {

constexpr const char* PartialSuffix = ".part";

// Copies the database `schema` of the open connection `source` into a new file `target` (removed
// again on failure).
void copyDatabase(sqlite3* source, const char* schema, const std::filesystem::path& target) {
    sqlite3* copy = nullptr;
    int rc = sqlite3_open_v2(target.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, schema);
        if (backup) {
            rc = sqlite3_backup_step(backup, -1);
            const int finished = sqlite3_backup_finish(backup);
            if (rc == SQLITE_DONE) rc = finished;
        } else {
            rc = sqlite3_errcode(copy);
        }
    }
    const std::string reason = copy ? sqlite3_errmsg(copy) : sqlite3_errstr(rc);
    sqlite3_close(copy);
    if (rc != SQLITE_OK) {
        std::error_code ec;
        std::filesystem::remove(target, ec);
        throw pathFileAccessError(target, reason);
    }
}

// The backups of the database named `databaseName` in the archive folder, oldest first: the dated
// copies of it; any other file there is left alone.
std::vector<std::filesystem::path> backupsOf(const std::filesystem::path& folder,
                                             const std::filesystem::path& databaseName) {
    std::vector<std::pair<DatedName, std::filesystem::path>> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (auto dated = datedNameOf(entry.path().filename().string(), databaseName))
            found.emplace_back(std::move(*dated), entry.path());
    std::sort(found.begin(), found.end());
    std::vector<std::filesystem::path> backups;
    for (auto& [when, path] : found) backups.push_back(std::move(path));
    return backups;
}

// Removes the partial copies of the database named `databaseName` that a backup killed before its
// end left in the archive folder.
void removePartialCopies(const std::filesystem::path& folder, const std::filesystem::path& databaseName) {
    std::error_code ec;
    std::vector<std::filesystem::path> partial;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(PartialSuffix) &&
            datedNameOf(std::string_view(name).substr(0, name.size() - std::string_view(PartialSuffix).size()),
                        databaseName))
            partial.push_back(entry.path());
    }
    for (const std::filesystem::path& file : partial) std::filesystem::remove(file, ec);
}

// The dated backup of the database `schema` of `source`, whose file is named `databaseName`.
std::filesystem::path backUp(sqlite3* source, const char* schema, const std::filesystem::path& programFolder,
                             const std::filesystem::path& databaseName, std::size_t keep) {
    const std::filesystem::path backup = datedArchivePath(programFolder, databaseName);
    removePartialCopies(backup.parent_path(), databaseName);
    std::filesystem::path partial = backup;
    partial += PartialSuffix;
    copyDatabase(source, schema, partial);
    std::error_code ec;
    std::filesystem::rename(partial, backup, ec);
    if (ec) {
        std::filesystem::remove(partial, ec);
        throw pathFileAccessError(backup, ec.message());
    }
    std::vector<std::filesystem::path> backups = backupsOf(backup.parent_path(), databaseName);
    for (std::size_t i = 0; i + keep < backups.size(); ++i) std::filesystem::remove(backups[i], ec);
    return backup;
}

}  // namespace

std::filesystem::path backUpHostDatabase(HostDatabase& db, const std::filesystem::path& programFolder,
                                         std::size_t keep) {
    sqlite3* source = db.connection().getHandle();
    const std::filesystem::path backup = backUp(source, "main", programFolder, db.path().filename(), keep);
    // The files attached to the connection (the posting journal) are copied with it, so that the
    // two can be restored together.
    std::vector<std::pair<std::string, std::filesystem::path>> attached;
    sqlite3_stmt* list = nullptr;
    if (sqlite3_prepare_v2(source, "SELECT name, file FROM pragma_database_list WHERE seq > 1", -1, &list,
                           nullptr) == SQLITE_OK)
        while (sqlite3_step(list) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(list, 0));
            const auto* file = reinterpret_cast<const char*>(sqlite3_column_text(list, 1));
            if (name && file && *file) attached.emplace_back(name, file);
        }
    sqlite3_finalize(list);
    for (const auto& [name, file] : attached) backUp(source, name.c_str(), programFolder, file.filename(), keep);
    return backup;
}

}  // namespace tp
