// The tenant export: which tenants qualify (the trimmed flag exactly Y, the first name not exactly
// VACANT, occupying a unit), the header and the 11 fields in table order, the quoting of values that
// hold a comma, a quote, a CR or an LF (every other value as it is), the messages, the file removed
// when nobody qualifies, the login check; and the demo portfolio's export against its golden file.
#include "ExchangeTestSupport.h"
#include "GoldenFile.h"
#include "TenantExport.h"

namespace tp::test {
namespace {

// Every line of the export ends in CRLF, the header included, so the expected text is built the
// same way.
const std::string Header = std::string(TenantExportHeader) + "\r\n";

// The property name is stored as ' Oak Court ' with spaces. Every expected line therefore also
// checks that the name is written trimmed.
class TenantExportTest : public ExchangeFileTest {
protected:
    void SetUp() override {
        ExchangeFileTest::SetUp();
        sql("INSERT INTO Owners (OwnerID, OLastName1) VALUES (1, 'Lee');"
            "INSERT INTO Properties (PropID, POwnerID, PropName) VALUES (10, 1, ' Oak Court ');");
    }
    // A tenant of property 10 in its own unit.
    void tenant(int id, const std::string& first, const std::string& flag, const std::string& mailing = "'12 Oak St'") {
        // first, flag and mailing are SQL literals or expressions spliced into the statement, so
        // callers pass quotes or NULL themselves. Each tenant also gets a unit named "Apt N",
        // which places it in the occupancy join.
        const std::string number = std::to_string(id);
        sql("INSERT INTO Tenants (TenantID, TPropID, TFirstName1, TLastName1, TAddress, TCity, TState, TZip, TEmail1, "
            "TACH) VALUES (" +
            number + ", 10, " + first + ", 'Lee', " + mailing +
            ", 'Springfield', 'IL', '62701', "
            "'t" +
            number + "@example.com', " + flag +
            ");"
            "INSERT INTO Units (UTenantID, UAddress) VALUES (" +
            number + ", 'Apt " + number + "')");
    }
    // Builds the expected 11-field line: ID, names, property, unit, mailing street, city, state,
    // zip, email and a last empty field. Here mailing is the written text, not a SQL literal.
    std::string line(int id, const std::string& first, const std::string& mailing = "12 Oak St") {
        const std::string number = std::to_string(id);
        return "T" + number + "," + first + ",Lee,Oak Court,Apt " + number + "," + mailing + ",Springfield,IL,62701,t" +
               number + "@example.com,\r\n";
    }
    std::string exported() { return readFile(TenantExportFileName); }
};

// Of the nine tenants, 5 (Y), 3 (' Y ') and 7 qualify, along with 8, whose first name is NULL.
// VACANT UNIT (7) qualifies because only an exact VACANT is excluded. 4 (y), 6 (VACANT), 9 (N), 2
// (NULL flag) and 11 (no unit) are left out.
TEST_F(TenantExportTest, OnlyEnrolledTenantsQualifyInTableOrder) {
    tenant(5, "'Ann'", "'Y'");
    tenant(3, "'Bob'", "' Y '");  // the flag is trimmed
    tenant(4, "'Cid'", "'y'");    // passes the query, not the exact test
    tenant(6, "'VACANT'", "'Y'");
    tenant(7, "'VACANT UNIT'", "'Y'");
    tenant(8, "NULL", "'Y'");  // an absent first name is written empty
    tenant(9, "'Dee'", "'N'");
    tenant(2, "'Eve'", "NULL");
    sql("INSERT INTO Tenants (TenantID, TPropID, TFirstName1, TACH) VALUES (11, 10, 'Unhoused', 'Y')");

    // ExportTenants returns true when it writes a file.
    EXPECT_TRUE(ExportTenants(*g, messenger));
    // The order 5, 3, 7, 8 follows insertion, not TenantID.
    EXPECT_EQ(exported(), Header + line(5, "Ann") + line(3, "Bob") + line(7, "VACANT UNIT") + line(8, ""));
    // The message joins the file name and the full path in the program folder with CR pairs.
    EXPECT_EQ(messenger.lines(), std::vector<std::string>{"[Hestora Orvanta Export] Export File Created\r\rFile Name: "
                                                          "OrvantaExport.csv\r\rFile Path: " +
                                                          (folder / "OrvantaExport.csv").string()});
    EXPECT_FALSE(messenger.busy);
}

// A value holding a comma, quote, CR or LF is wrapped in double quotes, and inner quotes are
// doubled. Other punctuation, single quotes included, passes through trimmed but unquoted.
TEST_F(TenantExportTest, ValuesWithACommaQuoteOrLineBreakAreQuotedAndOthersWrittenAsTheyAre) {
    struct Case {
        const char* name;
        const char* stored;
        const char* written;
    } cases[] = {
        {"comma", "'12 Oak St, Apt 2'", "\"12 Oak St, Apt 2\""},
        {"double quote", "'The \"Annex\"'", "\"The \"\"Annex\"\"\""},
        {"carriage return", "'12 Oak St' || char(13) || 'Apt 2'", "\"12 Oak St\rApt 2\""},
        {"line feed", "'12 Oak St' || char(10) || 'Apt 2'", "\"12 Oak St\nApt 2\""},
        {"others as they are, trimmed", "'  12 Oak St; Apt ''2'' | rear  '", "12 Oak St; Apt '2' | rear"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both tables are emptied so each case exports exactly one tenant.
        sql("DELETE FROM Tenants; DELETE FROM Units");
        // The stored value is a SQL expression, so char(13) and char(10) really put a CR or LF
        // into the mailing address.
        tenant(5, "'Ann'", "'Y'", c.stored);
        EXPECT_TRUE(ExportTenants(*g, messenger));
        EXPECT_EQ(exported(), Header + line(5, "Ann", c.written));
    }
}

TEST_F(TenantExportTest, WithNobodyEnrolledTheUserIsToldAndNoExportFileIsLeft) {
    tenant(5, "'Ann'", "'N'");
    tenant(6, "'VACANT'", "'Y'");
    // The older export is planted to prove that the failed export deletes the file instead of
    // leaving stale data.
    writeFile(TenantExportFileName, "an older export");
    // Tenant 5 has flag N and tenant 6 is VACANT, so nobody qualifies and the call returns false.
    EXPECT_FALSE(ExportTenants(*g, messenger));
    EXPECT_EQ(messenger.lines(), std::vector<std::string>{"[Hestora Orvanta Export] There are no Orvanta tenants "
                                                          "selected. No export file was created"});
    EXPECT_FALSE(std::filesystem::exists(folder / TenantExportFileName));
}

TEST_F(TenantExportTest, TheQuestionAndTheLoginCheckComeFirst) {
    tenant(5, "'Ann'", "'Y'");
    EXPECT_FALSE(AskToExportTenants(*g, messenger));  // the script answers No
    // The script's answer is recorded in g->LastAnswer, and nothing after the question runs.
    EXPECT_EQ(g->LastAnswer, 7);
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].kind, Shown::Kind::Question);
    EXPECT_EQ(messenger.shown[0].title, "Orvanta Export");
    EXPECT_EQ(messenger.shown[0].icon, MessageIcon::None);
    EXPECT_EQ(messenger.shown[0].text,
              "This will create an export file in CSV format (comma separated values) for all Orvanta tenants "
              "selected. You can use this file in Excel and Word to create a merge letter informing your Tenants of "
              "their TID login and the benefits of the Orvanta service. The file name that will be created is "
              "'OrvantaExport.csv' and will be found in your Hestora folder.\r\rDo you want to create the file now?");

    messenger.shown.clear();
    writeFile(TenantExportFileName, "an older export");
    // With the login flagged missing, ExportTenants reports the login message and returns false
    // before writing. The older file survives untouched, as the next check shows.
    g->Login.LoginMissing = true;
    EXPECT_FALSE(ExportTenants(*g, messenger));
    EXPECT_EQ(messenger.lines(), std::vector<std::string>{"[Login Message] You must have a valid LOGIN entry in the "
                                                          "User Name, Password, and URL. Please correct that and try "
                                                          "again."});
    EXPECT_EQ(exported(), "an older export");
}

// Tenant 101's mailing address is given a comma, so the golden file also covers the quoting rule.
TEST(TenantExportGoldenFile, DemoPortfolioWithAMailingAddressThatHoldsAComma) {
    ProgramFolder program(ProgramFolder::Contents::DemoPortfolio);
    program.logIn();
    program.sql("UPDATE Tenants SET TAddress = '12 Oak St, Apt 1' WHERE TenantID = 101");
    ASSERT_TRUE(ExportTenants(*program.g, program.messenger));
    expectMatchesGolden("demo/OrvantaExport.csv", program.readFile("OrvantaExport.csv"));
}

}  // namespace
}  // namespace tp::test
