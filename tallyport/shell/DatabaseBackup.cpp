#include "DatabaseBackup.h"

#include "AppError.h"
#include "Archive.h"
#include "ExchangeFiles.h"
#include "HostDatabase.h"

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace tp {
namespace {

constexpr const char* PartialSuffix = ".part";
// The names of the backups in the archive folder in the order they were made, one a line: the
// dates in their names follow the clock, which may have been set back.
constexpr const char* OrderFileName = "backup-order.txt";

// Backups hold every tenant's and owner's account: readable by their owner only, and by the
// group too when the program folder is shared by a group (writable by it).
unsigned backupPermissions(const std::filesystem::path& programFolder) {
    struct stat status {};
    const bool shared = ::stat(programFolder.c_str(), &status) == 0 && (status.st_mode & S_IWGRP);
    return shared ? 0640 : 0600;
}

// Copies the database `schema` of the open connection `source` into a new file `target` (removed
// again on failure).
void copyDatabase(sqlite3* source, const char* schema, const std::filesystem::path& target, unsigned permissions) {
    // Made new with its permissions before the engine opens it, never through a link.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, permissions);
    if (fd < 0) throw pathFileAccessError(target, std::strerror(errno));
    const bool permitted = ::fchmod(fd, permissions) == 0;
    const int error = errno;
    ::close(fd);
    if (!permitted) {
        ::unlink(target.c_str());
        throw pathFileAccessError(target, std::strerror(error));
    }
    sqlite3* copy = nullptr;
    int rc = sqlite3_open_v2(target.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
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

// The names in the archive folder's list of backups, in the order they were made.
std::vector<std::string> backupOrder(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    try {
        std::istringstream lines(readFileBytes(folder / OrderFileName));
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) names.push_back(line);
    } catch (const AppError&) {
        // No list yet (or one that cannot be read): the backups are ordered by their names.
    }
    return names;
}

// The backups of the database named `databaseName` in the archive folder, oldest first: the dated
// copies of it in the order they were made, those the list does not name (made before it, or
// copied in) before the others, by the dates in their names; any other file there is left alone.
std::vector<std::filesystem::path> backupsOf(const std::filesystem::path& folder,
                                             const std::filesystem::path& databaseName,
                                             const std::vector<std::string>& order) {
    std::vector<std::tuple<std::ptrdiff_t, DatedName, std::filesystem::path>> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (auto dated = datedNameOf(name, databaseName)) {
            const auto listed = std::find(order.begin(), order.end(), name);
            found.emplace_back(listed == order.end() ? -1 : listed - order.begin(), std::move(*dated), entry.path());
        }
    }
    std::sort(found.begin(), found.end());
    std::vector<std::filesystem::path> backups;
    for (auto& entry : found) backups.push_back(std::move(std::get<2>(entry)));
    return backups;
}

// Adds `backup` at the end of the list of backups, which keeps only names still in the folder.
void listAsNewest(const std::filesystem::path& folder, const std::filesystem::path& backup) {
    std::string text;
    std::error_code ec;
    for (const std::string& name : backupOrder(folder))
        if (name != backup.filename().string() && std::filesystem::exists(folder / name, ec)) text += name + "\n";
    text += backup.filename().string() + "\n";
    writeFileAtomically(folder / OrderFileName, text);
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
    copyDatabase(source, schema, partial, backupPermissions(programFolder));
    std::error_code ec;
    std::filesystem::rename(partial, backup, ec);
    if (ec) {
        std::filesystem::remove(partial, ec);
        throw pathFileAccessError(backup, ec.message());
    }
    // Pruned in the order the backups were made, and never the one just made.
    const std::filesystem::path folder = backup.parent_path();
    listAsNewest(folder, backup);
    std::vector<std::filesystem::path> backups = backupsOf(folder, databaseName, backupOrder(folder));
    std::erase(backups, backup);
    const std::size_t othersKept = keep > 0 ? keep - 1 : 0;
    for (std::size_t i = 0; i + othersKept < backups.size(); ++i) std::filesystem::remove(backups[i], ec);
    return backup;
}

}  // namespace

std::vector<std::filesystem::path> backupsOf(const std::filesystem::path& programFolder,
                                             const std::filesystem::path& databaseName) {
    const std::filesystem::path folder = programFolder / ArchiveFolderName;
    return backupsOf(folder, databaseName, backupOrder(folder));
}

std::optional<std::filesystem::path> backUpAttached(HostDatabase& db, const std::filesystem::path& programFolder,
                                                    const std::string& schema, std::size_t keep) {
    sqlite3* source = db.connection().getHandle();
    std::string file;
    sqlite3_stmt* list = nullptr;
    if (sqlite3_prepare_v2(source, "SELECT file FROM pragma_database_list WHERE name = ?", -1, &list, nullptr) ==
        SQLITE_OK) {
        sqlite3_bind_text(list, 1, schema.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(list) == SQLITE_ROW)
            if (const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(list, 0))) file = name;
    }
    sqlite3_finalize(list);
    if (file.empty()) return std::nullopt;
    return backUp(source, schema.c_str(), programFolder, std::filesystem::path(file).filename(), keep);
}

std::filesystem::path backUpHostDatabase(HostDatabase& db, const std::filesystem::path& programFolder,
                                         std::size_t keep) {
    sqlite3* source = db.connection().getHandle();
    const std::filesystem::path backup = backUp(source, "main", programFolder, db.path().filename(), keep);
    // The files attached to the connection (the posting journal) are copied with it, so that the
    // two can be restored together.
    std::vector<std::pair<std::string, std::filesystem::path>> attached;
    sqlite3_stmt* list = nullptr;
    if (sqlite3_prepare_v2(source, "SELECT name, file FROM pragma_database_list WHERE seq > 1", -1, &list, nullptr) ==
        SQLITE_OK)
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
