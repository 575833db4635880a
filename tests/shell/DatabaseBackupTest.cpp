// The backup a posting makes of the host database before it writes: a complete database in the
// archive folder, the last ten kept (also when several are made within one second, and in the order
// they were made when the clock was set back), readable by their owner only, and the digest that
// tells whether a file is still the one read before.
#include "Archive.h"
#include "DatabaseBackup.h"
#include "FileDigest.h"
#include "ProgramFolderFixture.h"

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include <algorithm>

namespace tp::test {
namespace {

class DatabaseBackupTest : public ProgramFolderFixture {
protected:
    std::vector<std::string> backups() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder / ArchiveFolderName))
            if (entry.path().filename() != "backup-order.txt") names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(DatabaseBackupTest, TheBackupIsTheWholeDatabaseAndTheLastTenAreKept) {
    sql("INSERT INTO Owners (OwnerID, OLastName1) VALUES (1, 'Lee'), (2, 'Ray');");
    std::vector<std::filesystem::path> made;
    for (int i = 0; i < 12; ++i) {
        made.push_back(backUpHostDatabase(*g->HostDatabase, folder));
        sql("INSERT INTO Owners (OwnerID, OLastName1) VALUES (" + std::to_string(10 + i) + ", 'Next');");
    }
    // Each backup holds the database as it was when it was made; the first two are gone.
    SQLite::Database oldest(made[2].string()), last(made[11].string());
    EXPECT_EQ(oldest.execAndGet("SELECT count(*) FROM Owners").getInt(), 4);
    EXPECT_EQ(last.execAndGet("SELECT count(*) FROM Owners").getInt(), 13);

    std::vector<std::string> kept;
    for (std::size_t i = 2; i < made.size(); ++i) kept.push_back(made[i].filename().string());
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(backups(), kept);
    for (const std::string& name : kept) EXPECT_TRUE(name.starts_with("hxdatafl_20") && name.ends_with(".mdb")) << name;
}

TEST_F(DatabaseBackupTest, BackupsArePrunedInTheOrderTheyWereMadeAndReadableByTheirOwnerOnly) {
    std::vector<std::filesystem::path> made;
    for (int i = 0; i < 3; ++i) made.push_back(backUpHostDatabase(*g->HostDatabase, folder, 3));
    // The clock was ahead when these were made and has been set back since: their names carry a
    // later date than the next backup's.
    const std::filesystem::path archive = folder / ArchiveFolderName;
    std::string order;
    for (int i = 0; i < 3; ++i) {
        const std::string ahead = "hxdatafl_2099-01-01_00000" + std::to_string(i) + ".mdb";
        std::filesystem::rename(made[i], archive / ahead);
        made[i] = archive / ahead;
        order += ahead + "\n";
    }
    writeFile(std::string(ArchiveFolderName) + "/backup-order.txt", order);

    const std::filesystem::path newest = backUpHostDatabase(*g->HostDatabase, folder, 3);
    // The one just made stays, with the two made last before it; the first one made is gone.
    std::vector<std::string> expected = {made[1].filename().string(), made[2].filename().string(),
                                         newest.filename().string()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(backups(), expected);
    EXPECT_EQ(std::filesystem::status(newest).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // A folder shared by a group lets the group read them too.
    std::filesystem::permissions(folder, std::filesystem::perms::group_write, std::filesystem::perm_options::add);
    EXPECT_EQ(std::filesystem::status(backUpHostDatabase(*g->HostDatabase, folder, 3)).permissions() &
                  std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
}

TEST_F(DatabaseBackupTest, OnlyDatedCopiesOfTheDatabaseCountAsBackupsToRemove) {
    // Files of the user's own that merely begin with the database's name stay, however old they look;
    // the partial copy a killed backup left is removed.
    std::filesystem::create_directories(folder / ArchiveFolderName);
    const std::vector<std::string> others = {"hxdatafl_2020-01-01_my-own.mdb", "hxdatafl_2020-01-01_000000_x.mdb",
                                             "hxdatafl_2020-01-01_my-own.mdb.part"};
    for (const std::string& name : others) writeFile(std::string(ArchiveFolderName) + "/" + name, "mine");
    writeFile(std::string(ArchiveFolderName) + "/hxdatafl_2020-01-01_000000.mdb", "an old backup");
    writeFile(std::string(ArchiveFolderName) + "/hxdatafl_2020-01-01_000001.mdb.part", "half a copy");

    const std::filesystem::path made = backUpHostDatabase(*g->HostDatabase, folder, 1);

    std::vector<std::string> expected = others;
    expected.push_back(made.filename().string());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(backups(), expected);
}

TEST_F(DatabaseBackupTest, AFileDigestChangesWithTheFilesBytes) {
    writeFile("a.txt", "abc");
    EXPECT_EQ(fileSha256(folder / "a.txt"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    writeFile("a.txt", "abd");
    EXPECT_NE(fileSha256(folder / "a.txt"), sha256Hex("abc"));
    EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

}  // namespace
}  // namespace tp::test
