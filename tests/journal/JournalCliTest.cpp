// tallyport-cli history, undo-posting and post with the journal, run as a user runs them on the demo
// portfolio: the history line by line, the undo's question answered by --no and --yes (exit 1 and
// 0), a refused undo (exit 1), a post whose payments look already posted, asked about, and one the
// journal has on record but the ledger does not hold, asked about (default No); a lost journal that
// stops every command working with it, with what to restore, until a new one is started on purpose.
#include "CliTestFixture.h"
#include "ExchangeFiles.h"
#include "JournalStamp.h"

#include <SQLiteCpp/Database.h>

#include <fstream>
#include <sstream>

namespace tp {
namespace {

// Two payments totalling 1250.00 + 1400 = 2650.00, shown as "2" and "$2,650.00" in the history and
// the undo question. The check numbers are 0001001 and empty, and the dates appear both with and
// without a leading zero.
const std::string Payments =
    "P10,U101,T101,1250.00,12/01/2026,0001001,12/02/2026,ACH,Rent\n"
    "P11,U103,T103,1400,12/1/2026,,12/02/2026,ACH,Rent\n";

// Every test starts from the demo portfolio, logged in at a URL on port 1 of the loopback address.
class JournalCliTest : public CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        demoLoggedInAt("http://127.0.0.1:1/integration/upload.php");
    }
    // The journal's value of `sql` for the latest posting.
    std::string latest(const std::string& column) {
        // Opens the journal read-only and takes the batch with the highest BatchID. The column
        // name is spliced into the SQL as it is.
        SQLite::Database journal((folder / "tallyport-journal.db").string(), SQLite::OPEN_READONLY);
        return journal.execAndGet("SELECT " + column + " FROM Batches ORDER BY BatchID DESC LIMIT 1").getString();
    }
    // A payment file counts as pending while it exists under its pending name in the program
    // folder.
    bool pending() const { return fileExists(folder / "HX_Pelwin_PaymentFile.txt"); }
};

TEST_F(JournalCliTest, HistoryListsThePostingsAndUndoPostingUndoesTheLatestOnceConfirmed) {
    // With nothing posted, history prints one line and exits 0.
    CliRun none = cli("history");
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_EQ(none.output, "No postings are on record.\n");

    pend(Payments);
    // The deposit number 4711 shows up later in the history row and the undo question.
    ASSERT_EQ(cli("post --deposit 4711").exitCode, 0);
    // Time, user and copy name vary from run to run, so they are read back from the journal rather
    // than written into the test.
    const std::string posted = journalTimeText(latest("PostedAt")), copy = latest("PaymentFileCopy"),
                      user = latest("PostedBy");
    auto line = [&](const std::string& undone) {
        return posted + "  " + user + "  " + copy + "  2         $2,650.00  4711       " + undone;
    };
    CliRun history = cli("history");
    EXPECT_EQ(history.exitCode, 0);
    // Each heading word is padded to its column's width plus two spaces. For example, a
    // 19-character time makes "Posted" plus 15 spaces, 21 characters, the same as the time and its
    // two separating spaces.
    const std::string heading = "Posted" + std::string(posted.size() - 4, ' ') + "By" + std::string(user.size(), ' ') +
                                "Payment file" + std::string(copy.size() - 10, ' ') +
                                "Payments  Total      Deposit #  Undone\n";
    EXPECT_EQ(history.output, heading + line("no") + "\n");

    const std::string question = "[Orvanta Posting History] Undo the posting of " + posted + ", " + copy +
                                 ", 2 payments, $2,650.00, deposit 4711?\n\nIts ledger transactions, management fees, "
                                 "deposit and splits are removed, the balances it changed are set back, and its "
                                 "payment file becomes pending again, so that it can be corrected and posted anew.";
    // Answering No exits 1, echoes " No" after the question, and leaves no payment file pending.
    CliRun no = cli("--no undo-posting");
    EXPECT_EQ(no.exitCode, 1);
    EXPECT_EQ(no.output, question + " No\nNothing was undone.\n");
    EXPECT_FALSE(pending());

    // Answering Yes exits 0 and makes the posted file pending again: the same bytes followed by
    // "\r\n".
    CliRun yes = cli("--yes undo-posting");
    EXPECT_EQ(yes.exitCode, 0) << yes.output;
    EXPECT_EQ(yes.output, question + " Yes\n[Hestora Orvanta] The posting of " + posted +
                              " is undone. Its payments are pending again: use 'Download and Post Rent Payments' to "
                              "review, correct and post them.\n"
                              "Hint: see them with tallyport-cli review, then post them with tallyport-cli post.\n");
    EXPECT_EQ(readFileBytes(folder / "HX_Pelwin_PaymentFile.txt"), Payments + "\r\n");
    // The history row now says "yes, " followed by the journal's UndoneAt time.
    EXPECT_EQ(cli("history").output, heading + line("yes, " + journalTimeText(latest("UndoneAt"))) + "\n");
    // The only posting is already undone, so a second undo finds nothing and exits 1.
    CliRun nothing = cli("--yes undo-posting");
    EXPECT_EQ(nothing.exitCode, 1);
    EXPECT_EQ(nothing.output, "[Orvanta Posting History] There is no posting to undo.\n");

    // Posted anew, and a payment file pending meanwhile: the undo is refused.
    ASSERT_EQ(cli("post").exitCode, 0);
    // A new file is made pending after the second posting, and the undo is refused with exit 1
    // while it waits.
    pend("P20,U105,T105,950,12/03/2026,77,12/04/2026,ACH,Rent\n");
    CliRun refused = cli("--yes undo-posting");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.output.starts_with("[Orvanta Posting History] A payment file is waiting to be posted."))
        << refused.output;
}

// Re-presenting posted payments raises a question. A file identical to one already posted is only
// archived, with no question.
TEST_F(JournalCliTest, PostAsksAboutPaymentsThatLookAlreadyPostedAndAFileAlreadyPostedIsOnlyArchived) {
    pend(Payments);
    ASSERT_EQ(cli("post").exitCode, 0);
    const std::string day = journalDayText(latest("PostedAt"));

    // The same two payments plus a new third one: review flags rows 1 and 2 only, all with the
    // first posting's day.
    pend(Payments + "P20,U105,T105,950,12/03/2026,77,12/04/2026,ACH,Rent\n");
    CliRun review = cli("review");
    EXPECT_NE(review.output.find("Row 1: Looks like a payment already posted on " + day +
                                 ".\nRow 2: Looks like a "
                                 "payment already posted on " +
                                 day + ".\n2 of these payments look like payments already posted on " + day + ".\n"),
              std::string::npos)
        << review.output;
    const std::string question =
        "[Orvanta Transaction Posting] 2 of these payments look like payments already posted "
        "on " +
        day + ". Post them anyway?";
    // Answering No exits 1 and leaves the file pending.
    CliRun no = cli("--no post");
    EXPECT_EQ(no.exitCode, 1);
    EXPECT_EQ(no.output, question + " No\n");
    EXPECT_TRUE(pending());
    CliRun yes = cli("--yes post");
    EXPECT_EQ(yes.exitCode, 0);
    EXPECT_EQ(yes.output, question + " Yes\n[Hestora Orvanta] Your Hestora Ledgers are now updated.\n");

    // The same file pending again, as after a stop between the commit and the archiving.
    const std::string at = journalTimeText(latest("PostedAt"));
    // Moving the archived copy back under the pending name gives a byte-identical file. Post then
    // exits 0, names the earlier time, and archives the file without posting it again.
    std::filesystem::rename(folder / "HX_Pelwin_PaymentFile_LastDownload.txt", folder / "HX_Pelwin_PaymentFile.txt");
    CliRun again = cli("post");
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.output, "[Hestora Orvanta] These payments were already posted on " + at +
                                ": the payment file is the same, byte for byte, as the one posted then. They were not "
                                "posted again. The payment file is now archived.\n");
    EXPECT_FALSE(pending());
}

TEST_F(JournalCliTest, APostingTheLedgerDoesNotHoldIsAskedAboutNotCalledAlreadyPosted) {
    // Two ways the journal can name a posting the ledger lacks: the host file restored from a copy
    // taken before the posting, and the journal copied in from another folder.
    for (const bool fromElsewhere : {false, true}) {
        SCOPED_TRACE(fromElsewhere ? "a journal from another folder" : "a restored host file");
        // Each iteration rebuilds the folder from the demo, so the two cases do not share a
        // journal or ledger.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        demoLoggedInAt("http://127.0.0.1:1/integration/upload.php");
        // A snapshot of the host database taken before the posting, written back later in the
        // "restored host file" case.
        const std::string before = readFileBytes(folder / "hxdatafl.mdb");
        pend(Payments);
        ASSERT_EQ(cli("post").exitCode, 0);
        const std::string at = journalTimeText(latest("PostedAt"));
        // In the "from elsewhere" case, a fresh demo folder receives the old journal's bytes. In
        // the other case, the ledger is rolled back to the snapshot.
        if (fromElsewhere) {
            const std::string journal = readFileBytes(folder / "tallyport-journal.db");
            std::filesystem::remove_all(folder);
            std::filesystem::create_directories(folder);
            demoLoggedInAt("http://127.0.0.1:1/integration/upload.php");
            std::ofstream(folder / "tallyport-journal.db", std::ios::binary) << journal;
        } else {
            std::ofstream(folder / "hxdatafl.mdb", std::ios::binary | std::ios::trunc) << before;
        }
        pend(Payments);
        const std::string question = "[Orvanta Transaction Posting] The journal says these payments were posted on " +
                                     at +
                                     ", but the ledger does not hold them (was the database restored from a "
                                     "backup?). Post them now?";
        // The question defaults to No here rather than calling the payments already posted.
        // Answering No exits 1 and keeps the file pending.
        const CliRun asked = cli("--no post");
        EXPECT_EQ(asked.exitCode, 1);
        EXPECT_EQ(asked.output, question + " No\n");
        EXPECT_TRUE(pending());
        const CliRun yes = cli("--yes post");
        EXPECT_EQ(yes.exitCode, 0) << yes.output;
        EXPECT_EQ(yes.output, question + " Yes\n[Hestora Orvanta] Your Hestora Ledgers are now updated.\n");
        SQLite::Database db((folder / "hxdatafl.mdb").string(), SQLite::OPEN_READONLY);
        // Two transactions means the two payments were posted exactly once into a ledger that
        // lacked them.
        EXPECT_EQ(db.execAndGet("SELECT count(*) FROM Transactions").getInt(), 2);
    }
}

TEST_F(JournalCliTest, ALostJournalStopsWithWhatToRestoreUntilANewOneIsStartedOnPurpose) {
    // Three kinds of loss are tested. The copies flag decides whether the archive still holds the
    // journal's backups, which changes the stop message.
    enum class Loss { Missing, ZeroBytes, Unreadable };
    struct Case {
        Loss loss;
        bool copies;  // the archive folder keeps the journal's copies
    };
    const Case cases[] = {{Loss::ZeroBytes, true},   {Loss::Missing, true},    {Loss::ZeroBytes, false},
                          {Loss::Missing, false},    {Loss::Unreadable, false}};
    const std::filesystem::path journal = folder / "tallyport-journal.db";
    for (const Case& c : cases) {
        // The loss is printed as its enum number.
        SCOPED_TRACE(std::to_string(static_cast<int>(c.loss)) + (c.copies ? " with copies" : " without copies"));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        demoLoggedInAt("http://127.0.0.1:1/integration/upload.php");
        pend(Payments);
        ASSERT_EQ(cli("post").exitCode, 0);
        const std::string postedAt = journalTimeText(latest("PostedAt"));
        // The newest copy of the journal, as the backups were made.
        std::string newest;
        // The last line of backup-order.txt that starts with "tallyport-journal_" is the newest
        // copy; the stop message names it.
        std::istringstream order(readFileBytes(folder / "archive" / "backup-order.txt"));
        for (std::string line; std::getline(order, line);)
            if (line.starts_with("tallyport-journal_")) newest = line;
        ASSERT_FALSE(newest.empty());
        // Deleting every journal backup sends the stop message into its no-copy branch.
        if (!c.copies)
            for (const auto& entry : std::filesystem::directory_iterator(folder / "archive"))
                if (entry.path().filename().string().starts_with("tallyport-journal_"))
                    std::filesystem::remove(entry.path());
        // The date of the deposit this posting wrote, which the no-copy message quotes. The inner
        // block closes the database before the CLI runs.
        std::string deposit;
        {
            SQLite::Database db((folder / "hxdatafl.mdb").string(), SQLite::OPEN_READONLY);
            deposit = db.execAndGet("SELECT CkDate FROM CheckDepPrinted WHERE CkRemark = 'Orvanta DEPOSIT'").getString();
        }
        // Missing removes the file. ZeroBytes truncates it to nothing. Unreadable replaces it with
        // text that is not a database.
        if (c.loss == Loss::Missing) std::filesystem::remove(journal);
        else std::ofstream(journal, std::ios::binary | std::ios::trunc) << (c.loss == Loss::Unreadable ? "not a database, "
                                                                                                       "not any more"
                                                                                                     : "");
        // The file posted before is presented again.
        pend(Payments);

        const std::string state = c.loss == Loss::Missing     ? "it is missing"
                                  : c.loss == Loss::ZeroBytes ? "it is empty (0 bytes)"
                                                              : "it cannot be read (file is not a database)";
        // With copies, the message tells the user to restore the newest archived copy and warns
        // about whatever came after it. Without copies, it quotes the ledger's deposit count and
        // latest date. Both branches end with the same question.
        const std::string stop =
            "[Orvanta Posting Journal] The posting journal " + journal.string() + " cannot be used: " + state +
            (c.copies ? ", while the archive folder holds a copy of it with 1 posting or payment run, the latest of "
                        "it on " + postedAt + " (archive/" + newest +
                            ", the newest copy). It was not started anew: the postings on record would be lost, and "
                            "payments already posted could be posted again. Please copy archive/" + newest +
                            " to tallyport-journal.db in the program folder to restore it. That copy lacks whatever "
                            "was posted or paid after " + postedAt +
                            ": look for it in the Hestora ledgers before posting a payment file of those days again."
                      : ", and the archive folder holds no copy of it, while the Hestora ledgers hold 1 Orvanta "
                        "deposit that postings of this program wrote, the latest dated " + deposit +
                            ". It was not started anew: payments already posted could be posted again. Please "
                            "restore tallyport-journal.db to the program folder from a backup of the folder.") +
            "\n\nStart a new posting journal now? Payments posted before it cannot then be caught when they are "
            "presented again: a payment file posted before would be posted twice.";
        // Post, history and checks all stop with the same message and exit 1 when the answer is
        // No.
        for (const char* command : {"--no post", "--no history", "--no checks"}) {
            SCOPED_TRACE(command);
            const CliRun stopped = cli(command);
            EXPECT_EQ(stopped.exitCode, 1);
            EXPECT_EQ(stopped.output, stop + " No\n");
        }
        // Without --yes or --no, the prompt shows "[y/N]", nothing is posted, and the command
        // exits 1. A missing journal is not created.
        const CliRun unanswered = cli("post");
        EXPECT_EQ(unanswered.exitCode, 1);
        EXPECT_TRUE(unanswered.output.starts_with(stop + " [y/N] \n")) << unanswered.output;
        EXPECT_TRUE(pending());
        EXPECT_EQ(fileExists(journal), c.loss != Loss::Missing);

        // Started anew on purpose: the warning, and the file posted again, as asked.
        const CliRun anew = cli("--yes post");
        EXPECT_EQ(anew.exitCode, 0) << anew.output;
        EXPECT_EQ(anew.output, stop + " Yes\n[Orvanta Posting Journal] A new posting journal was started. Payments "
                                      "posted before it cannot be caught when they are presented again: before "
                                      "posting a payment file that may have been posted before, look for its "
                                      "payments in the Hestora ledgers.\n[Hestora Orvanta] Your Hestora Ledgers are "
                                      "now updated.\n");
        SQLite::Database db((folder / "hxdatafl.mdb").string(), SQLite::OPEN_READONLY);
        EXPECT_EQ(db.execAndGet("SELECT count(*) FROM Transactions").getInt(), 4);
        // A journal that could not be read is kept in the archive folder.
        std::size_t kept = 0;
        // Only an unreadable journal is moved into the archive as
        // "tallyport-journal-unreadable_*", with its bytes unchanged. A missing or empty one
        // leaves nothing there.
        for (const auto& entry : std::filesystem::directory_iterator(folder / "archive"))
            if (entry.path().filename().string().starts_with("tallyport-journal-unreadable_")) {
                ++kept;
                EXPECT_EQ(readFileBytes(entry.path()), "not a database, not any more");
            }
        EXPECT_EQ(kept, c.loss == Loss::Unreadable ? 1u : 0u);
        // The new journal is the journal from now on: nothing is asked again.
        const CliRun history = cli("history");
        EXPECT_EQ(history.exitCode, 0) << history.output;
        EXPECT_EQ(history.output.find("Orvanta Posting Journal"), std::string::npos) << history.output;
    }
}

}  // namespace
}  // namespace tp
