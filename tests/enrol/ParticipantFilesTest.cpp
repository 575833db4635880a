// The owner and vendor participant files: the line rules as tables of one-row cases (names,
// streets, the flag, owner and vendor rules, the second-owner line and its share test), the order
// of the rows and the empty table; and the files of the demo portfolio against their golden files.
#include "ExchangeTestSupport.h"
#include "GoldenFile.h"
#include "ParticipantListFiles.h"

namespace tp::test {
namespace {

class ParticipantFilesTest : public ExchangeFileTest {
protected:
    // Writes the owner list from the current tables, then reads the file back under the name held
    // in g->Files. Each call therefore reflects exactly the rows inserted just before it.
    std::string ownerFile() {
        WriteOwnerListFile(*g);
        return readFile(g->Files.OwnerListFileName);
    }
    std::string vendorFile() {
        WriteVendorListFile(*g);
        return readFile(g->Files.VendorListFileName);
    }
};

// The expected lines show these rules. The trimmed flag Y gives activate and D gives delete;
// anything else, including y, empty or NULL, gives deactivate. When both first names are blank,
// the line says delete whatever the flag. A second "O%" line without the phone appears only when
// both second names are set and the share lies from 1 to 100.
TEST_F(ParticipantFilesTest, OwnerLinesFollowTheNameStreetFlagAndSecondOwnerRules) {
    struct Case {
        const char* name;
        // These are SQL literals spliced into the INSERT in this order, so text values carry their
        // own quotes and an absent value is written NULL.
        const char* values;  // OwnerID, names 1, names 2, address lines, OPercent2, OACH
        const char* expected;
    } cases[] = {
        {"flag Y, second owner 50", "7, 'Ann', 'Lee', 'Tom', 'Lee', '12 Oak St', NULL, '50', 'Y'",
         "O7|Owner|Ann Lee|12 Oak St|Springfield|IL|||||555-0100|||activate\r\n"
         "O%7|Owner|Tom Lee|12 Oak St|Springfield|IL||||||||activate\r\n"},
        {"flag N", "7, 'Ann', 'Lee', NULL, NULL, '12 Oak St', NULL, NULL, 'N'",
         "O7|Owner|Ann Lee|12 Oak St|Springfield|IL|||||555-0100|||deactivate\r\n"},
        {"flag empty", "7, 'Ann', 'Lee', NULL, NULL, '12 Oak St', NULL, NULL, ''",
         "O7|Owner|Ann Lee|12 Oak St|Springfield|IL|||||555-0100|||deactivate\r\n"},
        {"flag absent", "7, 'Ann', 'Lee', NULL, NULL, '12 Oak St', NULL, NULL, NULL",
         "O7|Owner|Ann Lee|12 Oak St|Springfield|IL|||||555-0100|||deactivate\r\n"},
        {"flag lower-case y", "7, 'Ann', 'Lee', NULL, NULL, '12 Oak St', NULL, NULL, 'y'",
         "O7|Owner|Ann Lee|12 Oak St|Springfield|IL|||||555-0100|||deactivate\r\n"},
        {"flag D, trimmed", "7, 'Ann', 'Lee', NULL, NULL, '12 Oak St', NULL, NULL, ' D '",
         "O7|Owner|Ann Lee|12 Oak St|Springfield|IL|||||555-0100|||delete\r\n"},
        {"names empty", "7, ' ', '', 'Tom', 'Lee', '12 Oak St', NULL, '50', 'Y'",
         "O7|Owner||12 Oak St|Springfield|IL|||||555-0100|||delete\r\n"
         "O%7|Owner|Tom Lee|12 Oak St|Springfield|IL||||||||activate\r\n"},
        {"names absent", "7, NULL, NULL, NULL, NULL, '12 Oak St', NULL, NULL, 'Y'",
         "O7|Owner||12 Oak St|Springfield|IL|||||555-0100|||delete\r\n"},
        {"first name empty, street of two lines",
         "7, '', 'Lee Holdings', NULL, NULL, ' 12 Oak St ', 'Suite 4', NULL, 'Y'",
         "O7|Owner|Lee Holdings|12 Oak St Suite 4|Springfield|IL|||||555-0100|||activate\r\n"},
        {"share 0", "7, 'Ann', 'Lee', 'Tom', 'Lee', '12 Oak St', NULL, '0', 'Y'",
         "O7|Owner|Ann Lee|12 Oak St|Springfield|IL|||||555-0100|||activate\r\n"},
        {"share 0.5", "7, 'Ann', 'Lee', 'Tom', 'Lee', '12 Oak St', NULL, '0.5', 'Y'",
         "O7|Owner|Ann Lee|12 Oak St|Springfield|IL|||||555-0100|||activate\r\n"},
        {"share 101", "7, 'Ann', 'Lee', 'Tom', 'Lee', '12 Oak St', NULL, '101', 'Y'",
         "O7|Owner|Ann Lee|12 Oak St|Springfield|IL|||||555-0100|||activate\r\n"},
        {"share 100.00001, above 100 as written", "7, 'Ann', 'Lee', 'Tom', 'Lee', '12 Oak St', NULL, '100.00001', 'Y'",
         "O7|Owner|Ann Lee|12 Oak St|Springfield|IL|||||555-0100|||activate\r\n"},
        {"share 0.99999, below 1 as written", "7, 'Ann', 'Lee', 'Tom', 'Lee', '12 Oak St', NULL, '0.99999', 'Y'",
         "O7|Owner|Ann Lee|12 Oak St|Springfield|IL|||||555-0100|||activate\r\n"},
        {"share too large for an amount", "7, 'Ann', 'Lee', 'Tom', 'Lee', '12 Oak St', NULL, "
         "'99999999999999999999999', 'Y'",
         "O7|Owner|Ann Lee|12 Oak St|Springfield|IL|||||555-0100|||activate\r\n"},
        {"share negative", "7, 'Ann', 'Lee', 'Tom', 'Lee', '12 Oak St', NULL, '-50', 'Y'",
         "O7|Owner|Ann Lee|12 Oak St|Springfield|IL|||||555-0100|||activate\r\n"},
        {"share 1.00001 lies within", "7, 'Ann', 'Lee', 'Tom', 'Lee', '12 Oak St', NULL, '1.00001', 'Y'",
         "O7|Owner|Ann Lee|12 Oak St|Springfield|IL|||||555-0100|||activate\r\n"
         "O%7|Owner|Tom Lee|12 Oak St|Springfield|IL||||||||activate\r\n"},
        {"share 099.5 with a leading zero", "7, 'Ann', 'Lee', 'Tom', 'Lee', '12 Oak St', NULL, '099.5', 'Y'",
         "O7|Owner|Ann Lee|12 Oak St|Springfield|IL|||||555-0100|||activate\r\n"
         "O%7|Owner|Tom Lee|12 Oak St|Springfield|IL||||||||activate\r\n"},
        {"share absent", "7, 'Ann', 'Lee', 'Tom', 'Lee', '12 Oak St', NULL, NULL, 'Y'",
         "O7|Owner|Ann Lee|12 Oak St|Springfield|IL|||||555-0100|||activate\r\n"},
        {"second names empty", "7, 'Ann', 'Lee', ' ', '', '12 Oak St', NULL, '50', 'Y'",
         "O7|Owner|Ann Lee|12 Oak St|Springfield|IL|||||555-0100|||activate\r\n"},
        {"second names absent", "7, 'Ann', 'Lee', NULL, NULL, '12 Oak St', NULL, '50', 'Y'",
         "O7|Owner|Ann Lee|12 Oak St|Springfield|IL|||||555-0100|||activate\r\n"},
        {"shares 1 and 100% count; the second line takes the flag rule",
         "7, 'Ann', 'Lee', '', 'Lee Trust', '12 Oak St', NULL, '100%', 'N'",
         "O7|Owner|Ann Lee|12 Oak St|Springfield|IL|||||555-0100|||deactivate\r\n"
         "O%7|Owner|Lee Trust|12 Oak St|Springfield|IL||||||||deactivate\r\n"},
        {"share 1", "7, 'Ann', 'Lee', 'Tom', 'Lee', '12 Oak St', NULL, ' 1', 'D'",
         "O7|Owner|Ann Lee|12 Oak St|Springfield|IL|||||555-0100|||delete\r\n"
         "O%7|Owner|Tom Lee|12 Oak St|Springfield|IL||||||||delete\r\n"},
    };
    // SCOPED_TRACE tags any failure with the case name, since every case runs inside this one
    // test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The DELETE runs first so each case sees a single owner row. City, state and phone are
        // appended after the case values. The expected second-owner line shows the city and state
        // but leaves the phone field empty.
        sql("DELETE FROM Owners; INSERT INTO Owners (OwnerID, OFirstName1, OLastName1, OFirstName2, OLastName2, "
            "OAddress1, OAddress2, OPercent2, OACH, OCity, OState, OPhone1) VALUES (" +
            std::string(c.values) + ", 'Springfield', 'IL', '555-0100')");
        // The whole file is compared, so the CRLF ending and the count of lines (one or two) are
        // checked too.
        EXPECT_EQ(ownerFile(), c.expected);
    }
}

// Vendor names are trimmed. The two street lines are trimmed and joined with ", " only when the
// second is not blank, as the first case shows ("12 Oak St, Suite 4"). A blank or NULL name turns
// the flag into delete, as for owners.
TEST_F(ParticipantFilesTest, VendorLinesFollowTheNameStreetAndFlagRules) {
    struct Case {
        const char* name;
        const char* values;  // VenID, VenName, VenAddress1, VenAddress2, VACH
        const char* expected;
    } cases[] = {
        {"flag Y, street of two lines", "3, ' Ace Plumbing ', '12 Oak St', ' Suite 4', 'Y'",
         "V3|Vendor|Ace Plumbing|12 Oak St, Suite 4|Austin|TX|78701|||Bob Ace|555-0150||bob@ace.example|activate\r\n"},
        {"flag N, one street line", "3, 'Ace Plumbing', '12 Oak St', '', 'N'",
         "V3|Vendor|Ace Plumbing|12 Oak St|Austin|TX|78701|||Bob Ace|555-0150||bob@ace.example|deactivate\r\n"},
        {"flag D", "3, 'Ace Plumbing', '12 Oak St', NULL, 'D'",
         "V3|Vendor|Ace Plumbing|12 Oak St|Austin|TX|78701|||Bob Ace|555-0150||bob@ace.example|delete\r\n"},
        {"name empty", "3, '  ', '12 Oak St', NULL, 'Y'",
         "V3|Vendor||12 Oak St|Austin|TX|78701|||Bob Ace|555-0150||bob@ace.example|delete\r\n"},
        {"name absent", "3, NULL, '12 Oak St', NULL, 'Y'",
         "V3|Vendor||12 Oak St|Austin|TX|78701|||Bob Ace|555-0150||bob@ace.example|delete\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // As with owners, the table is emptied per case. The fixed city, state, zip, contact,
        // phone and email follow the case values in column order.
        sql("DELETE FROM Vendors; INSERT INTO Vendors (VenID, VenName, VenAddress1, VenAddress2, VACH, VenCity, "
            "VenState, VenZip, VenContact, VenPhone1, VenEmail1) VALUES (" +
            std::string(c.values) + ", 'Austin', 'TX', '78701', 'Bob Ace', '555-0150', 'bob@ace.example')");
        EXPECT_EQ(vendorFile(), c.expected);
    }
}

// Rows come in insertion order and not by ID: 9 before 2, and 5 before 1. A vendor inserted
// without VACH is written with deactivate.
TEST_F(ParticipantFilesTest, RowsComeInTableOrderAndAnEmptyTableGivesAnEmptyFile) {
    // Nothing has been inserted yet, so both lists are written with no lines at all.
    EXPECT_EQ(ownerFile(), "");
    EXPECT_EQ(vendorFile(), "");
    sql("INSERT INTO Owners (OwnerID, OLastName1, OACH) VALUES (9, 'Zed', 'Y'), (2, 'Amy', 'N');"
        "INSERT INTO Vendors (VenID, VenName) VALUES (5, 'Zinc Co'), (1, 'Acme')");
    // Only OLastName1 is set, so the name field is just "Zed" with no leading space.
    EXPECT_EQ(ownerFile(), "O9|Owner|Zed|||||||||||activate\r\nO2|Owner|Amy|||||||||||deactivate\r\n");
    EXPECT_EQ(vendorFile(), "V5|Vendor|Zinc Co|||||||||||deactivate\r\nV1|Vendor|Acme|||||||||||deactivate\r\n");
}

// Uses a full demo program folder rather than the fixture, logs in first, then writes both lists.
// Each file is compared with its stored counterpart under demo/.
TEST(ParticipantGoldenFiles, DemoPortfolioOwnerAndVendorFiles) {
    ProgramFolder program(ProgramFolder::Contents::DemoPortfolio);
    program.logIn();
    WriteOwnerListFile(*program.g);
    WriteVendorListFile(*program.g);
    expectMatchesGolden("demo/HX_Pelwin_Owner_HXOR.txt", program.readFile("HX_Pelwin_Owner_HXOR.txt"));
    expectMatchesGolden("demo/HX_Pelwin_Vendor_HXOR.txt", program.readFile("HX_Pelwin_Vendor_HXOR.txt"));
}

}  // namespace
}  // namespace tp::test
