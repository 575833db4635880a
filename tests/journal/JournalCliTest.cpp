// tallyport-cli history, undo-posting and post with the journal, run as a user runs them on the demo
// portfolio: the history line by line, the undo's question answered by --no and --yes (exit 1 and
// 0), a refused undo (exit 1), and a post whose payments look already posted, asked about.
#include "CliTestFixture.h"
#include "ExchangeFiles.h"
#include "JournalStamp.h"

#include <SQLiteCpp/Database.h>

#include <fstream>

namespace tp {
namespace {

const std::string Payments =
    "P10,U101,T101,1250.00,12/01/2026,0001001,12/02/2026,ACH,Rent\n"
    "P11,U103,T103,1400,12/1/2026,,12/02/2026,ACH,Rent\n";

class JournalCliTest : public CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        demoLoggedInAt("http://127.0.0.1:1/integration/upload.php");
    }
    // The journal's value of `sql` for the latest posting.
    std::string latest(const std::string& column) {
        SQLite::Database journal((folder / "tallyport-journal.db").string(), SQLite::OPEN_READONLY);
        return journal.execAndGet("SELECT " + column + " FROM Batches ORDER BY BatchID DESC LIMIT 1").getString();
    }
    bool pending() const { return fileExists(folder / "HX_Pelwin_PaymentFile.txt"); }
};

TEST_F(JournalCliTest, HistoryListsThePostingsAndUndoPostingUndoesTheLatestOnceConfirmed) {
    CliRun none = cli("history");
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_EQ(none.output, "No postings are on record.\n");

    pend(Payments);
    ASSERT_EQ(cli("post --deposit 4711").exitCode, 0);
    const std::string posted = journalTimeText(latest("PostedAt")), copy = latest("PaymentFileCopy"),
                      user = latest("PostedBy");
    auto line = [&](const std::string& undone) {
        return posted + "  " + user + "  " + copy + "  2         $2,650.00  4711       " + undone;
    };
    CliRun history = cli("history");
    EXPECT_EQ(history.exitCode, 0);
    const std::string heading = "Posted" + std::string(posted.size() - 4, ' ') + "By" + std::string(user.size(), ' ') +
                                "Payment file" + std::string(copy.size() - 10, ' ') +
                                "Payments  Total      Deposit #  Undone\n";
    EXPECT_EQ(history.output, heading + line("no") + "\n");

    const std::string question = "[Orvanta Posting History] Undo the posting of " + posted + ", " + copy +
                                 ", 2 payments, $2,650.00, deposit 4711?\n\nIts ledger transactions, management fees, "
                                 "deposit and splits are removed, the balances it changed are set back, and its "
                                 "payment file becomes pending again, so that it can be corrected and posted anew.";
    CliRun no = cli("--no undo-posting");
    EXPECT_EQ(no.exitCode, 1);
    EXPECT_EQ(no.output, question + " No\nNothing was undone.\n");
    EXPECT_FALSE(pending());

    CliRun yes = cli("--yes undo-posting");
    EXPECT_EQ(yes.exitCode, 0) << yes.output;
    EXPECT_EQ(yes.output, question + " Yes\n[Hestora Orvanta] The posting of " + posted +
                              " is undone. Its payments are pending again: use 'Download and Post Rent Payments' to "
                              "review, correct and post them.\n"
                              "Hint: see them with tallyport-cli review, then post them with tallyport-cli post.\n");
    EXPECT_EQ(readFileBytes(folder / "HX_Pelwin_PaymentFile.txt"), Payments + "\r\n");
    EXPECT_EQ(cli("history").output, heading + line("yes, " + journalTimeText(latest("UndoneAt"))) + "\n");
    CliRun nothing = cli("--yes undo-posting");
    EXPECT_EQ(nothing.exitCode, 1);
    EXPECT_EQ(nothing.output, "[Orvanta Posting History] There is no posting to undo.\n");

    // Posted anew, and a payment file pending meanwhile: the undo is refused.
    ASSERT_EQ(cli("post").exitCode, 0);
    pend("P20,U105,T105,950,12/03/2026,77,12/04/2026,ACH,Rent\n");
    CliRun refused = cli("--yes undo-posting");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.output.starts_with("[Orvanta Posting History] A payment file is waiting to be posted."))
        << refused.output;
}

TEST_F(JournalCliTest, PostAsksAboutPaymentsThatLookAlreadyPostedAndAFileAlreadyPostedIsOnlyArchived) {
    pend(Payments);
    ASSERT_EQ(cli("post").exitCode, 0);
    const std::string day = journalDayText(latest("PostedAt"));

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
    CliRun no = cli("--no post");
    EXPECT_EQ(no.exitCode, 1);
    EXPECT_EQ(no.output, question + " No\n");
    EXPECT_TRUE(pending());
    CliRun yes = cli("--yes post");
    EXPECT_EQ(yes.exitCode, 0);
    EXPECT_EQ(yes.output, question + " Yes\n[Hestora Orvanta] Your Hestora Ledgers are now updated.\n");

    // The same file pending again, as after a stop between the commit and the archiving.
    const std::string at = journalTimeText(latest("PostedAt"));
    std::filesystem::rename(folder / "HX_Pelwin_PaymentFile_LastDownload.txt", folder / "HX_Pelwin_PaymentFile.txt");
    CliRun again = cli("post");
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.output, "[Hestora Orvanta] These payments were already posted on " + at +
                                ": the payment file is the same, byte for byte, as the one posted then. They were not "
                                "posted again. The payment file is now archived.\n");
    EXPECT_FALSE(pending());
}

}  // namespace
}  // namespace tp
