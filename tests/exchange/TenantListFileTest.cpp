// WriteTenantListFile: the example line, the action word of every flag and VACANT placeholder,
// balance and start date text forms (a balance that is no plain number refused), the table order
// of the tenants, no file at all for an empty occupancy join (an old file that cannot be deleted is
// an error), and the login check that leaves an earlier file unchanged.
#include "ExchangeTestSupport.h"
#include "ExpectError.h"
#include "TenantListFile.h"

#include <gtest/gtest.h>

namespace tp::test {
namespace {

// Each test starts with owner 12 and property 3 in Springfield, IL. Every line the writer produces
// names this owner and property as O12 and P3, and its city and state fields come from this row.
class TenantListFileTest : public ExchangeFileTest {
protected:
    void SetUp() override {
        ExchangeFileTest::SetUp();
        sql("INSERT INTO Owners (OwnerID) VALUES (12);"
            "INSERT INTO Properties (PropID, POwnerID, PropCity, PropState) VALUES (3, 12, 'Springfield', 'IL');");
    }
    // A tenant of property 3 in its own unit; values are SQL literals.
    void addTenant(int id, const std::string& first, const std::string& flag, const std::string& balance = "0",
                   const std::string& start = "NULL") {
        // Adds one tenant of property 3 with exactly one unit whose address is "Apt <id>", so
        // every tenant joins to one unit. The first name, flag, balance and start date are spliced
        // into the SQL as they are, so text must carry its own quotes, as in "'Ann'", while NULL
        // stays bare.
        sql("INSERT INTO Tenants (TenantID, TPropID, TFirstName1, TLastName1, TACH, TCurrBal, TStartDate) VALUES (" +
            std::to_string(id) + ", 3, " + first + ", 'Lee', " + flag + ", " + balance + ", " + start + ");" +
            "INSERT INTO Units (UTenantID, UAddress) VALUES (" + std::to_string(id) + ", 'Apt " + std::to_string(id) +
            "');");
    }
    // Runs the writer, then splits the file into lines and each line into fields. Every field ends
    // with "|", so the last element of a line is the empty text after the final bar: 16 fields
    // give 17 elements.
    std::vector<std::vector<std::string>> write() {
        WriteTenantListFile(*g, messenger);
        std::vector<std::vector<std::string>> rows;
        for (const std::string& line : linesOf(readFile(g->Files.TenantListFileName))) rows.push_back(fieldsOf(line));
        return rows;
    }
};

// The example line shows several rules at once. The padded names ' Ann ' and 'Lee ' come out
// trimmed. The date 2004-03-01 becomes 3/1/2004, with no leading zeros. A balance of 0 prints as
// 0, the flag 'Y' gives "activate", and the line ends in CRLF.
TEST_F(TenantListFileTest, WritesTheExampleLine) {
    sql("INSERT INTO Tenants (TenantID, TPropID, TFirstName1, TLastName1, TACH, TCurrBal, TStartDate) "
        "  VALUES (45, 3, ' Ann ', 'Lee ', 'Y', 0, '2004-03-01');"
        "INSERT INTO Units (UTenantID, UAddress) VALUES (45, '12 Oak St Apt 2');");
    WriteTenantListFile(*g, messenger);
    EXPECT_EQ(readFile(g->Files.TenantListFileName),
              "HXOR|O12|P3|U45|T45|0|3/1/2004|Rent|T45|Ann|Lee|12 Oak St Apt 2|Springfield|IL||activate|\r\n");
    // The busy state is switched on once before the write and off once after it.
    EXPECT_EQ(messenger.busyChanges, (std::vector<bool>{true, false}));
}

// Only a flag that is exactly 'Y' after trimming spaces activates; 'y', 'YES', an empty flag and
// NULL deactivate. Only an uppercase 'D' deletes. A first name that starts with uppercase VACANT,
// even after leading spaces, deletes whatever the flag says. 'Vacant', 'VACAN' and a NULL name do
// not count as vacant.
TEST_F(TenantListFileTest, ActionFollowsThePlaceholderNameAndTheFlag) {
    struct Case {
        const char* first;
        const char* flag;
        const char* action;
    } cases[] = {
        {"'Ann'", "'Y'", "activate"},    {"'Ann'", "' Y '", "activate"},   {"'Ann'", "'N'", "deactivate"},
        {"'Ann'", "''", "deactivate"},   {"'Ann'", "NULL", "deactivate"},  {"'Ann'", "'y'", "deactivate"},
        {"'Ann'", "'X'", "deactivate"},  {"'Ann'", "'YES'", "deactivate"}, {"'Ann'", "'D'", "delete"},
        {"'Ann'", "'d'", "deactivate"},  {"'VACANT'", "'Y'", "delete"},    {"'VACANT UNIT'", "'Y'", "delete"},
        {"'  VACANT'", "'N'", "delete"}, {"'Vacant'", "'Y'", "activate"},  {"'VACAN'", "'Y'", "activate"},
        {"NULL", "'Y'", "activate"},
    };
    // Ids are given in insertion order. Rows are matched to cases by position, which relies on the
    // file following the table order (tested below).
    int id = 100;
    for (const Case& c : cases) addTenant(id++, c.first, c.flag);
    std::vector<std::vector<std::string>> rows = write();
    ASSERT_EQ(rows.size(), std::size(cases));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(std::string(cases[i].first) + " " + cases[i].flag);
        ASSERT_EQ(rows[i].size(), 17u);  // 16 fields, each followed by "|"
        // Index 15 is the sixteenth field, the action word.
        EXPECT_EQ(rows[i][15], cases[i].action);
        EXPECT_EQ(rows[i][16], "");
        // Fields 4 and 8 carry the same tenant key, as T45 appears twice in the example line.
        EXPECT_EQ(rows[i][4], rows[i][8]);
    }
}

// Trailing zeros are dropped (1250.50 gives 1250.5). Signs are kept, and a value as small as
// -0.0001 is not rounded away. A NULL balance gives an empty field. Start dates are written
// month/day/year without leading zeros, and a NULL or empty date gives an empty field.
TEST_F(TenantListFileTest, BalanceAndStartDateTextForms) {
    struct Case {
        const char* balance;
        const char* start;
        const char* balanceText;
        const char* startText;
    } cases[] = {
        {"1250", "'2005-01-15'", "1250", "1/15/2005"},
        {"1250.50", "'2004-12-01'", "1250.5", "12/1/2004"},
        {"-35.75", "NULL", "-35.75", ""},
        {"NULL", "''", "", ""},
        {"0.1", "'1999-07-04'", "0.1", "7/4/1999"},
        {"-0.0001", "NULL", "-0.0001", ""},
    };
    int id = 200;
    for (const Case& c : cases) addTenant(id++, "'Ann'", "'Y'", c.balance, c.start);
    std::vector<std::vector<std::string>> rows = write();
    ASSERT_EQ(rows.size(), std::size(cases));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i][5], cases[i].balanceText) << cases[i].balance;
        EXPECT_EQ(rows[i][6], cases[i].startText) << cases[i].start;
    }
}

// Tenant 200 has a good balance and comes first, so the refusal for tenant 201 is not masked by
// the row before it. The error is number 13, and its text names the table, column, key and raw
// value.
TEST_F(TenantListFileTest, ABalanceThatIsNoPlainNumberIsRefusedNamingItsTenant) {
    addTenant(200, "'Ann'", "'Y'");
    addTenant(201, "'Bob'", "'Y'", "'1,250.00'");
    const AppError refused = expectError(13, [&] { WriteTenantListFile(*g, messenger); });
    EXPECT_EQ(refused.description(), "Type mismatch: the balance TCurrBal of Tenants TenantID=201 holds '1,250.00', "
                                     "which is not a plain number.");
}

// Tenants are inserted as 9, 2, 5 and must come out in that order, so the lines are not sorted by
// TenantID.
TEST_F(TenantListFileTest, LinesFollowTheTableOrderOfTheTenants) {
    addTenant(9, "'First'", "'Y'");
    addTenant(2, "'Second'", "'Y'");
    addTenant(5, "'Third'", "'Y'");
    // This unit's tenant does not exist, so the join drops it and no line is written for it.
    sql("INSERT INTO Units (UTenantID) VALUES (77);");  // no such tenant
    std::vector<std::string> keys;
    // Field 4 is the tenant key and field 9 the first name.
    for (const auto& row : write()) keys.push_back(row[4] + " " + row[9]);
    EXPECT_EQ(keys, (std::vector<std::string>{"T9 First", "T2 Second", "T5 Third"}));
}

// With the join empty, the earlier file is deleted rather than left in place. Nothing is shown,
// and the busy state ends off.
TEST_F(TenantListFileTest, EmptyOccupancyJoinLeavesNoFile) {
    writeFile(g->Files.TenantListFileName, "old line\r\n");
    sql("INSERT INTO Tenants (TenantID, TPropID) VALUES (1, 3);");  // a tenant without a unit
    WriteTenantListFile(*g, messenger);
    EXPECT_FALSE(std::filesystem::exists(folder / g->Files.TenantListFileName));
    EXPECT_TRUE(messenger.shown.empty());
    EXPECT_FALSE(messenger.busy);
}

// The first call shows that an absent old file is no error. The "inside" subdirectory makes the
// path a non-empty directory, which std::filesystem::remove cannot delete, and the writer then
// reports error 75.
TEST_F(TenantListFileTest, AnOldFileThatCannotBeDeletedIsError75) {
    sql("INSERT INTO Tenants (TenantID, TPropID) VALUES (1, 3);");  // nothing to write
    WriteTenantListFile(*g, messenger);                             // and no old file: no error
    // Something in the file's place that cannot be deleted: it would be uploaded again next time.
    std::filesystem::create_directories(folder / g->Files.TenantListFileName / "inside");
    AppError e = expectError(75, [&] { WriteTenantListFile(*g, messenger); });
    // The error text must name the file that could not be removed.
    EXPECT_NE(e.description().find(g->Files.TenantListFileName), std::string::npos) << e.description();
    EXPECT_FALSE(messenger.busy);
}

// The login check comes before any writing or deleting. The busy state is never touched and the
// earlier file keeps its bytes.
TEST_F(TenantListFileTest, MissingLoginShowsTheLoginMessageAndWritesNothing) {
    writeFile(g->Files.TenantListFileName, "old line\r\n");
    addTenant(45, "'Ann'", "'Y'");
    g->Login.LoginMissing = true;
    WriteTenantListFile(*g, messenger);
    EXPECT_EQ(messenger.lines(), std::vector<std::string>{"[Login Message] You must have a valid LOGIN entry in the "
                                                          "User Name, Password, and URL. Please correct that and try "
                                                          "again."});
    EXPECT_TRUE(messenger.busyChanges.empty());
    EXPECT_EQ(readFile(g->Files.TenantListFileName), "old line\r\n");
}

}  // namespace
}  // namespace tp::test
