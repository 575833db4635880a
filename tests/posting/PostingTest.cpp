// Posting the reviewed payments to the ledgers over a small fixture portfolio: what a posting
// writes, as a table of reviews (the ledger transactions with their accounts, statuses, remarks and
// check numbers, the balances by status letter, the management fees, the deposit and its splits);
// every stop leaving the database file byte for byte as it was and the payment file pending; a
// payment file changed since the review loaded it, and the folder's payments held by another
// program; and a completed posting's archiving, backup and message.
#include "AppError.h"
#include "Archive.h"
#include "ExchangeFiles.h"
#include "LedgerPosting.h"
#include "PaymentReview.h"
#include "PostingFixture.h"
#include "ProgramFolderFixture.h"

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

namespace tp::test {
namespace {

// The fixture's posting month; the expected remarks are built from it, as "<Month> Rent" on rent
// rows, "Late fee <Month>" on late fees and "<Month> Management Fee" on fees.
const std::string Month = PostingMonth;

// A ledger transaction as tableRows shows it (the unit and the tenant are the same number).
std::string transaction(int account, int tenant, const std::string& amount, const std::string& date,
                        const std::string& check, const std::string& remark, const std::string& typeAndStatus,
                        int owner, int property) {
    // Joins the fields in the '|' form that tableRows returns: text is quoted, while the check
    // number arrives already quoted or as NULL. The first letter of typeAndStatus becomes
    // TransType and the rest TransStatus, TransTax is always 'N', and the tenant is repeated as
    // TransUID and TransTID. For example, transaction(4000, 101, "100", "2026-12-01", "NULL",
    // rent, "IB", 1, 10) gives "4000|101|100|'2026-12-01'|NULL|'<rent>'|'I'|'B'|'N'|1|10|101|101".
    return std::to_string(account) + "|" + std::to_string(tenant) + "|" + amount + "|'" + date + "'|" + check + "|'" +
           remark + "'|'" + typeAndStatus.substr(0, 1) + "'|'" + typeAndStatus.substr(1) + "'|'N'|" +
           std::to_string(owner) + "|" + std::to_string(property) + "|" + std::to_string(tenant) + "|" +
           std::to_string(tenant);
}

// The column order matches the fields transaction() joins, and ORDER BY rowid compares the rows in
// the order the posting inserted them.
const char* TransactionRows =
    "SELECT TransAccountID, TransPostToID, TransAmount, TransDate, TransCheckNumber, TransRemark, TransType, "
    "TransStatus, TransTax, TransOID, TransPID, TransUID, TransTID FROM Transactions ORDER BY rowid";
// One row per deposit header; the expected rows below show CkNumber taking the typed deposit
// number and CkAmount the sum of its payments.
const char* DepositRows =
    "SELECT CkID, CkPayee, CkAccountID, CkAmount, CkDate, CkInvoice, CkRemark, CkStatus, CkVendorID, CkPostTo, "
    "CkNumber, CkType, CkSplit, CkPostToText FROM CheckDepPrinted ORDER BY rowid";
// As the expected rows show, a split's first field CkNumber holds the CkID of the deposit row it
// belongs to (1 or 2), not the typed deposit number.
const char* SplitRows =
    "SELECT CkNumber, CkCheckNumber, CkAmount, CkAccountID, CkPostToID, CkRemark, CkStatus, CkType, CkPostTo "
    "FROM SplitPrintedChecks ORDER BY rowid";

// A program folder with the fixture portfolio, its account defaults and a review of `records`.
struct PostingFolder {
    // The order matters: log in, load the portfolio, set the defaults and write the payment file,
    // all before review.load() reads that file. A stop later leaves this state untouched.
    explicit PostingFolder(const std::string& records, const AccountDefaults& defaults = postingDefaults()) {
        program.logIn();
        program.sql(PostingPortfolio);
        program.g->Accounts = defaults;
        program.writeFile(program.g->Files.PaymentFileName, records + "\r\n");
        review.load();
    }
    PostingOutcome post(const PostingChoices& choices) {
        // Posts with the folder's own global state, messenger and review, so every check reads the
        // result from these three objects.
        return UpdateHestoraLedgers(*program.g, program.messenger, review, choices);
    }
    // Reads the same host database the posting writes to.
    std::vector<std::string> rows(const char* sql) { return tableRows(*program.g->HostDatabase, sql); }
    // The balances that are not zero: "U101=110", then "T101=105".
    std::vector<std::string> balances() {
        // Unit balances come first, then tenant balances, each sorted by id. Each row is split at
        // its first '|', so "101|110" becomes "U101=110". Rows whose balance is zero are left out,
        // so an untouched zero balance never shows.
        std::vector<std::string> all;
        for (const std::string& row : rows("SELECT UTenantID, UCurrBal FROM Units WHERE UCurrBal <> 0 ORDER BY 1"))
            all.push_back("U" + row.substr(0, row.find('|')) + "=" + row.substr(row.find('|') + 1));
        for (const std::string& row : rows("SELECT TenantID, TCurrBal FROM Tenants WHERE TCurrBal <> 0 ORDER BY 1"))
            all.push_back("T" + row.substr(0, row.find('|')) + "=" + row.substr(row.find('|') + 1));
        return all;
    }
    // Pending means the payment file still exists under its exchange name; a completed posting
    // renames it to its last-download name.
    bool pending() const { return fileExists(program.g->pathOf(ExchangeFile::Payment)); }
    // Reads the whole database file, so a stop can be shown to leave it byte for byte as it was.
    std::string databaseBytes() const { return readFileBytes(program.g->DatabasePath); }

    // Members are built in declaration order, so program exists before review's initializer uses
    // program.g and program.messenger.
    ProgramFolder program;
    // Built before the constructor body runs, but it only reads the payment file when load() is
    // called there.
    PaymentReview review{*program.g, program.messenger};
};

// Sets only the five fields the tests vary; the rest keep PostingChoices' defaults. number is the
// deposit number as typed text, and text is the own remark used with RemarkChoice::OwnRemark.
PostingChoices choicesOf(RemarkChoice remark, bool fees, bool deposit, const std::string& number = "",
                         const std::string& text = "") {
    PostingChoices choices;
    choices.remark = remark;
    choices.remarkText = text;
    choices.postManagementFees = fees;
    choices.createDeposit = deposit;
    choices.depositNumberText = number;
    return choices;
}

// Each case posts one payment file, then compares the transactions, the non-zero balances, the
// deposits and the splits. Cases without a deposit expect both deposit tables empty.
TEST(PostingTest, APostingWritesTheLedgerTransactionsBalancesFeesAndDepositOfTheReview) {
    // Deposit rows carry the posting day, not the payment dates.
    const std::string today = PostingDay;
    // An 80-character remark and its first 60 characters, for the case where an own remark is cut
    // to 60 on transactions and splits.
    const std::string eighty = std::string(50, 'a') + std::string(30, 'b');
    const std::string sixty = std::string(50, 'a') + std::string(10, 'b');
    const std::string rent = Month + " Rent", lateFee = "Late fee " + Month, fee = Month + " Management Fee";
    // unusableFeeDefault blanks MgmtFeeDefault; it is set only in the first case, which posts
    // without fees and still posts.
    struct Case {
        const char* name;
        std::string records;
        PostingChoices choices;
        std::vector<std::string> transactions;
        std::vector<std::string> balances;
        std::vector<std::string> deposits;
        std::vector<std::string> splits;
        bool unusableFeeDefault = false;
    } cases[] = {
        {"rent with B raises both balances, -25 is a return reversed on the rent account, a late fee and another "
         "type",
         paymentRecord(10, 101, "100.00", "12/01/2026", "", "ACH", "Rent") +
             paymentRecord(20, 102, "-25", "1/5/2027", "001234", "Card", "Rent") +
             paymentRecord(30, 103, "15", "2026-12-03", "", "ACH", "Late Fee charge") +
             paymentRecord(40, 104, "40", "12/04/2026", "", "ACH", "Deposit adjustment"),
         choicesOf(RemarkChoice::StandardDefault, false, false),
         {transaction(4000, 101, "100", "2026-12-01", "NULL", rent, "IB", 1, 10),
          transaction(4000, 102, "-25", "2027-01-05", "'1234'", "Returned payment", "IB", 2, 20),
          transaction(4050, 103, "15", "2026-12-03", "NULL", lateFee, "IT", 3, 30),
          transaction(4000, 104, "40", "2026-12-04", "NULL", rent, "IB", 4, 40)},
         {"U101=110", "U102=-25", "U104=40", "T101=105", "T102=-25", "T103=15", "T104=40"},
         {},
         {},
         true},
        {"fees: 8% of 1234.56, 25, none for a null or blank fee, a late fee or another type",
         paymentRecord(10, 101, "1234.56", "12/01/2026", "", "ACH", "Rent") +
             paymentRecord(20, 102, "300", "12/01/2026", "", "ACH", "Rent") +
             paymentRecord(30, 103, "300", "12/01/2026", "", "ACH", "Rent") +
             paymentRecord(40, 104, "300", "12/01/2026", "", "ACH", "Rent") +
             paymentRecord(10, 101, "50", "12/01/2026", "", "ACH", "Late Fee") +
             paymentRecord(50, 105, "60", "12/01/2026", "", "ACH", "Deposit adjustment"),
         choicesOf(RemarkChoice::StandardDefault, true, false),
         {transaction(4000, 101, "1234.56", "2026-12-01", "NULL", rent, "IB", 1, 10),
          transaction(4000, 102, "300", "2026-12-01", "NULL", rent, "IB", 2, 20),
          transaction(4000, 103, "300", "2026-12-01", "NULL", rent, "IB", 3, 30),
          transaction(4000, 104, "300", "2026-12-01", "NULL", rent, "IB", 4, 40),
          transaction(4050, 101, "50", "2026-12-01", "NULL", lateFee, "IT", 1, 10),
          transaction(4000, 105, "60", "2026-12-01", "NULL", rent, "IB", 5, 50),
          transaction(4100, 101, "-98.7648", "2026-12-01", "NULL", fee, "EU", 1, 10),
          transaction(4100, 102, "-25", "2026-12-01", "NULL", fee, "EU", 2, 20)},
         {"U101=1145.7952", "U102=275", "U103=300", "U104=300", "U105=60", "T101=1289.56", "T102=300", "T103=300",
          "T104=300", "T105=60"},
         {},
         {}},
        {"an 80-character remark is cut to 60 on transactions and splits; the fee keeps its own",
         paymentRecord(20, 102, "100", "12/01/2026", "", "ACH", "Rent"),
         choicesOf(RemarkChoice::OwnRemark, true, true, "12", "  " + eighty + " "),
         {transaction(4000, 102, "100", "2026-12-01", "NULL", sixty, "IB", 2, 20),
          transaction(4100, 102, "-25", "2026-12-01", "NULL", fee, "EU", 2, 20)},
         {"U101=10", "U102=75", "T101=5", "T102=100"},
         {"1|'DEPOSIT'|0|100|'" + today + "'|''|'Orvanta DEPOSIT'|'P'|-1|NULL|12|'D'|'Y'|'Y'"},
         {"1|NULL|100|4000|102|'" + sixty + "'|'P'|'D'|'B'"}},
        {"the Method column as remark, trimmed",
         paymentRecord(10, 101, "100", "12/01/2026", "", "  Card payment  ", "Late Fee"),
         choicesOf(RemarkChoice::MethodColumn, false, true, "7"),
         {transaction(4050, 101, "100", "2026-12-01", "NULL", "Card payment", "IT", 1, 10)},
         {"U101=10", "T101=105"},
         {"1|'DEPOSIT'|0|100|'" + today + "'|''|'Orvanta DEPOSIT'|'P'|-1|NULL|7|'D'|'Y'|'Y'"},
         {"1|NULL|100|4000|101|'Card payment'|'P'|'D'|'T'"}},
        {"the deposit of 100 and 250.50 numbered 4711, the return of 20 in an entry numbered 4712; Late Fee "
         "exactly and with more text",
         paymentRecord(10, 101, "100", "12/01/2026", "001234", "ACH", "Rent") +
             paymentRecord(20, 102, "250.50", "12/01/2026", "", "ACH", "Late Fee") +
             paymentRecord(30, 103, "-20", "12/01/2026", "", "ACH", "Late Fee charge"),
         choicesOf(RemarkChoice::StandardDefault, false, true, "4711"),
         {transaction(4000, 101, "100", "2026-12-01", "'1234'", rent, "IB", 1, 10),
          transaction(4050, 102, "250.5", "2026-12-01", "NULL", lateFee, "IT", 2, 20),
          transaction(4050, 103, "-20", "2026-12-01", "NULL", "Returned payment", "IT", 3, 30)},
         {"U101=110", "T101=105", "T102=250.5", "T103=-20"},
         {"1|'DEPOSIT'|0|350.5|'" + today + "'|''|'Orvanta DEPOSIT'|'P'|-1|NULL|4711|'D'|'Y'|'Y'",
          "2|'RETURNED PAYMENTS'|0|-20|'" + today + "'|''|'Orvanta RETURNED PAYMENTS'|'P'|-1|NULL|4712|'D'|'Y'|'Y'"},
         {"1|1234|100|4000|101|'" + rent + "'|'P'|'D'|'B'", "1|NULL|250.5|4000|102|'" + rent + "'|'P'|'D'|'T'",
          "2|NULL|-20|4000|103|'Returned payment'|'P'|'D'|'B'"}},
        {"a Trans Type of Late Fee that keeps the CR before its line feed is still exactly Late Fee",
         paymentRecord(40, 104, "5", "12/01/2026", "", "ACH", "Late Fee\r"),
         choicesOf(RemarkChoice::StandardDefault, false, true, "1"),
         {transaction(4050, 104, "5", "2026-12-01", "NULL", lateFee, "IT", 4, 40)},
         {"U101=10", "T101=5", "T104=5"},
         {"1|'DEPOSIT'|0|5|'" + today + "'|''|'Orvanta DEPOSIT'|'P'|-1|NULL|1|'D'|'Y'|'Y'"},
         {"1|NULL|5|4000|104|'" + rent + "'|'P'|'D'|'T'"}},
        {"an empty deposit number gives a deposit numbered 0",
         paymentRecord(10, 101, "100", "12/01/2026", "", "ACH", "Rent"),
         choicesOf(RemarkChoice::StandardDefault, false, true, ""),
         {transaction(4000, 101, "100", "2026-12-01", "NULL", rent, "IB", 1, 10)},
         {"U101=110", "T101=105"},
         {"1|'DEPOSIT'|0|100|'" + today + "'|''|'Orvanta DEPOSIT'|'P'|-1|NULL|0|'D'|'Y'|'Y'"},
         {"1|NULL|100|4000|101|'" + rent + "'|'P'|'D'|'B'"}},
    };
    // Every case starts a fresh folder, so nothing carries over from one case to the next.
    for (const Case& c : cases) {
        // Tags any failure with the case name.
        SCOPED_TRACE(c.name);
        AccountDefaults defaults = postingDefaults();
        if (c.unusableFeeDefault) defaults.MgmtFeeDefault = "";  // not needed without fees
        PostingFolder folder(c.records, defaults);
        // If the posting stops, its message is printed, since the messenger holds the reason.
        ASSERT_EQ(folder.post(c.choices), PostingOutcome::Posted)
            << testing::PrintToString(folder.program.messenger.lines());
        EXPECT_EQ(folder.rows(TransactionRows), c.transactions);
        // Worked from the fee case: unit 101 starts at 10, so 10 + 1234.56 - 98.7648 (8% of
        // 1234.56) = 1145.7952. Tenant 101 starts at 5 and gets the rent and the late fee of 50: 5
        // + 1234.56 + 50 = 1289.56. The fee lowers only the unit balance.
        EXPECT_EQ(folder.balances(), c.balances);
        EXPECT_EQ(folder.rows(DepositRows), c.deposits);
        EXPECT_EQ(folder.rows(SplitRows), c.splits);
        // A posting with returns goes on to list the tenants whose payments came back.
        const std::string updated = "[Hestora Orvanta] " + std::string(LedgersUpdatedText);
        // A posting shows exactly one message, even with returns; the returned tenants come inside
        // that same message.
        ASSERT_EQ(folder.program.messenger.lines().size(), 1u);
        // A record holding ",-" has a negative amount, that is a return, since paymentRecord joins
        // its fields with commas. Such a message starts with the updated text, two CRs and the
        // returned-tenants text.
        if (c.records.find(",-") == std::string::npos) EXPECT_EQ(folder.program.messenger.lines()[0], updated);
        else EXPECT_TRUE(folder.program.messenger.lines()[0].starts_with(updated + "\r\r" + ReturnedTenantsText));
        // A completed posting leaves no pending payment file.
        EXPECT_FALSE(folder.pending());
    }
}

// Each case must stop before anything is written: the database bytes stay equal, the payment file
// stays, no archive folder is made and the review keeps its rows.
TEST(PostingTest, EveryStopLeavesTheDatabaseAsItWasAndThePaymentFilePending) {
    // Two base payments, so the first appended payment is row 3 in the messages.
    const std::string five = paymentRecord(10, 101, "10", "12/01/2026", "", "ACH", "Rent") +
                             paymentRecord(20, 102, "20", "12/02/2026", "", "ACH", "Rent");
    // Copies the posting defaults and replaces one string member through a pointer to member, so
    // each case breaks just one default.
    auto withDefault = [](std::string AccountDefaults::*field, const std::string& value) {
        AccountDefaults defaults = postingDefaults();
        defaults.*field = value;
        return defaults;
    };
    // plain makes a deposit numbered 5 without fees; fees adds management fees, for cases that
    // fail only when a fee must be posted.
    const PostingChoices plain = choicesOf(RemarkChoice::StandardDefault, false, true, "5");
    const PostingChoices fees = choicesOf(RemarkChoice::StandardDefault, true, true, "5");
    // The suffix most stops end with. The owner's-fee case instead joins it after a space.
    const std::string nothingPosted = "\r\rNothing was posted to the Hestora Ledgers.";
    struct Case {
        const char* name;
        std::string records;
        // In the deposit-total case each amount alone is accepted, but the sum 10 + 20 +
        // 300000000000 + 300000000000 = 600000000030 is over the limit its message states, so the
        // check on the total stops it.
        AccountDefaults defaults;
        PostingChoices choices;
        // The whole single line the messenger must show. A tenant-not-found message shows the
        // amount without its sign (-7.5 as 7.5), the date without leading zeros (12/3/2026) and
        // the check number without them (0055 as 55).
        std::string message;
    } cases[] = {
        {"no rent default", five, withDefault(&AccountDefaults::RentIncomeDefault, "  "), plain,
         std::string("[Orvanta] ") + InvalidRentAccountText},
        {"a rent default without an account number", five,
         withDefault(&AccountDefaults::RentIncomeDefault, "Rent Income;B- "), plain,
         std::string("[Orvanta] ") + InvalidRentAccountText},
        {"a rent account number that is not a number", five,
         withDefault(&AccountDefaults::RentIncomeDefault, "Rent Income;B-40x0"), plain,
         std::string("[Orvanta] ") + InvalidRentAccountText},
        {"a late-fee default that cannot be used", five,
         withDefault(&AccountDefaults::LateFeeDefault, "Late Fee Received;T-"), plain,
         std::string("[Orvanta] ") + InvalidLateFeeAccountText},
        {"a management-fee default that cannot be used, with fees", five,
         withDefault(&AccountDefaults::MgmtFeeDefault, "Management Fees"), fees,
         std::string("[Orvanta] ") + InvalidMgmtFeeAccountText},
        {"a tenant without a unit on the third of five rows",
         five + paymentRecord(10, 107, "30", "12/03/2026", "0055", "ACH", "Rent") +
             paymentRecord(30, 103, "40", "12/04/2026", "", "ACH", "Rent") +
             paymentRecord(40, 104, "50", "12/05/2026", "", "ACH", "Rent"),
         postingDefaults(), plain,
         "[Orvanta] Not found: Tenant ID #107\r\rAmount: 30\rDate: 12/3/2026\rCheck Number: 55\rRemark: " + Month +
             " Rent\r\r" + TenantNotSetUpText},
        {"a unit whose tenant is missing while the status raises the tenant's balance",
         five + paymentRecord(10, 108, "-7.5", "12/03/2026", "", "ACH", "Rent"), postingDefaults(), plain,
         std::string("[Orvanta] Not found: Tenant ID #108\r\rAmount: 7.5\rDate: 12/3/2026\rCheck Number: \rRemark: "
                     "Returned payment\r\r") +
             TenantNotSetUpText},
        {"a date that is not a date", five + paymentRecord(30, 103, "40", "13/45/2026", "", "ACH", "Rent"),
         postingDefaults(), plain,
         "[Orvanta] The payment on row 3 (Tenant ID #103) has a date that is not a date: 13/45/2026" + nothingPosted +
             " Dates are read as M/D/YYYY or YYYY-MM-DD."},
        {"an amount that is not a number", five + paymentRecord(30, 103, "$12.50", "12/03/2026", "", "ACH", "Rent"),
         postingDefaults(), plain,
         "[Orvanta] The payment on row 3 (Tenant ID #103) has an amount that is not a number: $12.50" + nothingPosted},
        {"a rent row whose owner is missing, with fees",
         five + paymentRecord(60, 106, "40", "12/03/2026", "", "ACH", "Rent"), postingDefaults(), fees,
         "[Orvanta] The owner of the rent payment on row 3 (Property ID #60, Tenant ID #106) was not found, so its "
         "management fee cannot be posted." +
             nothingPosted},
        {"a rent row whose property is missing, with fees",
         five + paymentRecord(70, 103, "40", "12/03/2026", "", "ACH", "Rent"), postingDefaults(), fees,
         "[Orvanta] The owner of the rent payment on row 3 (Property ID #70, Tenant ID #103) was not found, so its "
         "management fee cannot be posted." +
             nothingPosted},
        {"an amount a REAL cannot hold to its four decimals",
         five + paymentRecord(30, 103, "1234567890123.4567", "12/03/2026", "", "ACH", "Rent"), postingDefaults(),
         plain,
         "[Orvanta] 6 - Overflow: the amount of the payment on row 3 (Tenant ID #103), 1234567890123.4567, is beyond "
         "what the ledgers hold exactly (up to 549755813887.9999 either side of zero)." +
             nothingPosted},
        {"a deposit total a REAL cannot hold to its four decimals",
         five + paymentRecord(30, 103, "300000000000", "12/03/2026", "", "ACH", "Rent") +
             paymentRecord(40, 104, "300000000000", "12/03/2026", "", "ACH", "Rent"),
         postingDefaults(), plain,
         "[Orvanta] 6 - Overflow: the deposit's total, 600000000030, is beyond what the ledgers hold exactly (up to "
         "549755813887.9999 either side of zero)." +
             nothingPosted},
        {"an owner's fee that is not a number, with fees",
         five + paymentRecord(50, 105, "40", "12/03/2026", "", "ACH", "Rent"), postingDefaults(), fees,
         "[Orvanta] The management fee of Owner ID #5 is not a number: abc\r\rIt is charged on the rent payment on "
         "row 3 (Tenant ID #105). Nothing was posted to the Hestora Ledgers."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PostingFolder folder(c.records, c.defaults);
        // Counted before posting, so the test can show that a stop leaves the review's rows as
        // they were loaded.
        const std::size_t rows = folder.review.count();
        const std::string before = folder.databaseBytes();
        EXPECT_EQ(folder.post(c.choices), PostingOutcome::Stopped);
        EXPECT_EQ(folder.program.messenger.lines(), std::vector<std::string>{c.message});
        // Even a stop clears the busy state.
        EXPECT_FALSE(folder.program.messenger.busy);
        EXPECT_EQ(folder.databaseBytes(), before);
        EXPECT_TRUE(folder.pending());
        // No archive folder means a stop makes no backup.
        EXPECT_FALSE(std::filesystem::exists(folder.program.folder / ArchiveFolderName));
        EXPECT_EQ(folder.review.count(), rows);
    }
}

// Each case edits one balance with SQL after the folder is built. The posting must then refuse it,
// write no transaction, deposit or split, and leave every balance as it was.
TEST(PostingTest, ABalanceThatIsNoPlainNumberOrWouldGrowPastWhatTheLedgersHoldStopsThePostingAndWritesNothing) {
    const std::string records = paymentRecord(10, 101, "100", "12/01/2026", "", "ACH", "Rent") +
                                paymentRecord(20, 102, "20", "12/02/2026", "", "ACH", "Rent");
    const std::string nothingPosted = "\r\rNothing was posted to the Hestora Ledgers.";
    struct Case {
        const char* name;
        const char* edit;
        // In the overflow case unit 102 holds 549755813880, and the payment of 20 would make it
        // 549755813900, past the limit the message states.
        std::string message;
    } cases[] = {
        {"a unit balance with a thousands separator", "UPDATE Units SET UCurrBal = '1,250.00' WHERE UTenantID = 101",
         "13 - Type mismatch: the balance UCurrBal of Units UTenantID=101 holds '1,250.00', which is not a plain "
         "number."},
        {"a tenant balance that is a word", "UPDATE Tenants SET TCurrBal = 'abc' WHERE TenantID = 102",
         "13 - Type mismatch: the balance TCurrBal of Tenants TenantID=102 holds 'abc', which is not a plain number."},
        {"a unit balance that is a blob", "UPDATE Units SET UCurrBal = x'31' WHERE UTenantID = 101",
         "13 - Type mismatch: the balance UCurrBal of Units UTenantID=101 holds a blob of 1 byte, which is not a "
         "plain number."},
        {"a balance the payment would raise past what a REAL holds exactly",
         "UPDATE Units SET UCurrBal = 549755813880 WHERE UTenantID = 102",
         "6 - Overflow: the new balance UCurrBal of Units UTenantID=102, 549755813900, is beyond what the ledgers "
         "hold exactly (up to 549755813887.9999 either side of zero)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PostingFolder folder(records);
        folder.program.sql(c.edit);
        // All unit balances, then all tenant balances, read before the stop so they can be
        // compared after it.
        const std::vector<std::string> balances = folder.rows("SELECT UCurrBal FROM Units UNION ALL SELECT TCurrBal FROM Tenants");
        // Fees and a deposit are on, so the checks below also show that no fee or deposit row was
        // left.
        EXPECT_EQ(folder.post(choicesOf(RemarkChoice::StandardDefault, true, true, "5")), PostingOutcome::Stopped);
        EXPECT_EQ(folder.program.messenger.lines(), std::vector<std::string>{"[Orvanta] " + c.message + nothingPosted});
        EXPECT_EQ(folder.rows("SELECT UCurrBal FROM Units UNION ALL SELECT TCurrBal FROM Tenants"), balances);
        // The three row counts are added together, and the sum must be 0.
        EXPECT_EQ(folder.rows("SELECT (SELECT count(*) FROM Transactions) + (SELECT count(*) FROM CheckDepPrinted) + "
                              "(SELECT count(*) FROM SplitPrintedChecks)"),
                  std::vector<std::string>{"0"});
        EXPECT_TRUE(folder.pending());
        EXPECT_FALSE(folder.program.messenger.busy);
    }
}

// A folder with two rent payments, 100 from tenant 101 and 20 from tenant 102, posted with fees
// and deposit number 9.
class PostingFolderTest : public ::testing::Test {
protected:
    PostingFolder folder{paymentRecord(10, 101, "100", "12/01/2026", "", "ACH", "Rent") +
                         paymentRecord(20, 102, "20", "12/02/2026", "", "ACH", "Rent")};
    const PostingChoices choices = choicesOf(RemarkChoice::StandardDefault, true, true, "9");
};

// The review keeps a hash of the file as it loaded it. A file changed or gone since then stops the
// posting with the same message and an unchanged database.
TEST_F(PostingFolderTest, APaymentFileChangedSinceTheReviewLoadedItIsNotPosted) {
    const std::string before = folder.databaseBytes();
    const std::string file = folder.program.g->Files.PaymentFileName;
    // Appends one more record, so the file no longer matches what the review loaded.
    folder.program.writeFile(file, folder.program.readFile(file) + "P10,U101,T101,1,12/01/2026,,,ACH,Rent\n");
    EXPECT_EQ(folder.post(choices), PostingOutcome::Stopped);
    EXPECT_EQ(folder.program.messenger.lines(),
              std::vector<std::string>{"[Hestora Orvanta] " + std::string(PaymentFileChangedText)});
    EXPECT_EQ(folder.databaseBytes(), before);

    // Gone altogether (another program posted it): the same.
    folder.program.messenger.shown.clear();
    deleteFileIfPresent(folder.program.g->pathOf(ExchangeFile::Payment));
    EXPECT_EQ(folder.post(choices), PostingOutcome::Stopped);
    EXPECT_EQ(folder.program.messenger.lines(),
              std::vector<std::string>{"[Hestora Orvanta] " + std::string(PaymentFileChangedText)});
    EXPECT_EQ(folder.databaseBytes(), before);
}

// The archive folder must hold exactly three entries: the payment file as it was, a backup of the
// database from before the posting, and backup-order.txt.
TEST_F(PostingFolderTest, ACompletedPostingArchivesThePaymentFileAfterABackupOfTheDatabaseAsItWas) {
    const std::string file = folder.program.readFile(folder.program.g->Files.PaymentFileName);
    ASSERT_EQ(folder.post(choices), PostingOutcome::Posted);
    // The message is shown once the busy state has ended.
    EXPECT_FALSE(folder.program.messenger.shown[0].busyWhenShown);
    EXPECT_FALSE(folder.pending());
    // The payment file now lives under its last-download name, with the same content.
    EXPECT_EQ(folder.program.readFile("HX_Pelwin_PaymentFile_LastDownload.txt"), file);

    std::vector<std::string> archived;
    for (const auto& entry : std::filesystem::directory_iterator(folder.program.folder / ArchiveFolderName)) {
        const std::string name = entry.path().filename().string();
        // Archived names start with a prefix and then "20"; any other entry is recorded as
        // unexpected, which fails the comparison.
        if (name.starts_with("HX_Pelwin_PaymentFile_20")) {
            EXPECT_EQ(readFileBytes(entry.path()), file);
            archived.push_back("payment file");
        } else if (name.starts_with("hxdatafl_20") && name.ends_with(".mdb")) {
            SQLite::Database backup(entry.path().string());
            // The backup was taken before the posting: no transactions yet, but the portfolio's 7
            // units.
            EXPECT_EQ(backup.execAndGet("SELECT count(*) FROM Transactions").getInt(), 0);
            EXPECT_EQ(backup.execAndGet("SELECT count(*) FROM Units").getInt(), 7);
            archived.push_back("database");
        } else if (name == "backup-order.txt") {
            archived.push_back("backup order");
        } else {
            archived.push_back("unexpected " + name);
        }
    }
    // Sorted because directory iteration order is unspecified.
    std::sort(archived.begin(), archived.end());
    EXPECT_EQ(archived, (std::vector<std::string>{"backup order", "database", "payment file"}));
    // The live database keeps the 4 posted rows: two rents and two fees.
    EXPECT_EQ(folder.rows("SELECT count(*) FROM Transactions"), std::vector<std::string>{"4"});
}

// The ledgers are committed before the rename, so a failed rename still ends as Posted. The
// message warns not to post again, and its details start with "75 - ".
TEST_F(PostingFolderTest, APostingWhosePaymentFileCannotBeRenamedSaysItIsPostedAndNotToPostItAgain) {
    // A folder stands at the last-download name, with a folder inside it, so the payment file
    // cannot be renamed there.
    std::filesystem::create_directories(folder.program.folder / "HX_Pelwin_PaymentFile_LastDownload.txt" / "taken");
    EXPECT_EQ(folder.post(choices), PostingOutcome::Posted);
    ASSERT_EQ(folder.program.messenger.shown.size(), 1u);
    const Shown& shown = folder.program.messenger.shown[0];
    EXPECT_EQ(shown.title, "Hestora Orvanta");
    EXPECT_EQ(shown.text,
              "Your Hestora Ledgers are now updated. But the payment file could not be renamed to its last-download "
              "name. Its payments ARE posted: do not post them again, remove them with 'Delete ALL'.");
    EXPECT_TRUE(shown.details.starts_with("75 - ")) << shown.details;
    // The posted rows stay after the failed rename.
    EXPECT_EQ(folder.rows("SELECT count(*) FROM Transactions"), std::vector<std::string>{"4"});
}

// The recorder runs after every step is applied and before the posting ends. Whatever it throws
// rolls back every row and balance and is reported like any other stop.
TEST_F(PostingFolderTest, ARecordOfThePostingSeesTheKeyOfEveryRowWrittenAndItsErrorRollsItAllBack) {
    const std::string before = folder.databaseBytes();
    std::vector<std::string> written;
    auto recorder = [&](HostDatabase& db, const PostingRecord& record) {
        // Applied steps match planned steps one to one, so index i pairs a plan step with its
        // result.
        ASSERT_EQ(record.applied.steps.size(), record.plan.steps.size());
        for (std::size_t i = 0; i < record.plan.steps.size(); ++i) {
            const AppliedStep& applied = record.applied.steps[i];
            // A plan step is either a row to add, recorded as table and rowid, or a balance
            // change, recorded with its balance before and after.
            if (const auto* row = std::get_if<RowToAdd>(&record.plan.steps[i].action)) {
                written.push_back(row->table + " " + std::to_string(applied.rowid));
            } else {
                written.push_back(std::get<BalanceChange>(record.plan.steps[i].action).table + " " +
                                  std::to_string(applied.rowid) + " " + applied.balanceBefore.toPlainText() + " -> " +
                                  applied.balanceAfter.toPlainText());
            }
        }
        // The deposit is the first row of an empty CheckDepPrinted, so its id is 1.
        EXPECT_EQ(record.applied.depositID, std::optional<std::int64_t>(1));
        // The record carries the review's hash of the payment file and a copy of the file with the
        // same bytes.
        EXPECT_EQ(record.paymentFileSha256, folder.review.fileSha256());
        EXPECT_EQ(readFileBytes(record.paymentFileCopy),
                  readFileBytes(folder.program.g->pathOf(ExchangeFile::Payment)));
        // The recorder sees the four transactions already written by this posting.
        EXPECT_EQ(tableRows(db, "SELECT count(*) FROM Transactions"), std::vector<std::string>{"4"});
        // The expected message below shows this error as "75 - The record cannot be written."
        throw AppError(err::PathFileAccess, "The record cannot be written.");
    };
    // Rolled back with everything else, and told as a posting that stopped.
    EXPECT_EQ(UpdateHestoraLedgers(*folder.program.g, folder.program.messenger, folder.review, choices, recorder),
              PostingOutcome::Stopped);
    EXPECT_EQ(folder.program.messenger.lines(),
              std::vector<std::string>{
                  "[Orvanta] 75 - The record cannot be written.\r\rNothing was posted to the Hestora Ledgers."});
    // Trace: rent 100 raises unit 1 from 10 to 110 and tenant 1 from 5 to 105; rent 20 raises unit
    // 2 and tenant 2 from 0 to 20. The fee of 8 (8% of 100) takes unit 1 from 110 to 102, and the
    // fee of 25 takes unit 2 from 20 to -5. Then come one deposit and one split per payment.
    EXPECT_EQ(written,
              (std::vector<std::string>{"Transactions 1", "Units 1 10 -> 110", "Tenants 1 5 -> 105", "Transactions 2",
                                        "Units 2 0 -> 20", "Tenants 2 0 -> 20", "Transactions 3", "Units 1 110 -> 102",
                                        "Transactions 4", "Units 2 20 -> -5", "CheckDepPrinted 1",
                                        "SplitPrintedChecks 1", "SplitPrintedChecks 2"}));
    // After the rollback the file is byte for byte as before, the payment file is still pending
    // and the busy state is cleared.
    EXPECT_EQ(folder.databaseBytes(), before);
    EXPECT_TRUE(folder.pending());
    EXPECT_FALSE(folder.program.messenger.busy);
}

}  // namespace
}  // namespace tp::test
