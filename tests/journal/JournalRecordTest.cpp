// What the journal records of a posting (the batch with its choices, every payment posted with the
// values the repeated-payment check compares, every row written with its key and every balance
// changed with the amount added), and that a posting that stops records nothing.
#include "AppError.h"
#include "Archive.h"
#include "CalendarDate.h"
#include "ChunkedWrite.h"
#include "ExpectError.h"
#include "FileDigest.h"
#include "JournalFolder.h"
#include "JournalStamp.h"
#include "LedgerPosting.h"
#include "PostingPlan.h"

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <pwd.h>
#include <algorithm>
#include <unistd.h>
#include <ctime>

namespace tp::test {
namespace {

// A host row as the journal keeps it: every field of SELECT *, named, in the dry run's form.
std::string storedRow(JournalFolder& folder, const std::string& table, std::int64_t rowid) {
    // Column names are taken from the statement itself, so the described row follows the table's
    // own column order. The journal's RowValues must match this text exactly for the comparison in
    // the first test to pass.
    SQLite::Statement query(folder.program.g->HostDatabase->connection(),
                            "SELECT * FROM " + table + " WHERE rowid = " + std::to_string(rowid));
    // A journal write that points at a missing host row returns a marker text instead of failing.
    // It then shows up as a plain mismatch in EXPECT_EQ rather than an exception.
    if (!query.executeStep()) return "(no such row)";
    FieldValues fields;
    for (int i = 0; i < query.getColumnCount(); ++i)
        fields.emplace_back(query.getColumnName(i), columnValue(query.getColumn(i)));
    return describeRow(table, fields);
}

// Two payments with fees, a numbered deposit and an own remark. The rent payment's check "001234"
// must be stored as '1234', and the late fee's ISO date must come out in the same form as the
// slashed one. The batch total is 1234.56 + 25 = 1259.56.
TEST(JournalRecordTest, APostingWithFeesAndADepositRecordsItsBatchItsPaymentsAndEveryRowItWrote) {
    JournalFolder folder;
    PostingChoices choices = depositChoices("4711", true);
    choices.remark = RemarkChoice::OwnRemark;
    choices.remarkText = " Paid online ";
    // The batch is stamped with the clock's time, not the posting day: on the day it ran.
    const std::string dayBefore = CalendarDate::today().isoText();
    ASSERT_EQ(folder.post(payment(10, 101, "1234.56", "12/01/2026", "001234") +
                              payment(20, 102, "25", "2026-12-03", "", "Late Fee"),
                          choices),
              JournaledOutcome::Posted)
        << testing::PrintToString(folder.program.messenger.lines());

    // Only the length of PostedAt is selected, 19 characters, since its value depends on the
    // clock. The day part is checked separately below.
    const std::vector<std::string> batch = folder.journalRows(
        "SELECT BatchID, length(PostedAt), PostedBy, PostedOnHost, PaymentFileSha256, "
        "PaymentCount, Total, CreateDeposit, DepositNumber, DepositID, RemarkChoice, RemarkText, ManagementFees, "
        "UndoneAt, UndoneBy, UndoneOnHost FROM Batches");
    // The buffer is zeroed and one byte less than its size is passed, so the host name stays
    // terminated even when gethostname truncates it.
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    // journalRows returns values as SQL literals, so text comes back in single quotes; hence the
    // quote wrapping in the comparison.
    const std::string day = folder.journalRows("SELECT substr(PostedAt, 1, 10) FROM Batches").at(0);
    EXPECT_TRUE(day == "'" + dayBefore + "'" || day == "'" + CalendarDate::today().isoText() + "'") << day;
    // RemarkText keeps its spaces as chosen, while the transaction below stores the remark
    // trimmed. The digest must equal the one the review computed. Undo columns stay NULL because
    // nothing was undone.
    EXPECT_EQ(batch, std::vector<std::string>{std::string("1|19|'") + ::getpwuid(::geteuid())->pw_name + "'|'" +
                                              host + "'|'" + folder.loaded->fileSha256() +
                                              "'|2|'1259.56'|1|4711|1|2|' Paid online '|1|NULL|NULL|NULL"});
    // The payment file's dated copy, named in the batch.
    const std::string copy = folder.journalRows("SELECT PaymentFileCopy FROM Batches")[0];
    // The name comes back as a quoted literal; substr drops the first and last character. Matching
    // digests show the archived copy is byte for byte the reviewed file.
    const std::filesystem::path copied = folder.program.folder / ArchiveFolderName / copy.substr(1, copy.size() - 2);
    EXPECT_EQ(fileSha256(copied), folder.loaded->fileSha256());

    // Both date forms end up as ISO text, the check number loses its leading zeros, and an absent
    // check is stored as an empty string, not NULL.
    EXPECT_EQ(folder.journalRows("SELECT * FROM Payments ORDER BY Record"),
              (std::vector<std::string>{"1|1|1|'10'|'101'|'101'|'1234.56'|'2026-12-01'|'1234'",
                                        "1|2|2|'20'|'102'|'102'|'25'|'2026-12-03'|''"}));

    // Each payment writes its transaction, then its balances. Fees follow all payments, then the
    // deposit and one split per payment. Each balance write starts from the previous one: 10 +
    // 1234.56 = 1244.56 on the unit. The fee of -98.7648, which is 0.08 of 1234.56, then takes it
    // to 1145.7952. Tenant 102 has only a tenant balance write.
    EXPECT_EQ(folder.journalRows("SELECT BatchID, Step, Record, Kind, TableName, RowID, KeyField, KeyValue, "
                                 "BalanceField, AmountAdded, BalanceBefore, BalanceAfter FROM Writes ORDER BY Step"),
              (std::vector<std::string>{
                  "1|1|1|'Payment'|'Transactions'|1|NULL|NULL|NULL|NULL|NULL|NULL",
                  "1|2|1|'PaymentBalance'|'Units'|1|'UTenantID'|101|'UCurrBal'|'1234.56'|'10'|'1244.56'",
                  "1|3|1|'PaymentBalance'|'Tenants'|1|'TenantID'|101|'TCurrBal'|'1234.56'|'5'|'1239.56'",
                  "1|4|2|'Payment'|'Transactions'|2|NULL|NULL|NULL|NULL|NULL|NULL",
                  "1|5|2|'PaymentBalance'|'Tenants'|2|'TenantID'|102|'TCurrBal'|'25'|'0'|'25'",
                  "1|6|1|'Fee'|'Transactions'|3|NULL|NULL|NULL|NULL|NULL|NULL",
                  "1|7|1|'FeeBalance'|'Units'|1|'UTenantID'|101|'UCurrBal'|'-98.7648'|'1244.56'|'1145.7952'",
                  "1|8|NULL|'Deposit'|'CheckDepPrinted'|1|NULL|NULL|NULL|NULL|NULL|NULL",
                  "1|9|1|'DepositSplit'|'SplitPrintedChecks'|1|NULL|NULL|NULL|NULL|NULL|NULL",
                  "1|10|2|'DepositSplit'|'SplitPrintedChecks'|2|NULL|NULL|NULL|NULL|NULL|NULL"}));

    // Every added row is kept whole, as it stands in the host database; balance rows keep none.
    EXPECT_EQ(folder.journalRows("SELECT RowValues FROM Writes WHERE Step = 1"),
              std::vector<std::string>{"'Transactions: TransOID=1 TransPID=10 TransUID=101 TransTID=101 "
                                       "TransPostToID=101 TransAccountID=4000 TransAmount=1234.56 "
                                       "TransDate=''2026-12-01'' TransCheckNumber=''1234'' TransRemark=''Paid "
                                       "online'' TransType=''I'' TransStatus=''B'' TransTax=''N'''"});
    // A separate read-only connection walks every write, so each row can be checked against the
    // host table it names.
    SQLite::Database journal((folder.program.folder / PostingJournal::FileName).string(), SQLite::OPEN_READONLY);
    SQLite::Statement writes(journal, "SELECT TableName, RowID, RowValues FROM Writes ORDER BY Step");
    while (writes.executeStep()) {
        const std::string table = writes.getColumn(0).getString();
        // Balance changes keep no RowValues. Every other write must equal the host row as it
        // stands now, field for field.
        if (table == "Units" || table == "Tenants") EXPECT_TRUE(writes.getColumn(2).isNull());
        else EXPECT_EQ(writes.getColumn(2).getString(), storedRow(folder, table, writes.getColumn(1).getInt64()));
    }
    // The journal marks its schema in user_version, which later openings compare against
    // SchemaVersion.
    EXPECT_EQ(journal.execAndGet("PRAGMA user_version").getInt(), PostingJournal::SchemaVersion);
}

// A ChunkedWrite of width 2 must refuse rows of 1 and 3 fields with AppError. A count of exactly
// one after flushing shows the refused rows were not queued.
TEST(JournalRecordTest, AManyRowWriteRefusesARowOfAnotherWidth) {
    SQLite::Database db(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("CREATE TABLE t (a, b)");
    // The lambda builds the INSERT for however many rows are sent at once, two placeholders per
    // row.
    ChunkedWrite write(db, 2, [](std::size_t rows) { return "INSERT INTO t VALUES " + ChunkedWrite::placeholders(rows, 2); });
    for (std::vector<FieldValue> row : {std::vector<FieldValue>{std::int64_t(1)},
                                        std::vector<FieldValue>{std::int64_t(1), std::int64_t(2), std::int64_t(3)}})
        EXPECT_THROW(write.add(row), AppError);
    std::vector<FieldValue> row = {std::int64_t(1), std::int64_t(2)};
    write.add(row);
    write.flush();
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM t").getInt(), 1);
}

// Without a deposit the batch stores CreateDeposit 0 and NULL deposit number, deposit id and
// remark text. RemarkChoice and ManagementFees are 0.
TEST(JournalRecordTest, APostingWithoutADepositRecordsNone) {
    JournalFolder folder;
    PostingChoices choices;
    choices.createDeposit = false;
    ASSERT_EQ(folder.post(payment(10, 101, "100", "12/01/2026"), choices), JournaledOutcome::Posted);
    EXPECT_EQ(folder.journalRows("SELECT CreateDeposit, DepositNumber, DepositID, RemarkChoice, RemarkText, "
                                 "ManagementFees FROM Batches"),
              std::vector<std::string>{"0|NULL|NULL|0|NULL|0"});
    // Three writes: the transaction plus the unit and tenant balances of tenant 101, as in steps 1
    // to 3 of the first test. No deposit or split rows follow.
    EXPECT_EQ(folder.journalRows("SELECT count(*) FROM Writes"), std::vector<std::string>{"3"});
}

// Each case must stop the posting with one message. The host database file stays unchanged to the
// byte, the payment file stays pending, and all three journal tables stay empty.
TEST(JournalRecordTest, APostingThatStopsRecordsNothing) {
    const std::string two = payment(10, 101, "10", "12/01/2026") + payment(20, 102, "20", "12/02/2026");
    // A pointer to member lets one helper blank or spoil any one string default while keeping the
    // rest of the posting defaults.
    auto withDefault = [](std::string AccountDefaults::*field, const std::string& value) {
        AccountDefaults defaults = postingDefaults();
        defaults.*field = value;
        return defaults;
    };
    // fees switches on management fees, which the fee-related cases need to reach the faulty
    // value.
    struct Case {
        const char* name;
        std::string records;
        AccountDefaults defaults;
        bool fees;
    } cases[] = {
        {"no rent default", two, withDefault(&AccountDefaults::RentIncomeDefault, ""), false},
        {"a late-fee default that cannot be used", two, withDefault(&AccountDefaults::LateFeeDefault, "Late;T-"),
         false},
        {"a management-fee default that cannot be used, with fees", two,
         withDefault(&AccountDefaults::MgmtFeeDefault, "Management Fees"), true},
        {"a tenant without a unit on the third of five rows",
         two + payment(10, 107, "30", "12/03/2026") + payment(30, 103, "40", "12/04/2026") +
             payment(40, 104, "50", "12/05/2026"),
         postingDefaults(), false},
        {"a date that is not a date", two + payment(30, 103, "40", "13/45/2026"), postingDefaults(), false},
        {"an amount that is not a number", two + payment(30, 103, "$40", "12/03/2026"), postingDefaults(), false},
        {"a rent row whose owner is missing, with fees", two + payment(60, 106, "40", "12/03/2026"), postingDefaults(),
         true},
        {"an owner's fee that is not a number, with fees", two + payment(50, 105, "40", "12/03/2026"),
         postingDefaults(), true},
    };
    // A new folder for each case, so no case sees another's database, journal or payment file.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JournalFolder folder;
        folder.program.g->Accounts = c.defaults;
        folder.review(c.records);
        // The whole file is compared rather than rows, so any change to the host database fails
        // the case.
        const std::string before = folder.bytes(HostDatabase::FileName);
        EXPECT_EQ(UpdateLedgersWithJournal(*folder.program.g, folder.program.messenger, *folder.loaded,
                                           depositChoices("5", c.fees)),
                  JournaledOutcome::Stopped);
        // Exactly one message, the reason for stopping; no success message follows.
        EXPECT_EQ(folder.program.messenger.shown.size(), 1u);
        EXPECT_EQ(folder.bytes(HostDatabase::FileName), before);
        EXPECT_TRUE(folder.pending());
        // Empty journal tables show that a stopped posting leaves no batch behind, even when it
        // stops after valid rows, as in the five-row case.
        for (const char* table : {"Batches", "Payments", "Writes"})
            EXPECT_EQ(folder.journalRows(std::string("SELECT count(*) FROM ") + table), std::vector<std::string>{"0"})
                << table;
    }
}

// The payment file is rewritten after review with 11 instead of 10. The posting must notice the
// file no longer matches what was reviewed, say so, and record no batch.
TEST(JournalRecordTest, APostingStoppedByAChangedPaymentFileRecordsNothing) {
    JournalFolder folder;
    folder.review(payment(10, 101, "10", "12/01/2026"));
    folder.program.writeFile(folder.program.g->Files.PaymentFileName, payment(10, 101, "11", "12/01/2026") + "\r\n");
    EXPECT_EQ(UpdateLedgersWithJournal(*folder.program.g, folder.program.messenger, *folder.loaded, depositChoices()),
              JournaledOutcome::Stopped);
    EXPECT_EQ(folder.program.messenger.lines(),
              std::vector<std::string>{"[Hestora Orvanta] " + std::string(PaymentFileChangedText)});
    EXPECT_EQ(folder.journalRows("SELECT count(*) FROM Batches"), std::vector<std::string>{"0"});
}

// Each entry cuts a fresh journal back to an earlier schema. Version 1 lacks three tables, version
// 2 lacks Returns and two RunChecks columns, and version 3 lacks only those columns. The next
// posting must bring it to version 4 and keep the batch already there.
TEST(JournalRecordTest, AnEarlierJournalIsBroughtUpToDateAndKeepsItsPostings) {
    // Each earlier schema as the program of that version left it.
    const std::pair<const char*, const char*> earlier[] = {
        {"1", "DROP TABLE RunChecks; DROP TABLE PaymentRuns; DROP TABLE Returns; PRAGMA user_version = 1;"},
        {"2", "ALTER TABLE RunChecks DROP COLUMN PayeeKey; ALTER TABLE RunChecks DROP COLUMN PrintedCheckID; "
              "DROP TABLE Returns; PRAGMA user_version = 2;"},
        {"3", "ALTER TABLE RunChecks DROP COLUMN PayeeKey; ALTER TABLE RunChecks DROP COLUMN PrintedCheckID; "
              "PRAGMA user_version = 3;"},
    };
    for (const auto& [version, sql] : earlier) {
        SCOPED_TRACE(version);
        JournalFolder folder;
        ASSERT_EQ(folder.post(payment(10, 101, "100", "12/01/2026")), JournaledOutcome::Posted);
        // The host connection is closed while journalSql changes the journal's schema on its own
        // connection. Reopening gives the next posting a new connection that finds the older
        // schema.
        folder.program.g->HostDatabase.reset();
        folder.journalSql(sql);
        folder.program.g->HostDatabase = HostDatabase::open(folder.program.g->DatabasePath);

        // Posting after the cut-back is what upgrades the journal. The added tables must start
        // empty and the added columns hold no values.
        ASSERT_EQ(folder.post(payment(20, 102, "50", "12/01/2026")), JournaledOutcome::Posted);
        EXPECT_EQ(folder.journalRows("SELECT count(*) FROM Batches"), std::vector<std::string>{"2"});
        EXPECT_EQ(folder.journalRows("SELECT count(*) FROM PaymentRuns"), std::vector<std::string>{"0"});
        EXPECT_EQ(folder.journalRows("SELECT count(*) FROM Returns"), std::vector<std::string>{"0"});
        EXPECT_EQ(folder.journalRows("SELECT count(PayeeKey) + count(PrintedCheckID) FROM RunChecks"),
                  std::vector<std::string>{"0"});
        EXPECT_EQ(folder.journalRows("PRAGMA user_version"), std::vector<std::string>{"4"});
    }
}

// A journal stamped with a schema newer than the program knows must be refused with error 3000.
// The posting writes no transaction and leaves the payment file pending.
TEST(JournalRecordTest, AJournalOfANewerSchemaIsRefusedAndNothingIsPosted) {
    JournalFolder folder;
    {
        // The block closes this connection before the review so the program opens the journal
        // itself.
        SQLite::Database journal((folder.program.folder / PostingJournal::FileName).string(),
                                 SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        journal.exec("PRAGMA user_version = 7");
    }
    folder.review(payment(10, 101, "10", "12/01/2026"));
    expectError(3000, [&] {
        UpdateLedgersWithJournal(*folder.program.g, folder.program.messenger, *folder.loaded, depositChoices());
    });
    EXPECT_EQ(folder.hostRows("SELECT count(*) FROM Transactions"), std::vector<std::string>{"0"});
    EXPECT_TRUE(folder.pending());
}

// Two postings leave four journal copies in the archive, one before and one after each posting.
// After the journal is emptied or removed, posting must fail with error 3000 and name the newest
// copy. It must not create a new journal.
TEST(JournalRecordTest, TheJournalIsCopiedWithTheDatabaseAndOneLostSinceIsReportedNotStartedAnew) {
    JournalFolder folder;
    ASSERT_EQ(folder.post(payment(10, 101, "100", "12/01/2026")), JournaledOutcome::Posted);
    ASSERT_EQ(folder.post(payment(20, 102, "50", "12/01/2026")), JournaledOutcome::Posted);
    // Each posting's backup holds the journal as it was before it, beside the database, and the
    // journal is copied again once the posting has committed: the newest copy holds every posting.
    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::directory_iterator(folder.program.folder / ArchiveFolderName))
        if (entry.path().filename().string().starts_with("tallyport-journal_")) copies.push_back(entry.path());
    // The names are sorted so the last one is taken as the newest copy. The expected message names
    // that file.
    std::sort(copies.begin(), copies.end());
    ASSERT_EQ(copies.size(), 4u);
    const std::string latest = copies.back().filename().string();
    std::string postedAt;
    {
        SQLite::Database copy(copies.back().string(), SQLite::OPEN_READONLY);
        EXPECT_EQ(copy.execAndGet("SELECT count(*) FROM Batches").getInt(), 2);
        // The latest PostedAt, in the display form, is the time the message gives as the end of
        // what the copy holds.
        postedAt = journalTimeText(copy.execAndGet("SELECT max(PostedAt) FROM Batches").getString());
    }

    const std::filesystem::path journal = folder.program.folder / PostingJournal::FileName;
    // Detaching makes the next posting open the journal from the file again, as a fresh start of
    // the program would.
    folder.program.sql("DETACH DATABASE journal");  // as the next run of the program finds it
    // Two ways of losing the journal: cut to zero bytes, and removed. Each must give its own
    // reason in the same message.
    for (const bool lost : {false, true}) {
        SCOPED_TRACE(lost ? "the journal lost" : "the journal cut to nothing");
        if (lost) std::filesystem::remove(journal);
        else writeFileAtomically(journal, "");
        folder.review(payment(30, 103, "70", "12/01/2026"));
        try {
            UpdateLedgersWithJournal(*folder.program.g, folder.program.messenger, *folder.loaded, depositChoices());
            ADD_FAILURE() << "posted with a journal started anew";
        } catch (const AppError& e) {
            EXPECT_EQ(e.number(), 3000);
            EXPECT_EQ(e.description(),
                      "The posting journal " + journal.string() + " cannot be used: " +
                          (lost ? "it is missing" : "it is empty (0 bytes)") +
                          ", while the archive folder holds a copy of it with 2 postings and payment runs, the latest "
                          "of them on " + postedAt + " (archive/" + latest +
                          ", the newest copy). It was not started anew: the postings on record would be lost, and "
                          "payments already posted could be posted again. Please copy archive/" + latest +
                          " to tallyport-journal.db in the program folder to restore it. That copy lacks whatever "
                          "was posted or paid after " + postedAt +
                          ": look for it in the Hestora ledgers before posting a payment file of those days again. " +
                          StartAnewText);
        }
        // Still two transactions and the file still pending: nothing was posted while the journal
        // was unusable.
        EXPECT_EQ(folder.hostRows("SELECT count(*) FROM Transactions"), std::vector<std::string>{"2"});
        EXPECT_TRUE(folder.pending());
        // The journal is left as found: an empty file stays empty, a missing one stays missing.
        EXPECT_EQ(std::filesystem::exists(journal), !lost);
        if (!lost) {
            EXPECT_EQ(folder.bytes(PostingJournal::FileName), "");
        }
    }

    // Restored from its copy, the journal is used again.
    std::filesystem::copy_file(copies.back(), journal, std::filesystem::copy_options::overwrite_existing);
    // With the newest copy back in place the same reviewed file posts, and the journal holds three
    // batches.
    EXPECT_EQ(UpdateLedgersWithJournal(*folder.program.g, folder.program.messenger, *folder.loaded, depositChoices()),
              JournaledOutcome::Posted);
    EXPECT_EQ(folder.journalRows("SELECT count(*) FROM Batches"), std::vector<std::string>{"3"});
}

}  // namespace
}  // namespace tp::test
