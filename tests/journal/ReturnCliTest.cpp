// Returned rent payments through tallyport-cli on the demo portfolio: a negative record is a return,
// marked in the review with the payment it returns, and posted as the exact reversal of that
// payment (its ledger transaction mirrored, the balances it raised lowered, its management fee
// reversed, a register entry of its own); a file holding a payment and its own return; a return
// without a payment on record asked about (No posts nothing, Yes reverses on the rent account); and
// the undo of a posting that holds returns.
#include "CalendarDate.h"
#include "CliTestFixture.h"
#include "ExchangeFiles.h"
#include "JournalStamp.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace tp {
namespace {

const std::string Rent = "P10,U101,T101,1250.00,12/01/2026,0001001,12/02/2026,ACH,Rent\n";
const std::string RentReturned = "P10,U101,T101,-1250.00,12/08/2026,0001001,12/09/2026,ACH,Rent\n";

class ReturnCliTest : public CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        demoLoggedInAt("http://127.0.0.1:1/integration/upload.php");
    }
    std::vector<std::string> host(const std::string& sql) const { return rows("hxdatafl.mdb", sql); }
    std::vector<std::string> journal(const std::string& sql) const { return rows("tallyport-journal.db", sql); }
    std::vector<std::string> rows(const char* file, const std::string& sql) const {
        SQLite::Database db((folder / file).string(), SQLite::OPEN_READONLY);
        SQLite::Statement query(db, sql);
        std::vector<std::string> all;
        while (query.executeStep()) {
            std::string line;
            for (int i = 0; i < query.getColumnCount(); ++i)
                line += (i ? "|" : "") + (query.getColumn(i).isNull() ? "NULL" : query.getColumn(i).getString());
            all.push_back(line);
        }
        return all;
    }
    std::vector<std::string> balances101() const {
        return host("SELECT UCurrBal FROM Units WHERE UTenantID = 101 UNION ALL "
                    "SELECT TCurrBal FROM Tenants WHERE TenantID = 101");
    }
    bool pending() const { return fileExists(folder / "HX_Pelwin_PaymentFile.txt"); }
    const std::string today = CalendarDate::today().isoText();
};

TEST_F(ReturnCliTest, AReturnInALaterFileReversesThePaymentItsFeeAndHasARegisterEntryOfItsOwn) {
    const std::vector<std::string> before = balances101();
    pend(Rent);
    ASSERT_EQ(cli("post --fees --deposit 100").exitCode, 0);
    EXPECT_EQ(balances101(), (std::vector<std::string>{"1150.0", "1250.0"}));
    const std::string postedOn = journalDayText(journal("SELECT PostedAt FROM Batches")[0]);

    pend(RentReturned);
    const CliRun review = cli("review");
    EXPECT_EQ(review.exitCode, 0) << review.output;
    EXPECT_NE(review.output.find("Total of Orvanta Payments: ($1,250.00) (including 1 returned payment of $1,250.00)\n"
                                 "Row 1: Returned: the payment of 12/1/2026 posted on " + postedOn + ".\n"),
              std::string::npos)
        << review.output;

    ASSERT_EQ(cli("post --fees --deposit 200").exitCode, 0);
    EXPECT_EQ(host("SELECT TransAccountID, TransPostToID, TransAmount, TransDate, TransCheckNumber, TransRemark, "
                   "TransType, TransStatus FROM Transactions WHERE TransTID = 101 ORDER BY rowid"),
              (std::vector<std::string>{"4000|101|1250.0|2026-12-01|1001|December Rent|I|B",
                                        "4100|101|-100.0|2026-12-01|NULL|December Management Fee|E|U",
                                        "4000|101|-1250.0|2026-12-08|1001|Returned payment of 12/1/2026|I|B",
                                        "4100|101|100.0|2026-12-08|NULL|Returned payment of 12/1/2026|E|U"}));
    EXPECT_EQ(balances101(), before);
    EXPECT_EQ(host("SELECT CkID, CkPayee, CkAmount, CkDate, CkRemark, CkNumber FROM CheckDepPrinted ORDER BY CkID"),
              (std::vector<std::string>{"1|DEPOSIT|1250.0|" + today + "|Orvanta DEPOSIT|100",
                                        "2|RETURNED PAYMENTS|-1250.0|" + today + "|Orvanta RETURNED PAYMENTS|200"}));
    EXPECT_EQ(host("SELECT CkNumber, CkCheckNumber, CkAmount, CkAccountID, CkPostToID, CkRemark FROM "
                   "SplitPrintedChecks ORDER BY rowid"),
              (std::vector<std::string>{"1|1001|1250.0|4000|101|December Rent",
                                        "2|1001|-1250.0|4000|101|Returned payment of 12/1/2026"}));
    // The journal keeps the return with the payment it reverses; a second return finds none.
    EXPECT_EQ(journal("SELECT * FROM Returns"), std::vector<std::string>{"2|1|1|1||2026-12-08"});
    pend(RentReturned);
    EXPECT_NE(cli("review").output.find("Row 1: Returned: no matching payment on record.\n"), std::string::npos);
}

TEST_F(ReturnCliTest, APaymentAndItsOwnReturnInOneFileLeaveTheBalancesAsTheyWere) {
    const std::vector<std::string> before = balances101();
    pend(Rent + RentReturned);
    const CliRun review = cli("review");
    EXPECT_NE(review.output.find("Total of Orvanta Payments: $0.00 (including 1 returned payment of $1,250.00)\n"
                                 "Row 2: Returned: the payment on row 1 of this file.\n"),
              std::string::npos)
        << review.output;
    const CliRun post = cli("post --fees --deposit 300");
    ASSERT_EQ(post.exitCode, 0) << post.output;
    EXPECT_EQ(balances101(), before);
    EXPECT_EQ(host("SELECT TransAccountID, TransAmount, TransRemark FROM Transactions WHERE TransTID = 101 "
                   "ORDER BY rowid"),
              (std::vector<std::string>{"4000|1250.0|December Rent", "4000|-1250.0|Returned payment of 12/1/2026",
                                        "4100|-100.0|December Management Fee",
                                        "4100|100.0|Returned payment of 12/1/2026"}));
    EXPECT_EQ(host("SELECT CkPayee, CkAmount, CkNumber FROM CheckDepPrinted ORDER BY CkID"),
              (std::vector<std::string>{"DEPOSIT|1250.0|300", "RETURNED PAYMENTS|-1250.0|301"}));
    EXPECT_EQ(journal("SELECT * FROM Returns"), std::vector<std::string>{"1|2|1|1||2026-12-08"});
}

TEST_F(ReturnCliTest, AReturnWithoutAPaymentOnRecordIsAskedAboutAndNoPostsNothing) {
    pend("P10,U102,T102,-50,12/08/2026,,12/09/2026,ACH,Rent\n");
    const std::string database = readFileBytes(folder / "hxdatafl.mdb");
    const std::string question = "[Orvanta Returned Payments] 1 returned payment has no matching payment on record: "
                                 "row 1, Tenant ID #102, $50.00 of 12/08/2026. Post their reversal to the tenants' "
                                 "ledgers anyway?";
    const CliRun no = cli("--no post --fees --deposit 5");
    EXPECT_EQ(no.exitCode, 1);
    EXPECT_NE(no.output.find(question + " No\n"), std::string::npos) << no.output;
    EXPECT_EQ(readFileBytes(folder / "hxdatafl.mdb"), database);
    EXPECT_TRUE(pending());

    const CliRun yes = cli("--yes post --fees --deposit 5");
    EXPECT_EQ(yes.exitCode, 0) << yes.output;
    EXPECT_NE(yes.output.find(question + " Yes\n"), std::string::npos) << yes.output;
    EXPECT_FALSE(pending());
    // On the rent account with its status, no fee, and a register entry of its own.
    EXPECT_EQ(host("SELECT TransAccountID, TransAmount, TransRemark, TransType, TransStatus FROM Transactions "
                   "WHERE TransTID = 102"),
              std::vector<std::string>{"4000|-50.0|Returned payment|I|B"});
    EXPECT_EQ(host("SELECT UCurrBal FROM Units WHERE UTenantID = 102"), std::vector<std::string>{"100.5"});
    EXPECT_EQ(host("SELECT CkPayee, CkAmount, CkNumber FROM CheckDepPrinted"),
              std::vector<std::string>{"RETURNED PAYMENTS|-50.0|5"});
    EXPECT_EQ(journal("SELECT * FROM Returns"), std::vector<std::string>{"1|1|NULL|NULL||2026-12-08"});
}

TEST_F(ReturnCliTest, UndoingAPostingWithAReturnRestoresEveryRowAndBalanceAndTheReturnFindsItsPaymentAgain) {
    pend(Rent);
    ASSERT_EQ(cli("post --fees --deposit 100").exitCode, 0);
    const std::vector<std::string> afterPayment = balances101();
    pend(RentReturned);
    ASSERT_EQ(cli("post --fees --deposit 200").exitCode, 0);
    const CliRun undo = cli("--yes undo-posting");
    ASSERT_EQ(undo.exitCode, 0) << undo.output;
    EXPECT_EQ(balances101(), afterPayment);
    EXPECT_EQ(host("SELECT count(*) FROM Transactions WHERE TransTID = 101"), std::vector<std::string>{"2"});
    EXPECT_EQ(host("SELECT count(*) FROM CheckDepPrinted"), std::vector<std::string>{"1"});
    EXPECT_EQ(host("SELECT count(*) FROM SplitPrintedChecks"), std::vector<std::string>{"1"});
    // The return is pending again, and still finds the payment it returns.
    EXPECT_TRUE(pending());
    EXPECT_NE(cli("review").output.find("Row 1: Returned: the payment of 12/1/2026 posted on "), std::string::npos);
}

}  // namespace
}  // namespace tp
