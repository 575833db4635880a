// Returned rent payments through tallyport-cli on the demo portfolio: a negative record is a return,
// marked in the review with the payment it returns, and posted as the exact reversal of that
// payment (its ledger transaction mirrored, the balances it raised lowered, its management fee
// reversed, a register entry of its own); a file holding a payment and its own return; a return
// without a payment on record asked about (No posts nothing, Yes reverses on the rent account); and
// the undo of a posting that holds returns; and a return recorded by hand against a posted payment
// (posted-payments, return-payment): posted in a transaction of its own, refused a second time, and
// undone before the payment's own posting can be; and one deposit per deposit date over three dates;
// the bank's reason a record carries; a payment presented again after its return; a return already
// recorded arriving in a later file.
#include "CalendarDate.h"
#include "CliTestFixture.h"
#include "ExchangeFiles.h"
#include "JournalStamp.h"
#include "PaymentReturns.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace tp {
namespace {

// A payment record for tenant 101 with no fee columns. Its number 0001001 is stored as 1001 in
// TransCheckNumber, and its seventh field (12/02/2026) is the date the per-date deposit entries
// use.
const std::string Rent = "P10,U101,T101,1250.00,12/01/2026,0001001,12/02/2026,ACH,Rent\n";
// The same unit, tenant, number and amount, but negative and dated a week later. The review reads
// it as a return of Rent once Rent is posted.
const std::string RentReturned = "P10,U101,T101,-1250.00,12/08/2026,0001001,12/09/2026,ACH,Rent\n";

class ReturnCliTest : public CliTest {
protected:
    // Each test starts from a logged-in demo portfolio in the fixture's folder, so every test's
    // ledger and journal begin empty of postings.
    void SetUp() override {
        CliTest::SetUp();
        demoLoggedInAt("http://127.0.0.1:1/integration/upload.php");
    }
    // host reads the portfolio's own database and journal reads the CLI's journal; both go through
    // rows in the same folder.
    std::vector<std::string> host(const std::string& sql) const { return rows("hxdatafl.mdb", sql); }
    std::vector<std::string> journal(const std::string& sql) const { return rows("tallyport-journal.db", sql); }
    // Opens the file read-only for each query, so it sees only what a finished CLI run wrote. Each
    // row becomes one string with columns joined by "|" and SQL NULL spelled "NULL". A REAL comes
    // back as text such as "1250.0", which is why the expected rows read that way.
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
    // Two rows for tenant 101, the unit's balance and then the tenant's. Tests compare the whole
    // vector, so a posting and its exact reversal must bring both back.
    std::vector<std::string> balances101() const {
        return host("SELECT UCurrBal FROM Units WHERE UTenantID = 101 UNION ALL "
                    "SELECT TCurrBal FROM Tenants WHERE TenantID = 101");
    }
    // The pending payment file exists until a post succeeds, and an undo of a file posting puts it
    // back. That makes this the check for whether a run consumed the file.
    bool pending() const { return fileExists(folder / "HX_Pelwin_PaymentFile.txt"); }
    // File postings date their register entries on the day they run, so expected CkDate values use
    // this. A hand return instead uses its --date.
    const std::string today = CalendarDate::today().isoText();
};

TEST_F(ReturnCliTest, AReturnInALaterFileReversesThePaymentItsFeeAndHasARegisterEntryOfItsOwn) {
    const std::vector<std::string> before = balances101();
    pend(Rent);
    // --fees adds a management-fee row on account 4100 for the payment, and --deposit 100 numbers
    // the deposit register entry.
    ASSERT_EQ(cli("post --fees --deposit 100").exitCode, 0);
    // After posting, the two balances differ by the -100.0 fee row that --fees adds.
    EXPECT_EQ(balances101(), (std::vector<std::string>{"1150.0", "1250.0"}));
    // The review names the earlier posting by its batch day, taken from the first (only) batch in
    // the journal.
    const std::string postedOn = journalDayText(journal("SELECT PostedAt FROM Batches")[0]);

    pend(RentReturned);
    const CliRun review = cli("review");
    EXPECT_EQ(review.exitCode, 0) << review.output;
    // The file's total is negative, shown in parentheses, and the row note ties the return to the
    // 12/1 payment of that earlier posting.
    EXPECT_NE(review.output.find("Total of Orvanta Payments: ($1,250.00) (including 1 returned payment of $1,250.00)\n"
                                 "Row 1: Returned: the payment of 12/1/2026 posted on " + postedOn + ".\n"),
              std::string::npos)
        << review.output;

    // This deposit number, 200, names the return's own register entry, not a deposit.
    ASSERT_EQ(cli("post --fees --deposit 200").exitCode, 0);
    // The return mirrors both rows of the payment: the rent row with the same account, check
    // number, type and status but negated, and the fee row with its sign flipped. Both carry the
    // return's date of 2026-12-08 and a remark naming the payment's date.
    EXPECT_EQ(host("SELECT TransAccountID, TransPostToID, TransAmount, TransDate, TransCheckNumber, TransRemark, "
                   "TransType, TransStatus FROM Transactions WHERE TransTID = 101 ORDER BY rowid"),
              (std::vector<std::string>{"4000|101|1250.0|2026-12-01|1001|December Rent|I|B",
                                        "4100|101|-100.0|2026-12-01|NULL|December Management Fee|E|U",
                                        "4000|101|-1250.0|2026-12-08|1001|Returned payment of 12/1/2026|I|B",
                                        "4100|101|100.0|2026-12-08|NULL|Returned payment of 12/1/2026|E|U"}));
    // Payment plus fee plus their two reversals nets to zero on both balances, so they equal the
    // values read before anything was posted.
    EXPECT_EQ(balances101(), before);
    // The return gets a second register entry of its own, payee RETURNED PAYMENTS, negative,
    // numbered 200, rather than lowering entry 1.
    EXPECT_EQ(host("SELECT CkID, CkPayee, CkAmount, CkDate, CkRemark, CkNumber FROM CheckDepPrinted ORDER BY CkID"),
              (std::vector<std::string>{"1|DEPOSIT|1250.0|" + today + "|Orvanta DEPOSIT|100",
                                        "2|RETURNED PAYMENTS|-1250.0|" + today + "|Orvanta RETURNED PAYMENTS|200"}));
    // Each register entry has one split line holding the ledger row it covers, with CkNumber
    // naming the entry.
    EXPECT_EQ(host("SELECT CkNumber, CkCheckNumber, CkAmount, CkAccountID, CkPostToID, CkRemark FROM "
                   "SplitPrintedChecks ORDER BY rowid"),
              (std::vector<std::string>{"1|1001|1250.0|4000|101|December Rent",
                                        "2|1001|-1250.0|4000|101|Returned payment of 12/1/2026"}));
    // The journal keeps the return with the payment it reverses.
    EXPECT_EQ(journal("SELECT * FROM Returns"), std::vector<std::string>{"2|1|1|1||2026-12-08"});
}

// Without a prior posting, the return matches the payment earlier in the same file, and the net
// total is $0.00.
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
    // Unlike a return in a later file, the rent rows come first, then the fee and its reversal.
    // This query orders by rowid, so the order of inserts matters.
    EXPECT_EQ(host("SELECT TransAccountID, TransAmount, TransRemark FROM Transactions WHERE TransTID = 101 "
                   "ORDER BY rowid"),
              (std::vector<std::string>{"4000|1250.0|December Rent", "4000|-1250.0|Returned payment of 12/1/2026",
                                        "4100|-100.0|December Management Fee",
                                        "4100|100.0|Returned payment of 12/1/2026"}));
    // Deposit numbers count up from the given one: the deposit takes 300 and the returned-payments
    // entry takes 301.
    EXPECT_EQ(host("SELECT CkPayee, CkAmount, CkNumber FROM CheckDepPrinted ORDER BY CkID"),
              (std::vector<std::string>{"DEPOSIT|1250.0|300", "RETURNED PAYMENTS|-1250.0|301"}));
    // The journal row reads as batch 1, record 2 returning batch 1, record 1, with an empty reason
    // and the record's date.
    EXPECT_EQ(journal("SELECT * FROM Returns"), std::vector<std::string>{"1|2|1|1||2026-12-08"});
}

TEST_F(ReturnCliTest, AReturnWithoutAPaymentOnRecordIsAskedAboutAndNoPostsNothing) {
    // No check number, and tenant 102 has no posted payment, so nothing can match.
    pend("P10,U102,T102,-50,12/08/2026,,12/09/2026,ACH,Rent\n");
    // A byte snapshot of the host database proves that answering No writes nothing at all.
    const std::string database = readFileBytes(folder / "hxdatafl.mdb");
    const std::string question = "[Orvanta Returned Payments] 1 returned payment has no matching payment on record: "
                                 "row 1, Tenant ID #102, $50.00 of 12/08/2026. Post their reversal to the tenants' "
                                 "ledgers anyway?";
    // --no answers the question with No; the run fails with exit 1 and the file stays pending for
    // a later try.
    const CliRun no = cli("--no post --fees --deposit 5");
    EXPECT_EQ(no.exitCode, 1);
    EXPECT_NE(no.output.find(question + " No\n"), std::string::npos) << no.output;
    EXPECT_EQ(readFileBytes(folder / "hxdatafl.mdb"), database);
    EXPECT_TRUE(pending());

    // With --yes the same file posts and the question is echoed with the answer.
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
    // With no payment to point at, the two columns naming the returned batch and record are NULL.
    EXPECT_EQ(journal("SELECT * FROM Returns"), std::vector<std::string>{"1|1|NULL|NULL||2026-12-08"});
}

TEST_F(ReturnCliTest, UndoingAPostingWithAReturnRestoresEveryRowAndBalanceAndTheReturnFindsItsPaymentAgain) {
    pend(Rent);
    ASSERT_EQ(cli("post --fees --deposit 100").exitCode, 0);
    const std::vector<std::string> afterPayment = balances101();
    pend(RentReturned);
    ASSERT_EQ(cli("post --fees --deposit 200").exitCode, 0);
    // The latest posting is the one holding the return, so this undo removes only that batch.
    const CliRun undo = cli("--yes undo-posting");
    ASSERT_EQ(undo.exitCode, 0) << undo.output;
    EXPECT_EQ(balances101(), afterPayment);
    // Two rows are left: the payment and its fee. Every row the return added is gone.
    EXPECT_EQ(host("SELECT count(*) FROM Transactions WHERE TransTID = 101"), std::vector<std::string>{"2"});
    EXPECT_EQ(host("SELECT count(*) FROM CheckDepPrinted"), std::vector<std::string>{"1"});
    EXPECT_EQ(host("SELECT count(*) FROM SplitPrintedChecks"), std::vector<std::string>{"1"});
    // The return is pending again, and still finds the payment it returns.
    EXPECT_TRUE(pending());
    // Undoing the return frees the payment again, so the restored file's return still finds it.
    EXPECT_NE(cli("review").output.find("Row 1: Returned: the payment of 12/1/2026 posted on "), std::string::npos);
}

TEST_F(ReturnCliTest, TheReasonARecordCarriesIsKeptShownAndWarnsWhenTheAccountMustNotBeDebitedAgain) {
    pend(Rent + "P10,U102,T102,100.00,12/02/2026,,12/03/2026,ACH,Rent\n");
    // No --fees here. Batch 1 holds Rent as record 1 and the 102 payment as record 2.
    ASSERT_EQ(cli("post --deposit 100").exitCode, 0);
    const std::string postedOn = journalDayText(journal("SELECT PostedAt FROM Batches")[0]);
    // A tenth field that is no reason code is ignored, as before.
    pend("P10,U101,T101,-1250.00,12/08/2026,0001001,12/09/2026,ACH,Rent,R02\n"
         "P10,U102,T102,-100.00,12/08/2026,,12/09/2026,ACH,Rent, R01\n"
         "P10,U101,T101,20.00,12/08/2026,,12/09/2026,ACH,Rent,memo\n");
    const CliRun review = cli("review");
    EXPECT_NE(review.output.find("Row 1: Returned: the payment of 12/1/2026 posted on " + postedOn +
                                 " (R02 Account closed).\nRow 2: Returned: the payment of 12/2/2026 posted on " +
                                 postedOn + " (R01 Insufficient funds).\n"),
              std::string::npos)
        << review.output;
    // The memo payment on row 3 gets no review note at all.
    EXPECT_EQ(review.output.find("Row 3:"), std::string::npos) << review.output;

    const CliRun post = cli("post --deposit 200");
    ASSERT_EQ(post.exitCode, 0) << post.output;
    // The post output lists each return with its reason text.
    EXPECT_NE(post.output.find("$1,250.00 of 12/08/2026 (R02 Account closed)\n"), std::string::npos) << post.output;
    EXPECT_NE(post.output.find("$100.00 of 12/08/2026 (R01 Insufficient funds)\n\nThe bank account of Tenant ID "
                               "#101 must not be debited again until the tenant gives new bank details or a new "
                               "authorization."),
              std::string::npos)
        << post.output;
    EXPECT_EQ(post.output.find("Tenant ID #102 must not"), std::string::npos) << post.output;
    // The reason code is stored in the journal's Returns row, next to the returned payment's batch
    // and record.
    EXPECT_EQ(journal("SELECT * FROM Returns ORDER BY Record"),
              (std::vector<std::string>{"2|1|1|1|R02|2026-12-08", "2|2|1|2|R01|2026-12-08"}));
    // The reason text is appended to the remark of each reversing rent row.
    EXPECT_EQ(host("SELECT TransRemark FROM Transactions WHERE TransAmount < 0 AND TransAccountID = 4000 ORDER BY rowid"),
              (std::vector<std::string>{"Returned payment of 12/1/2026 (R02 Account closed)",
                                        "Returned payment of 12/2/2026 (R01 Insufficient funds)"}));
    const CliRun history = cli("history");
    // History counts the batch's three records and how many were returns, and it names each
    // returned payment by batch-record ID, here 1-1 and 1-2.
    EXPECT_NE(history.output.find("3 (2 returned)"), std::string::npos) << history.output;
    EXPECT_NE(history.output.find("Returned payments\n"), std::string::npos) << history.output;
    EXPECT_NE(history.output.find("return of 1-1 (R02 Account closed)\n"), std::string::npos) << history.output;
    EXPECT_NE(history.output.find("return of 1-2 (R01 Insufficient funds)\n"), std::string::npos) << history.output;
}

TEST_F(ReturnCliTest, APaymentPresentedAgainAfterItsReturnIsNotAskedAboutButOneStillStandingIs) {
    pend(Rent);
    ASSERT_EQ(cli("post --deposit 100").exitCode, 0);
    const std::vector<std::string> afterPayment = balances101();
    const std::string postedOn = journalDayText(journal("SELECT PostedAt FROM Batches")[0]);
    pend(RentReturned);
    // The return posts, so the balances are back at their starting values until the payment is
    // presented again.
    ASSERT_EQ(cli("post --deposit 200").exitCode, 0);

    // The bank presents the returned payment again (settled on a later day): it is noted, and posted
    // without a question.
    const std::string presented = "P10,U101,T101,1250.00,12/01/2026,0001001,12/15/2026,ACH,Rent\n";
    // The same fields as Rent except the seventh, 12/15. Because Rent was returned, this is not a
    // duplicate.
    pend(presented);
    const CliRun again = cli("review");
    EXPECT_NE(again.output.find("Row 1: Presented again after a return: the same payment posted on " + postedOn +
                                " came back.\n"),
              std::string::npos)
        << again.output;
    // A represented payment must not also be flagged as already posted.
    EXPECT_EQ(again.output.find("already posted"), std::string::npos) << again.output;
    // --no would refuse any question. Exit 0 shows none was asked, and the balances rise again to
    // afterPayment.
    const CliRun posted = cli("--no post --deposit 300");
    EXPECT_EQ(posted.exitCode, 0) << posted.output;
    EXPECT_EQ(balances101(), afterPayment);

    // Presented once more while that one stands, it is a repeat again.
    pend("P10,U101,T101,1250.00,12/01/2026,0001001,12/20/2026,ACH,Rent\n");
    // The 12/20 copy meets the 12/15 presentation still standing, so it is treated as a repeat.
    // The question is asked, --no refuses it with exit 1, and the file stays pending.
    EXPECT_NE(cli("review").output.find("Row 1: Looks like a payment already posted on "), std::string::npos);
    EXPECT_EQ(cli("--no post --deposit 400").exitCode, 1);
    EXPECT_TRUE(pending());

    // Within one file: a payment, its return, and the payment presented again.
    const std::string rent102 = "P10,U102,T102,100.00,12/02/2026,,12/03/2026,ACH,Rent\n";
    // Rows 1 and 3 are identical with a return between them, so row 3 counts as presented again
    // within the file and needs no question.
    pend(rent102 + "P10,U102,T102,-100.00,12/04/2026,,12/05/2026,ACH,Rent\n" + rent102);
    const CliRun inFile = cli("review");
    EXPECT_NE(inFile.output.find("Row 3: Presented again after a return: the same payment on row 1 of this file came "
                                 "back.\n"),
              std::string::npos)
        << inFile.output;
    EXPECT_EQ(cli("--no post --deposit 500").exitCode, 0);
}

TEST_F(ReturnCliTest, AnUndoIsRefusedWhileAReturnOfThePostingsPaymentStands) {
    // A journal that claims the latest posting's payment for an earlier return (edited, or copied
    // from elsewhere): the payment must stay posted while that reversal stands.
    pend("P10,U102,T102,-50,12/08/2026,,12/09/2026,ACH,Rent\n");
    // Batch 1 is the unmatched return, posted with --yes. Batch 2 below holds Rent as record 2-1.
    ASSERT_EQ(cli("--yes post --deposit 5").exitCode, 0);
    pend(Rent);
    ASSERT_EQ(cli("post --deposit 6").exitCode, 0);
    {
        SQLite::Database db((folder / "tallyport-journal.db").string(), SQLite::OPEN_READWRITE);
        // The journal now claims that the batch 1 return reverses payment 2-1, the payment of the
        // posting about to be undone.
        db.exec("UPDATE Returns SET ReturnedBatchID = 2, ReturnedRecord = 1 WHERE BatchID = 1");
    }
    const std::string database = readFileBytes(folder / "hxdatafl.mdb");
    const CliRun undo = cli("--yes undo-posting");
    EXPECT_EQ(undo.exitCode, 1);
    EXPECT_NE(undo.output.find("cannot be undone: its payment 2-1 was returned by the posting of "), std::string::npos)
        << undo.output;
    EXPECT_NE(undo.output.find(", which stands. Undo that return first. Nothing was undone."), std::string::npos)
        << undo.output;
    // A refused undo leaves the host database byte-for-byte unchanged.
    EXPECT_EQ(readFileBytes(folder / "hxdatafl.mdb"), database);
}

TEST_F(ReturnCliTest, AReturnRecordedByHandReversesThePaymentInAnEntryOfItsOwnAndASecondIsRefused) {
    const std::vector<std::string> before = balances101();
    pend(Rent);
    ASSERT_EQ(cli("post --fees --deposit 100").exitCode, 0);
    // The listing shows the posting's time, not just its day, so this uses the journal's time
    // text.
    const std::string postedAt = journalTimeText(journal("SELECT PostedAt FROM Batches")[0]);
    const CliRun listed = cli("posted-payments --tenant 101");
    EXPECT_EQ(listed.exitCode, 0);
    // Posted payments are listed by batch-record ID, here 1-1, with date and tenant, then amount,
    // check number without leading zeros, posting time, and a returned column that reads "no".
    EXPECT_NE(listed.output.find("\n1-1  12/1/2026  101"), std::string::npos) << listed.output;
    EXPECT_NE(listed.output.find("$1,250.00  1001     " + postedAt + "  no\n"), std::string::npos) << listed.output;
    EXPECT_EQ(cli("posted-payments --tenant 102").output, "No posted payments are on record.\n");

    // A hand return names the payment by ID and takes its own date and an optional reason.
    const CliRun recorded = cli("return-payment 1-1 --date 12/10/2026 --reason R02");
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    // The register entry for a hand return is numbered 101 here, one past the deposit's 100, and
    // the output repeats the R02 warning.
    EXPECT_NE(recorded.output.find(
                  "The return of the payment 1-1 ($1,250.00 of 12/1/2026, Tenant ID #101) on 12/10/2026 (R02 Account "
                  "closed) is posted: its ledger transaction and the management fee charged on it are reversed, and "
                  "the register holds the return as entry 101 of ($1,250.00).\n\nThe bank account of Tenant ID #101 "
                  "must not be debited again until the tenant gives new bank details or a new authorization."),
              std::string::npos)
        << recorded.output;
    EXPECT_EQ(balances101(), before);
    // OFFSET 2 skips the payment and fee rows; LIMIT -1 is SQLite's way to take all remaining
    // rows. Both reversing rows carry the --date 2026-12-10.
    EXPECT_EQ(host("SELECT TransAccountID, TransAmount, TransDate, TransCheckNumber, TransRemark, TransStatus FROM "
                   "Transactions WHERE TransTID = 101 ORDER BY rowid LIMIT -1 OFFSET 2"),
              (std::vector<std::string>{"4000|-1250.0|2026-12-10|1001|Returned payment of 12/1/2026 (R02 Account closed)|B",
                                        "4100|100.0|2026-12-10|NULL|Returned payment of 12/1/2026 (R02 Account closed)|U"}));
    // Unlike a file posting, the hand return's entry is dated with its own --date, not today.
    EXPECT_EQ(host("SELECT CkPayee, CkAmount, CkDate, CkNumber FROM CheckDepPrinted ORDER BY CkID"),
              (std::vector<std::string>{"DEPOSIT|1250.0|" + today + "|100", "RETURNED PAYMENTS|-1250.0|2026-12-10|101"}));
    EXPECT_EQ(host("SELECT CkNumber, CkAmount FROM SplitPrintedChecks ORDER BY rowid"),
              (std::vector<std::string>{"1|1250.0", "2|-1250.0"}));
    // The hand return is a batch of its own, number 2, pointing at payment 1-1.
    EXPECT_EQ(journal("SELECT * FROM Returns"), std::vector<std::string>{"2|1|1|1|R02|2026-12-10"});
    EXPECT_NE(cli("history").output.find("return of payment 1-1 of 12/1/2026, Tenant ID #101 (R02 Account closed)  1 "),
              std::string::npos);
    // Once returned, the listing's last column shows the return's date and reason instead of "no".
    EXPECT_NE(cli("posted-payments").output.find("12/10/2026 (R02 Account closed)\n"), std::string::npos);

    // A second return of the same payment, by hand or in a payment file, finds it returned.
    const std::string database = readFileBytes(folder / "hxdatafl.mdb");
    // No reason is given this time. The refusal quotes the first return's date and reason.
    const CliRun again = cli("return-payment 1-1 --date 12/11/2026");
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.output.find("The payment 1-1 ($1,250.00 of 12/1/2026, Tenant ID #101) was already returned on "
                                "12/10/2026 (R02 Account closed), recorded "),
              std::string::npos)
        << again.output;
    EXPECT_EQ(readFileBytes(folder / "hxdatafl.mdb"), database);
}

// The bank's return of a payment already returned (by hand from a bank notice, or by an earlier
// payment file) arriving in a payment file: marked, left out of the total, not asked about and not
// posted, so the tenant's ledger is not reversed a second time; the rest of the file (if any) posts
// and the file is archived. Returned by hand, the file holds the return alone.
class AlreadyRecordedReturnTest : public ReturnCliTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AlreadyRecordedReturnTest, IsMarkedLeftOutOfTheTotalAndNotPostedAgain) {
    // true records the first return with return-payment, false records it through a posted file.
    // Both paths must leave the same state for the re-sent return.
    const bool byHand = GetParam();
    const std::vector<std::string> before = balances101();
    pend(Rent);
    ASSERT_EQ(cli("post --fees --deposit 100").exitCode, 0);
    const std::string postedOn = journalDayText(journal("SELECT PostedAt FROM Batches")[0]);
    if (byHand) {
        ASSERT_EQ(cli("return-payment 1-1 --date 12/10/2026").exitCode, 0);
    } else {
        pend(RentReturned);
        ASSERT_EQ(cli("post --fees --deposit 200").exitCode, 0);
    }
    EXPECT_EQ(balances101(), before);
    const std::string transactions101 = "SELECT * FROM Transactions WHERE TransTID = 101 ORDER BY rowid";
    const std::vector<std::string> ledger101 = host(transactions101);
    // Snapshots of the ledger and journal before the re-sent return, compared after its post to
    // show it changed neither.
    const std::vector<std::string> returns = journal("SELECT * FROM Returns");
    const std::string returnEntries = "SELECT count(*) FROM CheckDepPrinted WHERE CkAmount < 0";

    // The file: the return, then (after a return in a file) a fresh payment of another tenant.
    pend(RentReturned + (byHand ? "" : "P10,U102,T102,50.00,12/08/2026,,12/09/2026,ACH,Rent\n"));
    // The hand return's date is its --date, while the file return's date is its record's date,
    // printed without a leading zero.
    const std::string returnedOn = byHand ? "12/10/2026" : "12/8/2026";
    const CliRun review = cli("review");
    // The total leaves the known return out: $0.00 when the file holds only it, $50.00 with the
    // payment of tenant 102.
    EXPECT_NE(review.output.find("Total of Orvanta Payments: " + std::string(byHand ? "$0.00" : "$50.00") +
                                 " (leaving out 1 return already recorded of "
                                 "$1,250.00)\nRow 1: Returned: the payment of 12/1/2026 posted on " + postedOn +
                                 " was already recorded as returned on " + returnedOn +
                                 "; this return is not posted again.\n"),
              std::string::npos)
        << review.output;
    EXPECT_EQ(review.output.find("Row 2:"), std::string::npos) << review.output;  // no repeat of the earlier return

    // Answered No to any question, the posting still goes through: nothing is asked.
    const CliRun post = cli("--no post --fees --deposit 300");
    ASSERT_EQ(post.exitCode, 0) << post.output;
    EXPECT_EQ(post.output.find(NoMatchingPaymentText), std::string::npos) << post.output;
    EXPECT_NE(post.output.find("These returns were already recorded as returned and were not posted again:\nTenant "
                               "ID #101 ("),
              std::string::npos)
        << post.output;
    EXPECT_NE(post.output.find("$1,250.00 of 12/08/2026, the payment of 12/1/2026 returned on " + returnedOn + "\n"),
              std::string::npos)
        << post.output;
    // A re-sent return must not be mistaken for a payment presented again.
    EXPECT_EQ(post.output.find("came back"), std::string::npos) << post.output;
    // The file is consumed even when its only record posts nothing.
    EXPECT_FALSE(pending());
    EXPECT_EQ(balances101(), before);
    EXPECT_EQ(host(transactions101), ledger101);
    EXPECT_EQ(journal("SELECT * FROM Returns"), returns);
    // Still one negative register entry: the re-sent return adds none.
    EXPECT_EQ(host(returnEntries), std::vector<std::string>{"1"});
    // Deposit 300 exists only when the file had a payment to deposit.
    EXPECT_EQ(host("SELECT CkAmount, CkNumber FROM CheckDepPrinted WHERE CkNumber = 300"),
              byHand ? std::vector<std::string>{} : std::vector<std::string>{"50.0|300"});
    EXPECT_EQ(host("SELECT count(*) FROM Transactions WHERE TransTID = 102 AND TransType = 'I'"),
              std::vector<std::string>{byHand ? "0" : "1"});
}

INSTANTIATE_TEST_SUITE_P(ReturnedBefore, AlreadyRecordedReturnTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Names the two instances so a failure shows which way the first
                             // return was recorded.
                             return info.param ? "ByHand" : "InAnEarlierFile";
                         });

TEST_F(ReturnCliTest, AReturnByHandIsRefusedForAnUnknownPaymentAnEarlierDateOrAnUnknownReason) {
    pend(Rent);
    ASSERT_EQ(cli("post --deposit 100").exitCode, 0);
    const std::string database = readFileBytes(folder / "hxdatafl.mdb");
    // Each case lists the command, its exit code, and text the output must contain. Exit 2 is for
    // an argument that is malformed or not among the allowed values, and exit 1 is for a payment
    // that is unknown or dated after the return.
    const struct {
        const char* command;
        int exitCode;
        const char* says;
    } cases[] = {
        {"return-payment 9-1", 1, "There is no posted payment 9-1 on record"},
        {"return-payment 1-1 --date 11/30/2026", 1, "the return's date 11/30/2026 is before the date of the payment 1-1"},
        {"return-payment 1-1 --reason R05", 2, "--reason takes one of R01, R02, R03, R04, R07, R08, R09, R10, R16, R29"},
        {"return-payment 1", 2, "'1' is no payment ID"},
    };
    for (const auto& c : cases) {
        const CliRun run = cli(c.command);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.command;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.command << "\n" << run.output;
    }
    // None of the four refusals touched the host database.
    EXPECT_EQ(readFileBytes(folder / "hxdatafl.mdb"), database);
}

TEST_F(ReturnCliTest, AReturnByHandIsUndoneFirstAndThenThePaymentsPosting) {
    pend(Rent);
    ASSERT_EQ(cli("post --fees --deposit 100").exitCode, 0);
    const std::vector<std::string> afterPayment = balances101();
    // The whole ledger after the payment's posting, which the undo of the hand return must restore
    // exactly.
    const std::vector<std::string> ledger = host("SELECT * FROM Transactions ORDER BY rowid");
    ASSERT_EQ(cli("return-payment 1-1 --date 12/10/2026").exitCode, 0);

    // The return stands: the undo takes it, not the payment's posting, and makes nothing pending.
    const CliRun undo = cli("--yes undo-posting");
    ASSERT_EQ(undo.exitCode, 0) << undo.output;
    EXPECT_NE(undo.output.find("Undo the recorded return of "), std::string::npos) << undo.output;
    EXPECT_NE(undo.output.find("payment 1-1 stands as posted again."), std::string::npos) << undo.output;
    EXPECT_FALSE(pending());
    EXPECT_EQ(balances101(), afterPayment);
    EXPECT_EQ(host("SELECT * FROM Transactions ORDER BY rowid"), ledger);
    EXPECT_EQ(host("SELECT count(*) FROM CheckDepPrinted"), std::vector<std::string>{"1"});
    // The payment reads "no" in the returned column again.
    EXPECT_NE(cli("posted-payments").output.find("  no\n"), std::string::npos);

    // Then the payment's posting, whose file becomes pending again.
    ASSERT_EQ(cli("--yes undo-posting").exitCode, 0);
    EXPECT_TRUE(pending());
    EXPECT_EQ(host("SELECT count(*) FROM Transactions WHERE TransTID = 101"), std::vector<std::string>{"0"});
}

TEST_F(ReturnCliTest, OneDepositPerDepositDateMakesAnEntryPerDateNumberedUpwardAndTheReturnsLikewise) {
    // The settlement dates fall on 12/02 (Rent), 12/03 (the 100.00 and 35.00 payments), 12/05 (the
    // 200.00 payment) and 12/09 (the return).
    pend(Rent + "P10,U102,T102,100.00,12/02/2026,,12/03/2026,ACH,Rent\n" +
         "P10,U101,T101,35.00,12/02/2026,,12/03/2026,ACH,Rent\n" + "P10,U102,T102,200.00,12/04/2026,,12/05/2026,ACH,Rent\n" +
         RentReturned);
    const CliRun post = cli("post --deposit 500 --deposit-per-date");
    ASSERT_EQ(post.exitCode, 0) << post.output;
    // Each settlement date gets its own deposit entry dated that day, numbered upward from 500,
    // with 100 + 35 = 135 in one entry. The return's entry takes the next number, 503, and its own
    // 12/09 date.
    EXPECT_EQ(host("SELECT CkID, CkPayee, CkAmount, CkDate, CkNumber FROM CheckDepPrinted ORDER BY CkID"),
              (std::vector<std::string>{"1|DEPOSIT|1250.0|2026-12-02|500", "2|DEPOSIT|135.0|2026-12-03|501",
                                        "3|DEPOSIT|200.0|2026-12-05|502",
                                        "4|RETURNED PAYMENTS|-1250.0|2026-12-09|503"}));
    // Entry 2 has one split line per payment it holds.
    EXPECT_EQ(host("SELECT CkNumber, CkAmount FROM SplitPrintedChecks ORDER BY rowid"),
              (std::vector<std::string>{"1|1250.0", "2|100.0", "2|35.0", "3|200.0", "4|-1250.0"}));
    // --deposit-per-date needs deposit numbers, so combining it with --no-deposit is rejected as a
    // usage error, exit 2.
    EXPECT_EQ(cli("post --no-deposit --deposit-per-date").exitCode, 2);
}

}  // namespace
}  // namespace tp
