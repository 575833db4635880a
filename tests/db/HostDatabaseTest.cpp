// HostDatabase: a missing file is 3024 (and is not created), a missing table or field is 3265 with
// the engine's own description, names in double quotes are names, Val reads the point under any
// locale, transactions roll back unless committed (a read snapshot changes nothing about them), and
// a register key is never handed out twice.
#include "AppError.h"
#include "DbTransaction.h"
#include "DecimalCommaLocale.h"
#include "ExpectError.h"
#include "HostDatabase.h"
#include "ProgramFolderFixture.h"
#include "ReadSnapshot.h"

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <string>

namespace tp::test {
namespace {

class HostDatabaseTest : public ProgramFolderFixture {
protected:
    std::int64_t count(const std::string& table) {
        ResultSet rows = g->database().query("SELECT count(*) AS n FROM " + table);
        rows.next();
        return *rows.integer("n");
    }
};

TEST_F(HostDatabaseTest, MissingFileIs3024AndIsNotCreated) {
    const auto missing = folder / "elsewhere" / HostDatabase::FileName;
    expectError(3024, [&] { HostDatabase::open(missing); });
    EXPECT_FALSE(std::filesystem::exists(missing));
    expectError(58, [&] { HostDatabase::create(g->DatabasePath); });
}

TEST_F(HostDatabaseTest, MissingTableOrFieldIs3265WithTheEngineDescription) {
    HostDatabase& db = g->database();
    AppError field = expectError(3265, [&] { db.query("SELECT OACHX FROM Owners"); });
    EXPECT_NE(field.description().find("no such column: OACHX"), std::string::npos) << field.description();

    sql("DROP TABLE Company");
    AppError table = expectError(3265, [&] { db.query("SELECT * FROM Company"); });
    EXPECT_NE(table.description().find("no such table: Company"), std::string::npos) << table.description();

    expectError(3265, [&] { db.execute("INSERT INTO Owners (NoSuchField) VALUES (1)"); });

    sql("INSERT INTO Owners (OwnerID) VALUES (1)");
    ResultSet row = db.query("SELECT * FROM Owners");
    ASSERT_TRUE(row.next());
    expectError(3265, [&] { row.text("OACHX"); });
    EXPECT_EQ(row.integer("ownerid"), 1);  // field names compare without case
}

TEST_F(HostDatabaseTest, NamesInDoubleQuotesAreNeverTakenAsTexts) {
    HostDatabase& db = g->database();
    // A field the query lacks is the engine's "no such column", never a comparison with a text.
    AppError e = expectError(3265, [&] { db.query("SELECT \"NoSuchField\" FROM Owners"); });
    EXPECT_NE(e.description().find("NoSuchField"), std::string::npos) << e.description();
}

TEST_F(HostDatabaseTest, ValReadsThePointUnderADecimalCommaLocale) {
    sql("INSERT INTO Units (UTenantID, UAddress, UNumber) VALUES (1, 'A', '12.5'), (2, 'B', ' 1 2.75x')");
    DecimalCommaLocale locale;
    ResultSet rows = g->database().query("SELECT Val(UNumber) AS v FROM Units ORDER BY rowid");
    std::vector<FieldValue> values;
    while (rows.next()) values.push_back(rows.value("v"));
    EXPECT_EQ(values, (std::vector<FieldValue>{12.5, 12.75}));
}

TEST_F(HostDatabaseTest, TransactionRollsBackUnlessCommitted) {
    HostDatabase& db = g->database();
    {
        DbTransaction transaction(db);
        db.execute("INSERT INTO Owners (OwnerID) VALUES (?)", {std::int64_t{1}});
    }
    EXPECT_EQ(count("Owners"), 0);
    expectError(3265, [&] {
        DbTransaction transaction(db);
        db.execute("INSERT INTO Owners (OwnerID) VALUES (2)");
        db.execute("INSERT INTO Owners (NoSuchField) VALUES (3)");
        transaction.commit();
    });
    EXPECT_EQ(count("Owners"), 0);
    {
        DbTransaction transaction(db);
        db.execute("INSERT INTO Owners (OwnerID) VALUES (4)");
        transaction.commit();
    }
    EXPECT_EQ(count("Owners"), 1);
}

// A read snapshot taken inside a transaction leaves the transaction's fate to it, and one taken
// outside leaves none open, so that the posting's own transaction can begin after it.
TEST_F(HostDatabaseTest, ReadSnapshotLeavesTransactionsAsTheyWere) {
    HostDatabase& db = g->database();
    {
        DbTransaction transaction(db);
        db.execute("INSERT INTO Owners (OwnerID) VALUES (1)");
        const ReadSnapshot snapshot(db);
        EXPECT_EQ(count("Owners"), 1);
    }
    EXPECT_EQ(count("Owners"), 0);
    {
        const ReadSnapshot snapshot(db);
        EXPECT_EQ(count("Owners"), 0);
    }
    EXPECT_TRUE(sqlite3_get_autocommit(db.connection().getHandle()));
    DbTransaction transaction(db);
    db.execute("INSERT INTO Owners (OwnerID) VALUES (2)");
    transaction.commit();
    EXPECT_EQ(count("Owners"), 1);
}

TEST_F(HostDatabaseTest, ADeletedRegisterKeyIsNeverHandedOutAgain) {
    HostDatabase& db = g->database();
    db.execute("INSERT INTO CheckDepPrinted (CkNumber) VALUES (1001)");
    const std::int64_t first = db.connection().getLastInsertRowid();
    db.execute("DELETE FROM CheckDepPrinted WHERE CkID = ?", {first});
    db.execute("INSERT INTO CheckDepPrinted (CkNumber) VALUES (1002)");
    EXPECT_EQ(db.connection().getLastInsertRowid(), first + 1);
}

}  // namespace
}  // namespace tp::test
