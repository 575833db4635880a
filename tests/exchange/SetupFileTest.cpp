// WriteSetupFile: the example line, one line per occupied unit in owner, property and unit order
// (and none for units, tenants, properties or owners outside the occupancy join; identifiers that
// are not whole numbers in the database's order of values), the owner-name
// and street rules, values written unescaped and in Windows-1252, a 0-byte file for an empty
// portfolio, and an empty Company table reported without touching the previous file.
#include "AppError.h"
#include "ExchangeTestSupport.h"
#include "ExpectError.h"
#include "SetupFile.h"

#include <gtest/gtest.h>

namespace tp::test {
namespace {

// write() runs WriteSetupFile and splits the written file into lines, so tests compare whole lines
// or their fields.
class SetupFileTest : public ExchangeFileTest {
protected:
    std::vector<std::string> write() {
        WriteSetupFile(*g, messenger);
        return linesOf(readFile(g->Files.SetupFileName));
    }
    // The Company row is positional: the name padded with spaces, NULL, a phone, NULL. The example
    // line shows the name trimmed to "Acme Realty" and the NULLs as empty fields.
    void addCompany() { sql("INSERT INTO Company VALUES (' Acme Realty ', NULL, '555-0100', NULL);"); }
};

// The line has 19 pipe-separated fields. Here PropAddress2 is only spaces, so the street field 10
// is just "12 Oak St", and the missing zips leave fields 13 and 18 empty.
TEST_F(SetupFileTest, WritesTheExampleLine) {
    addCompany();
    sql("INSERT INTO Owners (OwnerID, OFirstName1, OLastName1) VALUES (12, 'Mary', 'Smith');"
        "INSERT INTO Properties (PropID, POwnerID, PropName, PropAddress1, PropAddress2, PropCity, PropState) "
        "  VALUES (3, 12, 'Oak Court', '12 Oak St', '  ', 'Springfield', 'IL');"
        "INSERT INTO Tenants (TenantID, TPropID, TFirstName1) VALUES (45, 3, 'Ann');"
        "INSERT INTO Units (UTenantID, UAddress) VALUES (45, '12 Oak St Apt 2');");
    EXPECT_EQ(write(), std::vector<std::string>{"HXOR|O12|Mary Smith|P3|Oak Court|Acme Realty|||555-0100||12 Oak "
                                                "St|Springfield|IL||U45|12 Oak St Apt 2|Springfield|IL|"});
    // Busy is switched on and then off around the write, and no message is shown on success.
    EXPECT_EQ(messenger.busyChanges, (std::vector<bool>{true, false}));
    EXPECT_TRUE(messenger.shown.empty());
}

// Owner 20 has no property, property 4 has no tenant, tenant 77 has no unit and unit 99 names no
// tenant. Each falls outside the occupancy join and gives no line. The rest sort by owner,
// property and tenant ID, so owner 7 comes before owner 12.
TEST_F(SetupFileTest, ListsOccupiedUnitsByOwnerPropertyAndUnit) {
    addCompany();
    sql("INSERT INTO Owners (OwnerID, OLastName1) VALUES (12, 'B'), (7, 'A'), (20, 'No properties');"
        "INSERT INTO Properties (PropID, POwnerID) VALUES (5, 12), (3, 12), (9, 7), (4, 12);"  // 4: no tenants
        "INSERT INTO Tenants (TenantID, TPropID) VALUES (52, 5), (51, 5), (32, 3), (31, 3), (90, 9), (77, 3);"
        "INSERT INTO Units (UTenantID) VALUES (51), (32), (90), (52), (31), (99);");  // 99: no such tenant; 77: no unit
    std::vector<std::string> keys;
    for (const std::string& line : write()) {
        std::vector<std::string> f = fieldsOf(line);
        ASSERT_EQ(f.size(), 19u) << line;
        // Fields 1, 3 and 14 carry the owner, property and unit keys with their O, P and U
        // prefixes.
        keys.push_back(f[1] + " " + f[3] + " " + f[14]);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"O7 P9 U90", "O12 P3 U31", "O12 P3 U32", "O12 P5 U51", "O12 P5 U52"}));
}

// Identifiers the database holds as decimals or texts are ordered as the database orders them:
// numbers by value (whole or not), then texts.
TEST_F(SetupFileTest, KeysThatAreNotWholeNumbersKeepTheDatabaseOrder) {
    addCompany();
    // The expected order is owner 2.5, then 12, then the texts A9 and B7. Within owner 12,
    // property 3 comes before property X, because numbers sort before texts.
    sql("INSERT INTO Owners (OwnerID) VALUES ('B7'), (12), (2.5), ('A9');"
        "INSERT INTO Properties (PropID, POwnerID) VALUES (1, 'B7'), ('X', 12), (3, 12), (4, 2.5), (5, 'A9');"
        "INSERT INTO Tenants (TenantID, TPropID) VALUES (10, 1), (11, 'X'), (12, 3), (13, 4), (14, 5), (15, 3);"
        "INSERT INTO Units (UTenantID) VALUES (15), (14), (13), (12), (11), (10);");
    std::vector<std::string> keys;
    for (const std::string& line : write()) {
        std::vector<std::string> f = fieldsOf(line);
        ASSERT_EQ(f.size(), 19u) << line;
        keys.push_back(f[1] + " " + f[3] + " " + f[14]);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"O2.5 P4 U13", "O12 P3 U12", "O12 P3 U15", "O12 PX U11", "OA9 P5 U14",
                                              "OB7 P1 U10"}));
}

TEST_F(SetupFileTest, OwnerNameAndStreetRules) {
    addCompany();
    struct Case {
        const char* first;  // SQL literals, NULL for an absent value
        const char* last;
        const char* name;
        const char* line1;
        const char* line2;
        const char* street;
    } cases[] = {
        {"'  Ann  '", "' Lee '", "Ann Lee", "' 12 Oak St '", "' Suite 4 '", "12 Oak St Suite 4"},
        {"''", "'Lee Holdings'", "Lee Holdings", "'12 Oak St'", "''", "12 Oak St"},
        {"NULL", "'Lee'", "Lee", "'12 Oak St'", "NULL", "12 Oak St"},
        {"'   '", "NULL", "", "NULL", "'Suite 4'", " Suite 4"},
        {"'Ann'", "NULL", "Ann ", "NULL", "NULL", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " " + c.last + " / " + c.line1 + " " + c.line2);
        // All four tables are cleared per case so each case yields exactly one line.
        sql("DELETE FROM Owners; DELETE FROM Properties; DELETE FROM Tenants; DELETE FROM Units;"
            "INSERT INTO Owners (OwnerID, OFirstName1, OLastName1) VALUES (1, " +
            std::string(c.first) + ", " + c.last +
            ");INSERT INTO Properties (PropID, POwnerID, PropAddress1, PropAddress2) VALUES (2, 1, " + c.line1 + ", " +
            c.line2 +
            ");INSERT INTO Tenants (TenantID, TPropID) VALUES (3, 2);"
            "INSERT INTO Units (UTenantID) VALUES (3);");
        std::vector<std::string> lines = write();
        ASSERT_EQ(lines.size(), 1u);
        std::vector<std::string> f = fieldsOf(lines[0]);
        EXPECT_EQ(f[2], c.name);
        EXPECT_EQ(f[10], c.street);
    }
}

// The UTF-8 input becomes Windows-1252: é becomes byte E9 and € becomes 80, while ō, which has no
// code there, becomes "?". The pipe in "Oak | Elm" is not escaped, so this line has an extra
// field. The email appears in both fields 6 and 7, and padded values are trimmed.
TEST_F(SetupFileTest, ValuesAreWrittenUnescapedInWindows1252) {
    sql("INSERT INTO Company VALUES ('Acme', ' info@acme.test ', ' 555-0100 ', ' 555-0101 ');"
        "INSERT INTO Owners (OwnerID, OFirstName1, OLastName1) VALUES (1, 'Ren\xC3\xA9', 'Zh\xC5\x8Du');"
        "INSERT INTO Properties (PropID, POwnerID, PropName, PropCity, PropState, PropZip) "
        "  VALUES (2, 1, 'Oak | Elm', ' Springfield ', ' IL ', ' 62701 ');"
        "INSERT INTO Tenants (TenantID, TPropID) VALUES (3, 2);"
        "INSERT INTO Units (UTenantID, UAddress) VALUES (3, ' 1 Elm \xE2\x82\xAC ');");
    EXPECT_EQ(write(), std::vector<std::string>{"HXOR|O1|Ren\xE9 Zh?u|P2|Oak | Elm|Acme|info@acme.test|info@acme.test|"
                                                "555-0100|555-0101||Springfield|IL|62701|U3|1 Elm \x80|Springfield|IL|"
                                                "62701"});
}

TEST_F(SetupFileTest, NoOccupiedUnitGivesAnEmptyFile) {
    addCompany();
    // The old line proves the file is rewritten, not kept or deleted.
    writeFile(g->Files.SetupFileName, "old line\r\n");
    sql("INSERT INTO Owners (OwnerID) VALUES (1); INSERT INTO Properties (PropID, POwnerID) VALUES (2, 1);");
    WriteSetupFile(*g, messenger);
    ASSERT_TRUE(std::filesystem::exists(folder / g->Files.SetupFileName));
    // An empty portfolio still leaves the file in place, but truncated to 0 bytes.
    EXPECT_EQ(std::filesystem::file_size(folder / g->Files.SetupFileName), 0u);
}

// With no Company row the writer raises error 3021. Its description names Company, the previous
// file is left as it was, and busy is switched back off.
TEST_F(SetupFileTest, EmptyCompanyTableIsError3021AndKeepsTheOldFile) {
    writeFile(g->Files.SetupFileName, "old line\r\n");
    sql("INSERT INTO Owners (OwnerID) VALUES (1); INSERT INTO Properties (PropID, POwnerID) VALUES (2, 1);"
        "INSERT INTO Tenants (TenantID, TPropID) VALUES (3, 2); INSERT INTO Units (UTenantID) VALUES (3);");
    AppError e = expectError(3021, [&] { WriteSetupFile(*g, messenger); });
    EXPECT_NE(e.description().find("Company"), std::string::npos) << e.description();
    EXPECT_EQ(readFile(g->Files.SetupFileName), "old line\r\n");
    EXPECT_FALSE(messenger.busy);
}

}  // namespace
}  // namespace tp::test
