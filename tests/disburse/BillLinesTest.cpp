// The bill lines, one per check to pay, and the disbursement file a payment run writes for a small
// selection (a golden file, byte for byte).
#include "BillLines.h"
#include "DisburseFixture.h"
#include "ExchangeFiles.h"
#include "GoldenFile.h"
#include "PaymentRun.h"
#include "ProgramFolderFixture.h"

#include <gtest/gtest.h>

namespace tp {
namespace {

// Builds an EnteredCheck with only the fields the bill line reads; the amount goes through
// Money::parse and is taken as parsed, so each case must write an amount that parses.
EnteredCheck check(const std::string& id, PayeeKind kind, std::int64_t idField, bool secondOwner,
                   std::optional<std::string> remark, const std::string& amount) {
    EnteredCheck c;
    c.id = id;
    c.kind = kind;
    c.idField = idField;
    c.secondOwner = secondOwner;
    c.remark = std::move(remark);
    c.amount = *Money::parse(amount);
    return c;
}

TEST(BillLines, CarryTheCheckThePayeeTheRemarkAndTheAbsoluteAmount) {
    struct Case {
        EnteredCheck check;
        std::string line;
    };
    // Owner keys are stored negative and written without the sign (-17 gives O17), a second owner
    // puts % after the O, vendors keep their key (V3, V0). The remark is trimmed and its | and
    // line breaks become spaces. The amount is written absolute with trailing zeros dropped:
    // -250.00 gives 250, 200.00 gives 200.
    const Case cases[] = {
        {check("1042", PayeeKind::Owner, -17, false, "June distribution", "1500.5"),
         "B1042|O17|June distribution|1500.5"},
        {check("1043", PayeeKind::Owner, -17, true, std::nullopt, "200.00"), "B1043|O%17||200"},
        {check("1044", PayeeKind::Vendor, 3, false, "Invoice 77", "85.25"), "B1044|V3|Invoice 77|85.25"},
        {check("1045", PayeeKind::Owner, -4, false, "  Refund ", "-250.00"), "B1045|O4|Refund|250"},
        {check("1046", PayeeKind::Vendor, 0, false, "", "1200.50"), "B1046|V0||1200.5"},
        {check("1047", PayeeKind::Owner, -9, false, "Roof|gutters\r\nand more\r", "0.25"),
         "B1047|O9|Roof gutters  and more|0.25"},
    };
    for (const Case& c : cases) EXPECT_EQ(BillLine(c.check), c.line);
}

TEST(BillLines, ACheckSelectedTwiceIsPaidOnceToItsFirstSelectedRow) {
    // Check 7 is selected for owner 51 and then for owner 50. Only the first row, O51, is paid.
    // Every line ends in CRLF, the last one included.
    const std::vector<EnteredCheck> selection = {check("7", PayeeKind::Owner, -51, false, "", "5"),
                                                 check("8", PayeeKind::Vendor, 3, false, "", "6"),
                                                 check("7", PayeeKind::Owner, -50, false, "", "5")};
    EXPECT_EQ(DisbursementText(ChecksToPay(selection)), "B7|O51||5\r\nB8|V3||6\r\n");
}

class DisbursementFileTest : public test::ProgramFolderFixture {};

TEST_F(DisbursementFileTest, ARunWritesTheSelectionInSelectionOrder) {
    test::fillDisbursementFixture(*this);
    // A non-ASCII remark shows how the file encodes text.
    sql("UPDATE CheckEntered SET CkRemark = 'Café draw' WHERE CkID = 101");
    logIn();  // nothing listens there: the run stops after writing the file
    PaymentRun run(*g, messenger, defaultUploaderFactory());
    // rowsOf yields two rows for 105 (owners 50 and 51), so the run also drops a duplicate. The
    // lambda fails the test if the run ever calls it.
    EXPECT_EQ(run.MakePayments(test::rowsOf(*g, {102, 101, 107, 105, 103}), [] { FAIL() << "nothing is posted"; }),
              PaymentRun::End::Stopped);
    EXPECT_EQ(g->Last.LastStatus, 9999);
    test::expectMatchesGolden("disburse/HX_Pelwin_DisbursementPayment.txt", readFile(g->Files.DisbursementFileName));
}

}  // namespace
}  // namespace tp
