// tallyport-cli post on the demo portfolio: the dry run prints exactly the rows the posting then
// writes (ledger transactions, the balance changes they add up to, the deposit and its splits),
// and writes nothing; the posting's message and exit codes; wrong options; the review marking the
// rows whose amounts the posting refuses, by the posting's own rule, and its total leaving them out.
#include "CliTestFixture.h"
#include "ExchangeFiles.h"
#include "HostDatabase.h"
#include "PostingFixture.h"
#include "PostingPlan.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace tp {
namespace {

// Four rows under review for every test. The date is written three ways (12/01/2026, 12/1/2026 and
// 2026-12-05). The amount comes with and without cents, and the sixth field is filled, empty or
// short. The posting has to read all of these forms.
const char* Payments =
    "P10,U101,T101,1250.00,12/01/2026,0001001,12/02/2026,ACH,Rent\n"
    "P11,U103,T103,1400,12/1/2026,,12/02/2026,ACH,Rent\n"
    "P30,U107,T107,35.00,2026-12-05,,12/06/2026,Card,Late Fee\n"
    "P20,U105,T105,950,12/03/2026,77,12/04/2026,ACH,Rent\n";

// Every test starts logged in to the demo at a loopback address on port 1, with these four
// payments pending.
class PostCliTest : public CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        demoLoggedInAt("http://127.0.0.1:1/integration/upload.php");
        pend(Payments);
    }
    // The host file's raw bytes. When two reads are equal, the command in between wrote nothing to
    // it, down to the byte.
    std::string database() const { return readFileBytes(folder / "hxdatafl.mdb"); }
};

// The rows of `table`, each as the dry run describes it, with the fields in `fields`. In a deposit
// split (`split`), CkNumber is the deposit's key and a NULL CkCheckNumber was not set.
std::vector<std::string> rowsWritten(SQLite::Database& db, const std::string& table, const std::string& fields,
                                     bool split = false) {
    // The fields are listed in the order each dry-run line gives them. ORDER BY rowid returns rows
    // in the order they were inserted, so the list can be compared element by element with the
    // lines in the order the dry run printed them.
    SQLite::Statement query(db, "SELECT " + fields + " FROM " + table + " ORDER BY rowid");
    std::vector<std::string> lines;
    while (query.executeStep()) {
        FieldValues values;
        for (int i = 0; i < query.getColumnCount(); ++i) {
            const SQLite::Column column = query.getColumn(i);
            // A NULL CkCheckNumber in a split means the posting never set it, so it is left out of
            // the fields rather than described as empty.
            if (split && column.getName() == std::string("CkCheckNumber") && column.isNull()) continue;
            values.push_back({column.getName(), test::columnValue(column)});
        }
        // A row matches a planned line only if every listed field is described the same way, with
        // the table name in front.
        lines.push_back(describeRow(table, values, split));
    }
    return lines;
}

// "Units UTenantID=101" -> the balance of that row.
std::map<std::string, std::string> balances(SQLite::Database& db) {
    // The keys take the same "Units UTenantID=101" form as the text before ": " in a dry-run
    // balance line, so the two can be compared key by key.
    std::map<std::string, std::string> all;
    for (const char* sql : {"SELECT 'Units UTenantID=' || UTenantID, UCurrBal FROM Units",
                            "SELECT 'Tenants TenantID=' || TenantID, TCurrBal FROM Tenants"}) {
        SQLite::Statement query(db, sql);
        while (query.executeStep()) all[query.getColumn(0).getString()] = describeValue(query.getColumn(1).getDouble());
    }
    return all;
}

// The dry run must leave the host file's bytes unchanged, keep the payment file in place and
// create no archive folder; only then is its plan compared with what the real posting writes.
TEST_F(PostCliTest, TheDryRunPrintsExactlyTheRowsThePostingThenWrites) {
    const std::string before = database();
    CliRun dry = cli("post --dry-run --fees --deposit 4711 --remark method");
    ASSERT_EQ(dry.exitCode, 0) << dry.output;
    EXPECT_EQ(database(), before);
    EXPECT_TRUE(fileExists(folder / "HX_Pelwin_PaymentFile.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder / "archive"));

    // The index follows the line's prefix: 0 is Transactions, 1 is CheckDepPrinted, 2 is
    // SplitPrintedChecks.
    std::vector<std::string> planned[3];  // transactions, deposits, splits
    std::map<std::string, Money> added;
    std::istringstream lines(dry.output);
    std::string line, last;
    while (std::getline(lines, line)) {
        // The loop leaves the summary line, the dry run's last line, in here.
        last = line;
        if (line.starts_with("Transactions: ")) planned[0].push_back(line);
        else if (line.starts_with("CheckDepPrinted: ")) planned[1].push_back(line);
        else if (line.starts_with("SplitPrintedChecks: ")) planned[2].push_back(line);
        else if (line.starts_with("Units ") || line.starts_with("Tenants ")) {
            // The key is the text before ": ". The amount begins after the first space following
            // the colon's own space, so the one word between the colon and the amount is skipped.
            const std::size_t colon = line.find(": ");
            const std::size_t sign = line.find(' ', colon + 2) + 1;
            // Lines with the same key are added up, because more than one payment or fee can move
            // the same balance.
            added[line.substr(0, colon)] += *Money::parse(line.substr(sign));
        }
    }
    EXPECT_EQ(last,
              "Dry run: the posting would write 4 ledger transactions, 10 balance changes, 3 management fees and a "
              "deposit with 4 splits; nothing was written.");

    // The dry run left the file's bytes as they were, so this snapshot is also the state before
    // the dry run. The braces close the test's connection before the real posting runs.
    std::map<std::string, std::string> balancesBefore;
    {
        SQLite::Database db((folder / "hxdatafl.mdb").string());
        balancesBefore = balances(db);
    }
    // The real posting uses exactly the dry run's options, so both must plan the same rows. On
    // success it prints only the one message and removes the pending file from the folder.
    CliRun real = cli("post --fees --deposit 4711 --remark method");
    ASSERT_EQ(real.exitCode, 0) << real.output;
    EXPECT_EQ(real.output, "[Hestora Orvanta] Your Hestora Ledgers are now updated.\n");
    EXPECT_FALSE(fileExists(folder / "HX_Pelwin_PaymentFile.txt"));

    SQLite::Database db((folder / "hxdatafl.mdb").string());
    EXPECT_EQ(rowsWritten(db, "Transactions",
                          "TransAccountID, TransPostToID, TransAmount, TransDate, TransCheckNumber, TransRemark, "
                          "TransType, TransStatus, TransTax, TransOID, TransPID, TransUID, TransTID"),
              planned[0]);
    EXPECT_EQ(rowsWritten(db, "CheckDepPrinted",
                          "CkPayee, CkAccountID, CkAmount, CkDate, CkInvoice, CkRemark, CkStatus, CkVendorID, "
                          "CkPostTo, CkNumber, CkType, CkSplit, CkPostToText"),
              planned[1]);
    EXPECT_EQ(rowsWritten(db, "SplitPrintedChecks",
                          "CkNumber, CkCheckNumber, CkAmount, CkAccountID, CkPostToID, CkRemark, CkStatus, CkType, "
                          "CkPostTo",
                          true),
              planned[2]);
    // There is only one deposit. Its CkID is the key that its splits carry in CkNumber.
    const std::int64_t deposit = db.execAndGet("SELECT CkID FROM CheckDepPrinted").getInt64();
    EXPECT_EQ(
        db.execAndGet("SELECT count(*) FROM SplitPrintedChecks WHERE CkNumber = " + std::to_string(deposit)).getInt(),
        4);

    // Every balance changed by exactly what the dry run added to it, and no other.
    std::map<std::string, Money> changed;
    // The changes are computed as Money differences. Rows whose difference is zero are left out,
    // so an unchanged balance is not expected to appear in the map.
    for (const auto& [row, after] : balances(db)) {
        const Money difference = *Money::parse(after) - *Money::parse(balancesBefore.at(row));
        if (difference != Money()) changed[row] = difference;
    }
    // A key whose planned changes add up to zero drops out too. Two maps that are equal then show
    // that each balance moved by exactly its planned sum, and that no other balance moved.
    std::erase_if(added, [](const auto& entry) { return entry.second == Money(); });
    EXPECT_EQ(changed, added);
}

// Each wrong form exits with 2: an unknown remark source, a deposit number that is not numeric, a
// deposit with no value, a deposit together with --no-deposit, and --fee without the s.
TEST_F(PostCliTest, PostSaysWhenThereIsNothingToPostAndRefusesWrongOptions) {
    for (const char* wrong : {"post --remark bogus", "post --deposit 12A", "post --deposit",
                              "post --deposit 5 --no-deposit", "post --fee"}) {
        CliRun run = cli(wrong);
        EXPECT_EQ(run.exitCode, 2) << wrong << ": " << run.output;
    }
    std::filesystem::remove(folder / "HX_Pelwin_PaymentFile.txt");
    // With no payment file pending, post exits with 1 and gives a hint rather than posting nothing
    // as though it had succeeded.
    CliRun nothing = cli("post");
    EXPECT_EQ(nothing.exitCode, 1);
    EXPECT_EQ(nothing.output,
              "There are no payments under review to post.\nHint: download them with tallyport-cli download.\n");
}

TEST_F(PostCliTest, AStoppedPostingExitsWithOneAndWritesNothing) {
    // This file replaces the four rows with one whose pay date ends in a stray x.
    pend("P10,U101,T101,1250.00,12/31/2026x,,12/02/2026,ACH,Rent\n");
    const std::string before = database();
    // The dry run must stop on the same row, with the same words and exit code, as the posting.
    for (const char* command : {"post --dry-run", "post"}) {
        CliRun run = cli(command);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_TRUE(
            run.output.starts_with("[Orvanta] The payment on row 1 (Tenant ID #101) has a date that is not a "
                                   "date: 12/31/2026x\n"))
            << run.output;
        EXPECT_EQ(database(), before);
    }
}

// "12-" (a trailing minus sign) and "1e3" (exponent form) are both refused. Row 1 alone makes up
// the $1,250.00 total and carries no mark.
TEST_F(PostCliTest, TheReviewMarksTheRowsWhoseAmountsThePostingRefusesAndLeavesThemOutOfItsTotal) {
    struct Case {
        const char* amount;
        const char* why;
        const char* postingSays;
    } cases[] = {
        {"12-", "is not a number", "has an amount that is not a number: 12-"},
        {"1e3", "is not a number", "has an amount that is not a number: 1e3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        // Each case pends its own two rows before the review.
        pend(std::string("P10,U101,T101,1250.00,12/01/2026,0001001,12/02/2026,ACH,Rent\n") + "P11,U103,T103," +
             c.amount + ",12/1/2026,,12/02/2026,ACH,Rent\n");
        const CliRun review = cli("review");
        EXPECT_EQ(review.exitCode, 0) << review.output;
        EXPECT_NE(review.output.find("Total of Orvanta Payments: $1,250.00\n"), std::string::npos) << review.output;
        EXPECT_NE(review.output.find(std::string("Row 2: The posting refuses this row: its amount ") + c.why + " (" +
                                     c.amount + "). It is left out of the total.\n"),
                  std::string::npos)
            << review.output;
        EXPECT_EQ(review.output.find("Row 1:"), std::string::npos) << review.output;
        // The posting refuses the very rows the review marked.
        const std::string before = database();
        const CliRun post = cli("post");
        EXPECT_EQ(post.exitCode, 1) << post.output;
        // The posting names the same row 2 that the review marked, and the file's bytes stay
        // unchanged.
        EXPECT_TRUE(post.output.starts_with(std::string("[Orvanta] The payment on row 2 (Tenant ID #103) ") +
                                            c.postingSays))
            << post.output;
        EXPECT_EQ(database(), before);
    }
}

TEST_F(PostCliTest, WhateverStopsThePostingWhileItWritesStopsTheDryRunTooAndNothingIsWritten) {
    const std::string WalStop =
        "[Orvanta] The Hestora database hxdatafl.mdb keeps its changes in a write-ahead log (journal mode WAL). In "
        "this mode the ledgers and the posting journal cannot be committed together, so a posting cut off at the "
        "wrong moment could be posted a second time. Nothing was posted to the Hestora Ledgers.\n\nPlease have the "
        "database set back to its rollback journal (journal mode DELETE), for example with the program that changed "
        "it, and try again.\n";
    // Each case restores the host file from these bytes before making its edit, so the edits of
    // earlier cases never add up.
    const std::string pristine = database();
    struct Case {
        const char* name;
        const char* edit;
        std::string message;
    } cases[] = {
        {"a missing table", "DROP TABLE SplitPrintedChecks",
         "[Orvanta] 3265 - no such table: SplitPrintedChecks\n\nNothing was posted to the Hestora Ledgers.\n"},
        {"a balance stored as text", "UPDATE Units SET UCurrBal = '1,250.00' WHERE UTenantID = 103",
         "[Orvanta] 13 - Type mismatch: the balance UCurrBal of Units UTenantID=103 holds '1,250.00', which is not a "
         "plain number.\n\nNothing was posted to the Hestora Ledgers.\n"},
        {"a host file in write-ahead-log mode", "PRAGMA journal_mode = WAL", WalStop},
        // Both stops at once: the posting refuses the journal mode before it plans, and so does the dry run.
        {"a write-ahead log and a tenant no unit has", "PRAGMA journal_mode = WAL; DELETE FROM Units", WalStop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::ofstream(folder / "hxdatafl.mdb", std::ios::binary) << pristine;
            SQLite::Database db((folder / "hxdatafl.mdb").string(), SQLite::OPEN_READWRITE);
            db.exec(c.edit);
        }
        // Counts transactions and deposits and sums the unit balances. An unchanged string shows
        // that nothing was posted. total() gives 0.0 when there are no units, so the case that
        // empties Units still produces a string.
        auto counts = [&] {
            SQLite::Database db((folder / "hxdatafl.mdb").string(), SQLite::OPEN_READONLY);
            return db.execAndGet("SELECT (SELECT count(*) FROM Transactions) || ' ' || (SELECT total(UCurrBal) FROM "
                                 "Units) || ' ' || (SELECT count(*) FROM CheckDepPrinted)")
                .getString();
        };
        const std::string before = counts();
        // The dry run and the posting must stop with the same message and exit code 1.
        for (const char* command : {"post --dry-run", "post"}) {
            const CliRun run = cli(command);
            EXPECT_EQ(run.exitCode, 1) << command << ": " << run.output;
            EXPECT_EQ(run.output, c.message) << command;
            EXPECT_EQ(counts(), before) << command;
            // A stopped posting leaves the payment file in place for another try.
            EXPECT_TRUE(fileExists(folder / "HX_Pelwin_PaymentFile.txt"));
        }
        SQLite::Database db((folder / "hxdatafl.mdb").string(), SQLite::OPEN_READONLY);
        EXPECT_EQ(db.execAndGet("PRAGMA journal_mode").getString(),
                  std::string(c.edit).starts_with("PRAGMA") ? "wal" : "delete");
    }
}

// Posting the same bytes a second time writes nothing to the host file, whether as a dry run or
// for real. Only the real posting takes the payment file away, and the dry run says that this is
// what would happen.
TEST_F(PostCliTest, ForAFileAlreadyPostedTheDryRunSaysWhatThePostingDoesAndWritesNothing) {
    const std::filesystem::path pending = folder / "HX_Pelwin_PaymentFile.txt";
    const std::string file = readFileBytes(pending);
    ASSERT_EQ(cli("post").exitCode, 0);
    std::ofstream(pending, std::ios::binary) << file;  // the same file presented again
    const std::string before = database();

    const CliRun dry = cli("post --dry-run");
    EXPECT_EQ(dry.exitCode, 0) << dry.output;
    EXPECT_EQ(database(), before);
    EXPECT_TRUE(fileExists(pending));
    const CliRun post = cli("post");
    EXPECT_EQ(post.exitCode, 0) << post.output;
    EXPECT_EQ(database(), before);
    EXPECT_FALSE(fileExists(pending));

    // The date and time of the first posting are matched by pattern only, since they come from
    // when this test ran.
    const std::regex alreadyPosted(
        R"(\[Hestora Orvanta\] These payments were already posted on [0-9/]+ [0-9:]+ [AP]M: the payment file )"
        R"(is the same, byte for byte, as the one posted then\. They were not posted again\. )");
    EXPECT_TRUE(std::regex_search(dry.output, alreadyPosted)) << dry.output;
    EXPECT_TRUE(dry.output.ends_with("Dry run: the posting would archive the payment file; nothing was written.\n"))
        << dry.output;
    EXPECT_TRUE(std::regex_search(post.output, alreadyPosted)) << post.output;
    EXPECT_TRUE(post.output.ends_with("The payment file is now archived.\n")) << post.output;
}

}  // namespace
}  // namespace tp
