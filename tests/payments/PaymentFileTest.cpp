// Loading the payment file: its rules as a table of payment-file fixtures (every record the file
// holds, a last one without its line end read and told, a zero byte the service sent stopping the
// load at its line, the "P" and digit test, the end of the records, records with too few or too
// many fields), the check-number rule, the three look-ups with their markers and the tenant-name form,
// and look-ups that find exactly what a search through every property, unit and tenant finds.
#include "HostDatabase.h"
#include "PaymentFile.h"
#include "PortfolioLookup.h"
#include "ProgramFolderFixture.h"

#include <gtest/gtest.h>

namespace tp::test {
namespace {

// Property 3, unit 45 and tenant 45 all exist in fillPortfolio. The check number "0001234" keeps
// its leading zeros in the loaded cell.
const std::string R1 = "P3,U45,T45,1250.00,12/01/2026,0001234,12/02/2026,ACH,Rent\n";
// A negative amount and an empty check number. Tenant 46 has a blank first name and a unit without
// an address.
const std::string R2 = "P3,U46,T46,-25,12/03/2026,,12/04/2026,Card,Late Fee\n";
const std::string R3 = "P3,U45,T45,10,12/05/2026,,12/06/2026,ACH,Rent\n";
const std::string Saved = "\r\n";  // what the download adds to the service's answer

class PaymentFileTest : public ProgramFolderFixture {
protected:
    // Every test starts logged in, with the same portfolio rows.
    void SetUp() override {
        logIn();
        fillPortfolio();
    }

    void fillPortfolio() {
        // Owner 12 owns property 3, while property 5 has no owner. Tenant 46's first name is two
        // blanks and its unit address is NULL; the record test expects these as "Ray" and an empty
        // address.
        sql("INSERT INTO Owners (OwnerID, OFirstName1, OLastName1) VALUES (12, 'Mary', 'Smith');"
            "INSERT INTO Properties (PropID, POwnerID) VALUES (3, 12), (5, NULL);"
            "INSERT INTO Tenants (TenantID, TPropID, TFirstName1, TLastName1) VALUES (45, 3, 'Ann', 'Smith'),"
            "  (46, 3, '  ', 'Ray');"
            "INSERT INTO Units (UTenantID, UAddress) VALUES (45, '12 Oak St Apt 2'), (46, NULL);");
    }

    // The text is written as the payment file and loaded through the host database, so the
    // look-ups run against fillPortfolio's rows.
    PaymentFileLoad load(const std::string& text) {
        writeFile(g->Files.PaymentFileName, text);
        return LoadPaymentFile(*g->HostDatabase, g->pathOf(g->Files.PaymentFileName));
    }
};

TEST_F(PaymentFileTest, TheRecordsAreCountedCheckedAndEndedByTheFilesRules) {
    struct Case {
        const char* name;
        std::string file;
        PaymentFileProblem problem;
        std::vector<std::size_t> lines;  // the file lines of the records loaded
        // 0 when the load reports no problem line.
        std::size_t problemLine = 0;
        std::size_t unendedLine = 0;  // a last record without the line end that closes the file
    } cases[] = {
        {"two records", R1 + R2 + Saved, PaymentFileProblem::None, {1, 2}},
        {"the last record lacks its LF", R1 + R2.substr(0, R2.size() - 1) + Saved, PaymentFileProblem::None, {1, 2},
         0, 2},
        {"a file without the closing line end", R1 + R2, PaymentFileProblem::None, {1, 2}, 0, 2},
        {"a last record without any line end", R1 + R2.substr(0, R2.size() - 1), PaymentFileProblem::None, {1, 2}, 0,
         2},
        {"a blank before the P", " " + R1 + Saved, PaymentFileProblem::NoPayments, {}},
        {"another letter first", "X" + R1.substr(1) + Saved, PaymentFileProblem::NoPayments, {}},
        {"P without a digit", "PX,U45" + R1.substr(2) + Saved, PaymentFileProblem::NoPayments, {}},
        {"an empty file", "", PaymentFileProblem::NoPayments, {}},
        {"one record without its LF", R1.substr(0, R1.size() - 1) + Saved, PaymentFileProblem::None, {1}, 0, 1},
        {"a zero byte the service sent inside the second record",
         R1 + "P3,U46,T46,-25,12/03/2026,,12/04/2026,Card,Late<NUL> Fee\n" + R3 + Saved, PaymentFileProblem::ZeroByte,
         {1}, 2},
        {"a zero byte before the first record", "<NUL>" + R1 + Saved, PaymentFileProblem::ZeroByte, {}, 1},
        {"a zero byte after the line that ends the records", R1 + "\n<NUL>" + R2 + Saved,
         PaymentFileProblem::ZeroByte, {1}, 3},
        {"a record with eight fields",
         R1 + R2 + "P3,U45,T45,10,12/05/2026,,12/06/2026,ACH\n" + R3 + Saved,
         PaymentFileProblem::FaultyRecord,
         {1, 2},
         3},
        {"a line without P after three records",
         R1 + R2 + R3 + "END OF DATA\n" + R1 + Saved,
         PaymentFileProblem::None,
         {1, 2, 3}},
        {"an empty line after the first record", R1 + "\n" + R2 + Saved, PaymentFileProblem::None, {1}},
        {"a blank line after the first record", R1 + "   \n" + R2 + Saved, PaymentFileProblem::None, {1}},
        {"fields after the ninth",
         R1.substr(0, R1.size() - 1) + ",extra,more\n" + Saved,
         PaymentFileProblem::None,
         {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PaymentFileLoad loaded = load(c.file);
        EXPECT_EQ(loaded.problem, c.problem);
        std::vector<std::size_t> lines;
        // Each record keeps its file line number, so the check covers which lines loaded, not only
        // how many.
        for (const PaymentRecord& record : loaded.records) lines.push_back(record.lineNumber);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(loaded.problemLine, c.problemLine);
        EXPECT_EQ(loaded.unendedLine, c.unendedLine);
    }
}

// Owner, property, unit and tenant, then the looked-up address and "Last, First" name, then the
// file's amount, date, check number, date, method and type. A CR LF line end leaves its CR in the
// last cell, as "Late Fee\r".
TEST_F(PaymentFileTest, ARecordFillsTheTwelveCellsAndItsLastFieldKeepsACarriageReturn) {
    const PaymentFileLoad loaded = load(R1 + "P5,U46,T46,99.5,1/3/2027,,1/4/2027,Card,Late Fee\r\n" + Saved);
    ASSERT_EQ(loaded.records.size(), 2u);
    // Property 3 leads to owner 12, giving "O12"; tenant 45 gives "Smith, Ann".
    EXPECT_EQ(loaded.records[0].cells,
              (std::array<std::string, 12>{"O12", "P3", "U45", "T45", "12 Oak St Apt 2", "Smith, Ann", "1250.00",
                                           "12/01/2026", "0001234", "12/02/2026", "ACH", "Rent"}));
    // An owner number that is absent, a unit address that is absent, a blank first name.
    EXPECT_EQ(loaded.records[1].cells, (std::array<std::string, 12>{"O", "P5", "U46", "T46", "", "Ray", "99.5",
                                                                    "1/3/2027", "", "1/4/2027", "Card", "Late Fee\r"}));
    // The amount shows with a dollar sign and two decimals: "99.5" becomes "$99.50".
    EXPECT_EQ(loaded.records[1].amountText(), "$99.50");
}

TEST_F(PaymentFileTest, TheCheckNumberIsItsFirstNineCharactersWhenTheyFormANumber) {
    // "1234567890" keeps its first nine characters, "123456789". Surrounding blanks go, turning "
    // 42 " into "42". Leading zeros stay. A field that is not a number, or an empty one, gives an
    // empty cell.
    const std::pair<const char*, const char*> cases[] = {
        {"0001234", "0001234"}, {"1234567890", "123456789"}, {"12AB", ""}, {"", ""}, {"  42 ", "42"}, {"ABCD", ""},
    };
    for (const auto& [field, cell] : cases) {
        SCOPED_TRACE(field);
        // The case's field becomes the sixth field of an otherwise fixed record; the "d" dates
        // play no part in this rule.
        const PaymentFileLoad loaded = load("P3,U45,T45,1,d," + std::string(field) + ",d,ACH,Rent\n" + Saved);
        ASSERT_EQ(loaded.records.size(), 1u);
        EXPECT_EQ(loaded.records[0].cell(PaymentColumn::CheckNumber), cell);
    }
}

TEST_F(PaymentFileTest, MissingPropertyUnitOrTenantShowsItsMarkerAndTheRowStays) {
    // Each row has one number (99) that is not in the portfolio: the property, then the unit, then
    // the tenant.
    const PaymentFileLoad loaded = load(
        "P99,U45,T45,1,d,,d,ACH,Rent\nP3,U99,T45,1,d,,d,ACH,Rent\n"
        "P3,U45,T99,1,d,,d,ACH,Rent\n" +
        Saved);
    ASSERT_EQ(loaded.records.size(), 3u);
    auto markers = [](const PaymentRecord& r) {
        return std::vector<std::string>{r.cell(PaymentColumn::OID), r.cell(PaymentColumn::RentalUnitAddress),
                                        r.cell(PaymentColumn::TenantName)};
    };
    // Only the cell for the missing number gets a marker, and the owner marker differs from the
    // one for unit and tenant. The row is still loaded.
    EXPECT_EQ(markers(loaded.records[0]),
              (std::vector<std::string>{"(Owner not found - cannot post!)", "12 Oak St Apt 2", "Smith, Ann"}));
    EXPECT_EQ(markers(loaded.records[1]),
              (std::vector<std::string>{"O12", "(not found - cannot post!)", "Smith, Ann"}));
    EXPECT_EQ(markers(loaded.records[2]),
              (std::vector<std::string>{"O12", "12 Oak St Apt 2", "(not found - cannot post!)"}));
    EXPECT_FALSE(loaded.records[0].ownerFound);
    EXPECT_FALSE(loaded.records[1].unitFound);
    EXPECT_FALSE(loaded.records[2].tenantFound);
    // The found flags are independent: a missing tenant leaves the owner and unit found.
    EXPECT_TRUE(loaded.records[2].ownerFound && loaded.records[2].unitFound);
}

TEST_F(PaymentFileTest, ADatabaseWithoutUnitsShowsEveryPaymentWithAllThreeMarkers) {
    // Emptying Units alone makes all three look-ups fail, matching the cross join below, where an
    // empty table leaves no combination to find.
    sql("DELETE FROM Units");
    const PaymentFileLoad loaded = load(R1 + R2 + Saved);
    ASSERT_EQ(loaded.records.size(), 2u);
    for (const PaymentRecord& r : loaded.records) {
        EXPECT_EQ(r.cell(PaymentColumn::OID), OwnerNotFoundMarker);
        EXPECT_EQ(r.cell(PaymentColumn::RentalUnitAddress), NotFoundMarker);
        EXPECT_EQ(r.cell(PaymentColumn::TenantName), NotFoundMarker);
    }
}

TEST_F(PaymentFileTest, NoFileAndADatabaseErrorAreToldApart) {
    // A missing file is NoFile. A load that reaches a dropped table is Error, with the error
    // number kept in errorNumber.
    EXPECT_EQ(LoadPaymentFile(*g->HostDatabase, g->pathOf(g->Files.PaymentFileName)).problem,
              PaymentFileProblem::NoFile);
    sql("DROP TABLE Tenants");
    const PaymentFileLoad loaded = load(R1 + Saved);
    EXPECT_EQ(loaded.problem, PaymentFileProblem::Error);
    EXPECT_EQ(loaded.errorNumber, 3265);
}

// The look-ups against a search through every combination of property, unit and tenant (the
// engine's cross join, in table order), for databases with and without each of the three.
TEST_F(PaymentFileTest, LookUpsFindWhatASearchThroughEveryCombinationFinds) {
    // nullptr leaves all three tables filled; each other pass empties one table.
    const char* emptied[] = {nullptr, "Units", "Tenants", "Properties"};
    for (const char* table : emptied) {
        SCOPED_TRACE(table ? table : "all three hold rows");
        // Every pass resets to the same rows, so a table emptied in an earlier pass does not carry
        // into the next.
        sql("DELETE FROM Owners; DELETE FROM Properties; DELETE FROM Units; DELETE FROM Tenants;");
        fillPortfolio();
        if (table) sql(std::string("DELETE FROM ") + table);
        PortfolioLookup lookup(*g->HostDatabase);
        // The reference takes the first row of the cross join in rowid order whose field equals
        // the number after Val on both sides. So "3.5", "0" and "99" are compared as numbers.
        auto crossJoin = [&](const char* field, const std::string& number) -> std::optional<std::string> {
            ResultSet rows = g->HostDatabase->query(
                std::string("SELECT POwnerID, UAddress, TFirstName1, TLastName1 FROM Properties, Units, Tenants "
                            "WHERE Val(") +
                    field + ") = Val(?) ORDER BY Properties.rowid, Units.rowid, Tenants.rowid LIMIT 1",
                {number});
            if (!rows.next()) return std::nullopt;
            // The owner is formed as "O" plus POwnerID, as the look-up forms it.
            if (std::string(field) == "PropID") return "O" + rows.text("POwnerID");
            if (std::string(field) == "UTenantID") return rows.text("UAddress");
            return rows.text("TLastName1") + ", " + rows.text("TFirstName1");
        };
        for (const std::string number : {"3", "5", "45", "46", "99", "0", "3.5"}) {
            SCOPED_TRACE(number);
            EXPECT_EQ(lookup.ownerOf(number), crossJoin("PropID", number));
            EXPECT_EQ(lookup.unitAddressOf(number), crossJoin("UTenantID", number));
            // Only presence is compared for tenant names, because the look-up's form differs:
            // tenant 46 gives "Ray", while the join's text would be "Ray, " followed by two
            // blanks.
            EXPECT_EQ(lookup.tenantNameOf(number).has_value(), crossJoin("TenantID", number).has_value());
        }
    }
}

}  // namespace
}  // namespace tp::test
