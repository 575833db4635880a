// The disbursement list over the fixture database: which checks are listed for which payee, and
// the rows of each sort order.
#include "BillLines.h"
#include "CheckList.h"
#include "DisburseFixture.h"
#include "ProgramFolderFixture.h"

#include <gtest/gtest.h>

namespace tp {
namespace {

class CheckListTest : public test::ProgramFolderFixture {
protected:
    void SetUp() override { test::fillDisbursementFixture(*this); }

    // "CkID/IDField" of each row, in order.
    std::vector<std::string> rows(SortOrder order) {
        std::vector<std::string> out;
        for (const EnteredCheck& c : LoadCheckList(g->database(), order))
            out.push_back(c.id + "/" + std::to_string(c.idField));
        return out;
    }
};

TEST_F(CheckListTest, EachSortOrderListsTheMatchingChecksOncePerPayee) {
    struct Case {
        SortOrder order;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        // By payee as stored (the blank before Mary sorts first, case does not count), then date.
        {SortOrder::Payee, {"101/-12", "110/-17", "107/3", "103/-30", "105/-50", "105/-51", "102/-17"}},
        {SortOrder::Date, {"107/3", "105/-50", "105/-51", "102/-17", "101/-12", "110/-17", "103/-30"}},
        // Equal amount and date (101 and 110): in entry order.
        {SortOrder::Amount, {"105/-50", "105/-51", "102/-17", "101/-12", "110/-17", "107/3", "103/-30"}},
        // Owners by check and owner as the tables keep them, then vendors.
        {SortOrder::EntryOrder, {"101/-12", "102/-17", "103/-30", "105/-50", "105/-51", "110/-17", "107/3"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rows(c.order), c.rows) << SortOrderCaptions[static_cast<std::size_t>(c.order)];
}

TEST_F(CheckListTest, RowsTellTheNamePairTheKindAndTheCheckAsStored) {
    std::vector<EnteredCheck> list = LoadCheckList(g->database(), SortOrder::EntryOrder);
    ASSERT_EQ(list.size(), 7u);
    const EnteredCheck& mary = list[0];
    EXPECT_EQ(mary.kind, PayeeKind::Owner);
    EXPECT_FALSE(mary.secondOwner);
    EXPECT_EQ(mary.payee, " Mary Smith ");
    EXPECT_EQ(mary.name1, "Smith ");
    EXPECT_EQ(mary.name2, "  Mary");
    EXPECT_EQ(mary.number, "5101");
    EXPECT_EQ(mary.date, "2026-03-02");
    EXPECT_TRUE(list[1].secondOwner);   // Tom Lee, the second pair of owner 17
    EXPECT_FALSE(list[1].remark);       // no remark at all
    EXPECT_FALSE(list[2].secondOwner);  // Okafor: found by the second pair, whose first name is missing
    EXPECT_FALSE(list[5].secondOwner);  // ann lee: the first pair of owner 17
    EXPECT_EQ(list[5].number, "");
    const EnteredCheck& vendor = list[6];
    EXPECT_EQ(vendor.kind, PayeeKind::Vendor);
    EXPECT_EQ(vendor.name1, "Green Lawn Care");
    EXPECT_EQ(vendor.name2, "Gus Green");
    EXPECT_EQ(vendor.amount, Money::fromWhole(150));
    EXPECT_EQ(std::get<std::int64_t>(vendor.vendorFlag), -1);
}

TEST_F(CheckListTest, EmptyPayeesAndNamesMatchNobody) {
    // Owners with an empty second pair and a vendor with an empty name must not catch checks
    // without a payee.
    sql("INSERT INTO Vendors (VenID, VenName, VACH) VALUES (5, '', 'Y'), (6, NULL, 'Y');"
        "INSERT INTO CheckEntered (CkID, CkPayee, CkAmount, CkVendorID) VALUES (120, '', 5, -1), (121, NULL, 5, -1);");
    EXPECT_EQ(rows(SortOrder::EntryOrder),
              (std::vector<std::string>{"101/-12", "102/-17", "103/-30", "105/-50", "105/-51", "110/-17", "107/3"}));
}

TEST_F(CheckListTest, TheSecondPairMarkNeedsBothItsPartsPresentAndAMissingFirstNameStillMatches) {
    struct Case {
        const char* owner;  // OFirstName1, OLastName1, OFirstName2, OLastName2
        const char* payee;
        std::vector<std::string> payeeFields;  // of the check's rows
    } cases[] = {
        {"'Ann', 'Lee', 'Tom', 'Lee'", "Tom Lee", {"O%70"}},
        {"'Ann', 'Lee', 'Tom', 'Lee'", " tom lee ", {"O%70"}},
        {"'Ann', 'Lee', 'Tom', 'Lee'", "Ann Lee", {"O70"}},
        {"'Ann', 'Lee', NULL, 'Okafor'", "Okafor", {"O70"}},
        {"'Ann', 'Lee', '', 'Okafor'", "Okafor", {"O%70"}},
        {"'Ann', 'Lee', ' ', 'Okafor'", "Okafor", {"O%70"}},
        {"'Ann', 'Lee', 'Tom', NULL", "Tom", {"O70"}},
        {"'Ann', 'Lee', 'Tom', ''", "Tom", {"O%70"}},
        {"NULL, 'Harbor', NULL, NULL", "Harbor", {"O70"}},
        {"'Ann', 'Lee', 'Ann', 'Lee'", "Ann Lee", {"O%70"}},
        {"'Ann', 'Lee', NULL, NULL", "Tom Lee", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.owner) + " paying '" + c.payee + "'");
        sql("DELETE FROM CheckEntered; DELETE FROM Owners; INSERT INTO Owners (OwnerID, OFirstName1, OLastName1, "
            "OFirstName2, OLastName2, OACH) VALUES (70, " +
            std::string(c.owner) +
            ", 'Y'); INSERT INTO CheckEntered (CkID, CkPayee, CkAmount, CkVendorID) VALUES (170, '" + c.payee +
            "', 5, 0)");
        std::vector<std::string> fields;
        for (const EnteredCheck& check : LoadCheckList(g->database(), SortOrder::EntryOrder))
            fields.push_back(PayeeField(check));
        EXPECT_EQ(fields, c.payeeFields);
    }
}

}  // namespace
}  // namespace tp
