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

// Copies the open database `source` into a new file `target` (removed again on failure).
void copyDatabase(sqlite3* source, const std::filesystem::path& target) {
    sqlite3* copy = nullptr;
    int rc = sqlite3_open_v2(target.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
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

}  // namespace

std::filesystem::path backUpHostDatabase(HostDatabase& db, const std::filesystem::path& programFolder,
                                         std::size_t keep) {
    const std::filesystem::path backup = datedArchivePath(programFolder, db.path().filename());
    std::filesystem::path partial = backup;
    partial += ".part";
    copyDatabase(db.connection().getHandle(), partial);
    std::error_code ec;
    std::filesystem::rename(partial, backup, ec);
    if (ec) {
        std::filesystem::remove(partial, ec);
        throw pathFileAccessError(backup, ec.message());
    }
    std::vector<std::filesystem::path> backups = backupsOf(backup.parent_path(), db.path().filename());
    for (std::size_t i = 0; i + keep < backups.size(); ++i) std::filesystem::remove(backups[i], ec);
    return backup;
}

}  // namespace tp
