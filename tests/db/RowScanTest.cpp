// RowScan reads every kind of value as ResultSet does (absent, whole number, decimal, text, an
// amount in text, a blank), money exactly or refused alike, finds fields by name without case, and
// reports a missing field as 3265 and a query the engine refuses as ResultSet's query does.
#include "AppError.h"
#include "ExpectError.h"
#include "HostDatabase.h"
#include "ProgramFolderFixture.h"
#include "RowScan.h"
#include "StoredBalance.h"

#include <SQLiteCpp/Column.h>

#include <gtest/gtest.h>

#include <string>

namespace tp::test {
namespace {

class RowScanTest : public ProgramFolderFixture {};

TEST_F(RowScanTest, ReadsEveryKindOfValueAsResultSetDoes) {
    const char* const values[] = {"NULL", "12", "-7", "2.5", "1234.56789", "' 12.34 '", "'Oak St'", "''", "x'4142'"};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        const std::string sql = std::string("SELECT ") + value + " AS Field";
        ResultSet rows = g->database().query(sql);
        ASSERT_TRUE(rows.next());
        RowScan scan(g->database(), sql);
        ASSERT_TRUE(scan.next());
        const int field = scan.fieldIndex("fIELD");
        std::string rowsScratch, scanScratch;
        EXPECT_EQ(scan.textView(field, scanScratch), rows.textView(rows.fieldIndex("Field"), rowsScratch));
        const auto scanMoney = [&] { return scan.money(field, [] { return std::string("the field"); }); };
        try {
            EXPECT_EQ(scanMoney(), storedBalance(rows.column("Field"), "the field"));
        } catch (const AppError& refused) {
            EXPECT_EQ(expectError(refused.number(), scanMoney).description(), refused.description());
        }
        EXPECT_EQ(scan.isNull(field), rows.isNull("Field"));
        EXPECT_FALSE(scan.next());
    }
}

TEST_F(RowScanTest, MissingFieldIs3265AndARefusedQueryAsResultSetReportsIt) {
    RowScan scan(g->database(), "SELECT OwnerID FROM Owners");
    expectError(3265, [&] { scan.fieldIndex("OwnerIDX"); });
    const AppError expected = expectError(3265, [&] { g->database().query("SELECT OACHX FROM Owners"); });
    const AppError got = expectError(3265, [&] { RowScan(g->database(), "SELECT OACHX FROM Owners"); });
    EXPECT_EQ(got.description(), expected.description());
}

}  // namespace
}  // namespace tp::test
