// DatabaseBackup: before a posting writes to the host database, the database is copied into the
// program folder's archive folder (hxdatafl_2026-12-01_142530.mdb) with the database engine's
// online backup, which copies one consistent state even while the file is open. The copy is made
// under a temporary name and renamed once complete, so a crash never leaves half a copy that looks
// like a backup; a partial copy that a killed backup left is removed by the next one. Every file
// attached to the connection (the posting journal) is copied with it, under its own dated name, so
// that both can be restored as they were. The last ten backups of each are kept, in the order
// they were made (listed in the archive folder's "backup-order.txt", since the clock may have been
// set back), and older ones are removed; the one just made never is. A backup is readable by its
// owner only (and the group, when the program folder is shared by a group).
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tp {

class HostDatabase;

inline constexpr std::size_t DatabaseBackupsKept = 10;

// Returns the backup's path; error 75 when it cannot be made (nothing is removed then).
std::filesystem::path backUpHostDatabase(HostDatabase& db, const std::filesystem::path& programFolder,
                                         std::size_t keep = DatabaseBackupsKept);
// A dated backup of the file attached to the connection as `schema` alone (the posting journal,
// copied again once a posting or a payment run has committed, so that its newest copy holds it);
// nothing when no such file is attached. Error 75 when it cannot be made.
std::optional<std::filesystem::path> backUpAttached(HostDatabase& db, const std::filesystem::path& programFolder,
                                                    const std::string& schema, std::size_t keep = DatabaseBackupsKept);
// The backups of the database file named `databaseName` in the archive folder of `programFolder`,
// oldest first, in the order they were made (those made before the order was kept, or copied in,
// first, by the dates in their names).
std::vector<std::filesystem::path> backupsOf(const std::filesystem::path& programFolder,
                                             const std::filesystem::path& databaseName);

}  // namespace tp
