// The journal on the screens, driven through their real widgets on the offscreen platform: the
// main menu's "Posting History" opening frmPostingHistory with the postings on record, its Undo
// asking first with No as the default (No changes nothing, Yes undoes the latest posting and lists it
// as undone before saying so, the Undone column in the command line's words), and the payment runs
// on record, which cannot be undone; the payments of the posting selected, with "Record Returned
// Payment..." asking for the return's date and reason and posting the return, listed with the
// payment it reverses and undone from the window; and the
// review screen marking a payment that looks already posted (colour, tool tip, the line under the
// grid, the printout's note), asking before it posts, and posting without asking once that row is
// deleted.
#include "FrmDownload.h"
#include "FrmPostingHistory.h"
#include "FrmOrvantaMain.h"
#include "JournalFolder.h"
#include "JournalStamp.h"
#include "ModalDialog.h"
#include "PdfText.h"
#include "PostingUndo.h"
#include "RepeatedPayments.h"
#include "ScreenWidgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace tp;
using tp::test::childOf;
using tp::test::click;
using tp::test::ExpectModalDialog;
using tp::test::JournalFolder;
using tp::test::payment;
using tp::test::pdfText;

// init builds a fresh folder before each slot and cleanup drops it after. The raw pointers are
// only valid between the two.
class JournalScreenTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<JournalFolder> folder;
    // Non-owning pointers into folder, reset along with it in cleanup.
    Globals* g = nullptr;
    test::ScriptedMessenger* messenger = nullptr;

    // Returns the batch's PostedAt value without the quotes that journalRows adds.
    std::string postedDay(int batch) {
        const std::string at =
            folder->journalRows("SELECT PostedAt FROM Batches WHERE BatchID = " + std::to_string(batch))[0];
        return at.substr(1, at.size() - 2);
    }

private slots:
    // Qt Test calls init before every test slot, so each test starts with its own database and an
    // empty journal.
    void init() {
        folder = std::make_unique<JournalFolder>();
        g = folder->program.g.get();
        messenger = &folder->program.messenger;
    }
    void cleanup() { folder.reset(); }

    // Batch 2 holds two payments, 50 + 25.5 = 75.50, with deposit 4711. Batch 1 holds one payment
    // and no deposit, shown as "0". The latest is listed first and is the one Undo takes back.
    void theHistoryWindowListsThePostingsAndUndoesTheLatestAfterAsking() {
        QCOMPARE(folder->post(payment(10, 101, "100", "12/01/2026")), JournaledOutcome::Posted);
        QCOMPARE(folder->post(payment(20, 102, "50", "12/01/2026") + payment(30, 103, "25.5", "12/01/2026"),
                              tp::test::depositChoices("4711")),
                 JournaledOutcome::Posted);
        messenger->shown.clear();
        FrmOrvantaMain menu(*g, *messenger, *folder->program.store, defaultUploaderFactory());
        menu.show();

        bool acted = false;
        ExpectModalDialog history([&](QWidget& dialog) {
            acted = true;
            QCOMPARE(dialog.objectName(), QString("frmPostingHistory"));
            auto* grid = childOf<QTableWidget>(dialog, "gridPostingHistory");
            QCOMPARE(grid->rowCount(), 2);
            auto row = [&](int r) {
                QStringList cells;
                for (int c = 0; c < grid->columnCount(); ++c) cells << grid->item(r, c)->text();
                return cells;
            };
            const std::string copy2 = folder->journalRows("SELECT PaymentFileCopy FROM Batches WHERE BatchID = 2")[0];
            // mid(2) skips the time and the next column, so the file copy name is compared as
            // stored in the journal. Row 1 skips one more column.
            QCOMPARE(row(0).mid(2), (QStringList{QString::fromStdString(copy2.substr(1, copy2.size() - 2)), "2",
                                                 "$75.50", "4711", "no"}));
            QCOMPARE(row(0)[0], QString::fromStdString(journalTimeText(postedDay(2))));
            QCOMPARE(row(1).mid(3), (QStringList{"1", "$100.00", "0", "no"}));
            QCOMPARE(grid->currentRow(), 0);
            QVERIFY(childOf<QPushButton>(dialog, "cmdUndo")->isEnabled());

            // Answering No must show exactly one question, with No as its default, and leave the
            // Undone cell at "no".
            messenger->answerNext(Answer::No);
            click(dialog, "cmdUndo");
            QCOMPARE(messenger->shown.size(), std::size_t(1));
            QCOMPARE(messenger->shown[0].title, std::string(PostingHistoryTitle));
            QVERIFY(messenger->shown[0].text.starts_with("Undo the posting of " + journalTimeText(postedDay(2))));
            QCOMPARE(messenger->shown[0].defaultAnswer, Answer::No);
            QCOMPARE(row(0)[6], QString("no"));

            QString undoneWhenTold;
            // The hook reads the Undone cell at the moment the message is shown. This proves the
            // grid changed before the user was told.
            messenger->whenShown = [&](const test::Shown&) { undoneWhenTold = row(0)[6]; };
            messenger->answerNext(Answer::Yes);
            click(dialog, "cmdUndo");
            messenger->whenShown = nullptr;
            QCOMPARE(messenger->lines().back(), "[Hestora Orvanta] The posting of " + journalTimeText(postedDay(2)) +
                                                    " is undone. Its payments are pending again: use 'Download and "
                                                    "Post Rent Payments' to review, correct and post them.");
            // The grid said so before the message did, in the command line's words.
            QCOMPARE(undoneWhenTold, row(0)[6]);
            const std::string undoneAt = folder->journalRows("SELECT UndoneAt FROM Batches WHERE BatchID = 2")[0];
            // The Undone cell reads "yes, " plus UndoneAt in the display form.
            QCOMPARE(row(0)[6],
                     QString::fromStdString("yes, " + journalTimeText(undoneAt.substr(1, undoneAt.size() - 2))));
            // The Undone column is as wide as its text, no wider.
            QCOMPARE(grid->columnWidth(6), std::max(static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(6),
                                                    grid->horizontalHeader()->sectionSizeHint(6)));
            // Selection moves to batch 1, the latest posting not yet undone.
            QCOMPARE(grid->currentRow(), 1);  // the latest posting not undone
            QVERIFY(folder->pending());
            click(dialog, "cmdExit");
        });
        click(menu, "cmdPostingHistory");
        QVERIFY(acted);
        // Only batch 1's transaction is left in the host database.
        QCOMPARE(folder->hostRows("SELECT count(*) FROM Transactions"), std::vector<std::string>{"1"});
    }

    // One payment is returned from the window and then undone. The unit balance of tenant 101 must
    // go back to its value before posting after the return, and to its value after posting once
    // the return is undone.
    void theHistoryWindowRecordsAReturnedPaymentWithItsDateAndReason() {
        const std::string sql = "SELECT UCurrBal FROM Units WHERE UTenantID = 101";
        const std::vector<std::string> before = folder->hostRows(sql);
        QCOMPARE(folder->post(payment(10, 101, "100", "12/01/2026", "77") + payment(20, 102, "50", "12/02/2026"),
                 tp::test::depositChoices("10")),
                 JournaledOutcome::Posted);
        const std::vector<std::string> after = folder->hostRows(sql);
        QVERIFY(after != before);
        messenger->shown.clear();
        FrmPostingHistory history(*g, *messenger);
        history.Form_Load();
        history.show();
        auto* payments = childOf<QTableWidget>(history, "gridPostedPayments");
        auto row = [&](int r) {
            QStringList cells;
            for (int c = 0; c < payments->columnCount(); ++c) cells << payments->item(r, c)->text();
            return cells;
        };
        QCOMPARE(payments->rowCount(), 2);
        // The payment is named by batch and record, 1-1, and its check 77 is listed. Not returned
        // shows as "no".
        QCOMPARE(row(0), (QStringList{"1-1", "12/1/2026", "101", "101", "$100.00", "77", "no"}));
        auto* record = childOf<QPushButton>(history, "cmdRecordReturn");
        // Record Returned Payment stays disabled until a payment row is selected.
        QVERIFY(!record->isEnabled());
        payments->selectRow(0);
        QVERIFY(record->isEnabled());

        bool asked = false;
        {
            // The dialog handler is scoped to this one click.
            ExpectModalDialog dialog([&](QWidget& dlg) {
                asked = true;
                QCOMPARE(dlg.objectName(), QString("dlgReturnedPayment"));
                childOf<QDateEdit>(dlg, "dtpReturnDate")->setDate(QDate(2026, 12, 9));
                auto* reason = childOf<QComboBox>(dlg, "cboReason");
                reason->setCurrentIndex(reason->findText("R08 Payment stopped"));
                dlg.findChild<QDialogButtonBox*>("buttons")->button(QDialogButtonBox::Ok)->click();
            });
            click(history, "cmdRecordReturn");
        }
        QVERIFY(asked);
        // The deposit was numbered 10, and the message names the return as register entry 11 of
        // ($100.00).
        QCOMPARE(messenger->lines().back(),
                 std::string("[Orvanta Returned Payments] The return of the payment 1-1 ($100.00 of 12/1/2026, Tenant "
                             "ID #101) on 12/9/2026 (R08 Payment stopped) is posted: its ledger transaction is "
                             "reversed, and the register holds the return as entry 11 of ($100.00).\r\rThe bank "
                             "account of Tenant ID #101 must not be debited again until the tenant gives new bank "
                             "details or a new authorization."));
        // In SQLite, LIMIT -1 means no limit, so OFFSET 2 skips the two posted payments and leaves
        // only the reversal.
        QCOMPARE(folder->hostRows("SELECT TransAmount, TransDate, TransRemark FROM Transactions ORDER BY rowid LIMIT -1 "
                                  "OFFSET 2"),
                 std::vector<std::string>{"-100|'2026-12-09'|'Returned payment of 12/1/2026 (R08 Payment stopped)'"});
        QCOMPARE(folder->hostRows(sql), before);
        // The window lists the return as the latest posting and the payment as returned.
        auto* postings = childOf<QTableWidget>(history, "gridPostingHistory");
        QCOMPARE(postings->item(0, 2)->text(),
                 QString("return of payment 1-1 of 12/1/2026, Tenant ID #101 (R08 Payment stopped)"));
        // Selecting batch 1 again shows its payment as returned, with the return's date and
        // reason. A returned payment cannot be returned twice.
        postings->selectRow(1);
        QCOMPARE(row(0)[6], QString("12/9/2026 (R08 Payment stopped)"));
        payments->selectRow(0);
        QVERIFY(!record->isEnabled());
        // The recorded return lists its own row, which cannot be returned in turn.
        postings->selectRow(0);
        // The return's own batch lists one row, with a negative amount, and that row cannot be
        // returned either.
        QCOMPARE(payments->rowCount(), 1);
        QCOMPARE(row(0), (QStringList{"2-1", "12/9/2026", "101", "101", "($100.00)", "77",
                                      "return of 1-1 (R08 Payment stopped)"}));
        payments->selectRow(0);
        QVERIFY(!record->isEnabled());

        // The window's Undo takes the recorded return back: the payment stands as posted again.
        messenger->answerNext(Answer::Yes);
        // Undo acts on the latest posting, which is now the return. It removes the reversing
        // transaction and puts the balance back.
        click(history, "cmdUndo");
        QCOMPARE(folder->hostRows("SELECT count(*) FROM Transactions WHERE TransRemark LIKE 'Returned%'"),
                 std::vector<std::string>{"0"});
        QCOMPARE(folder->hostRows(sql), after);
        postings->selectRow(1);
        QCOMPARE(row(0)[6], QString("no"));
    }

    // PostingJournal::open creates the journal so payment runs can be inserted directly. The
    // second run leaves its paid and rejected counts NULL.
    void theHistoryWindowListsPaymentRunsAndSaysTheyCannotBeUndone() {
        PostingJournal::open(*g);
        folder->journalSql(
            "INSERT INTO PaymentRuns (SentAt, SentBy, SentOnHost, DisbursementSha256, CheckCount, Total, State, "
            "PaidCount, PaidTotal, RejectedCount, UnansweredCount) VALUES "
            "('2026-12-01 09:15:00', 'pat', 'desk1', 'a', 4, '1250', 'posted', 2, '1100.5', 1, 1), "
            "('2026-12-02 16:40:00', 'lee', 'desk2', 'b', 3, '300', 'interrupted', NULL, NULL, NULL, 3)");
        FrmOrvantaMain menu(*g, *messenger, *folder->program.store, defaultUploaderFactory());
        menu.show();
        bool acted = false;
        ExpectModalDialog history([&](QWidget& dialog) {
            acted = true;
            auto* runs = childOf<QTableWidget>(dialog, "gridPaymentRuns");
            QCOMPARE(runs->rowCount(), 2);
            auto row = [&](int r) {
                QStringList cells;
                for (int c = 0; c < runs->columnCount(); ++c) cells << runs->item(r, c)->text();
                return cells;
            };
            // The latest run is listed first. The NULL counts and total show as 0 and $0.00, and
            // times are in 12-hour form.
            QCOMPARE(row(0), (QStringList{"2", "12/2/2026 4:40 PM", "lee", "3", "0", "$0.00", "0", "3",
                                          "interrupted: its checks may be paid (cannot be undone)"}));
            QCOMPARE(row(1), (QStringList{"1", "12/1/2026 9:15 AM", "pat", "4", "2", "$1,100.50", "1", "1",
                                          "posted (cannot be undone)"}));
            QCOMPARE(childOf<QLabel>(dialog, "labPaymentRuns")->text(),
                     QString("Payment runs to owners and vendors, the latest first. A payment run cannot be undone: "
                             "the money has left the office."));
            // With no postings the history grid is empty and Undo is disabled.
            QCOMPARE(childOf<QTableWidget>(dialog, "gridPostingHistory")->rowCount(), 0);
            QVERIFY(!childOf<QPushButton>(dialog, "cmdUndo")->isEnabled());
            click(dialog, "cmdExit");
        });
        click(menu, "cmdPostingHistory");
        QVERIFY(acted);
    }

    // The repeated row is written as "100.00" with a date without a leading zero, unlike the
    // posted text, yet it must still be matched. The match is on values, not text.
    void theReviewScreenMarksARepeatedPaymentAndAsksBeforePostingIt() {
        QCOMPARE(folder->post(payment(10, 101, "100", "12/01/2026")), JournaledOutcome::Posted);
        messenger->shown.clear();
        FrmDownload screen(*g, *messenger);
        folder->program.writeFile(g->Files.PaymentFileName, payment(20, 102, "50", "12/02/2026") +
                                                                payment(10, 101, "100.00", "12/1/2026") + "\r\n");
        screen.Form_Load();
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));

        const std::string note = "Looks like a payment already posted on " + journalDayText(postedDay(1)) + ".";
        QAbstractItemModel* model = childOf<QTableView>(screen, "gridACHDownload")->model();
        // Column 5 carries the colour: the new payment has none, the repeated one has a
        // background.
        QVERIFY(!model->index(0, 5).data(Qt::BackgroundRole).isValid());
        QVERIFY(model->index(1, 5).data(Qt::BackgroundRole).isValid());
        QCOMPARE(model->index(1, 0).data(Qt::ToolTipRole).toString().toStdString(), note);
        auto* labRepeats = childOf<QLabel>(screen, "labRepeats");
        QVERIFY(labRepeats->isVisible());
        QCOMPARE(labRepeats->text().toStdString(),
                 "1 of these payments look like payments already posted on " + journalDayText(postedDay(1)) +
                     ". They are marked in colour; hold the pointer over one to see why, and delete it if it must not "
                     "be posted again.");

        const std::filesystem::path pdf = folder->program.folder / "review.pdf";
        // The printer chooser is replaced so printing writes a PDF file without a dialog.
        screen.setPrinterChooser([&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdf.string()));
            return true;
        });
        click(screen, "cmdPrintScreen");
        const std::string page = pdfText(pdf);
        QVERIFY2(page.find("* " + note) != std::string::npos, page.c_str());
        // find and rfind agree only when "* " appears once, so no other row is noted.
        QCOMPARE(page.find("* "), page.rfind("* "));  // only the repeated row is noted

        messenger->shown.clear();
        // Answering No keeps the screen open and posts nothing; the host still holds one
        // transaction.
        messenger->answerNext(Answer::No);
        click(screen, "cmdUpdate");
        QCOMPARE(messenger->lines(),
                 std::vector<std::string>{"[" + std::string(RepeatedPaymentsTitle) +
                                          "] 1 of these payments look like payments already posted on " +
                                          journalDayText(postedDay(1)) + ". Post them anyway?"});
        QVERIFY(screen.isVisible());
        QCOMPARE(folder->hostRows("SELECT count(*) FROM Transactions"), std::vector<std::string>{"1"});

        // Without the repeated row, nothing is asked.
        auto* grid = childOf<QTableView>(screen, "gridACHDownload");
        // Deleting the repeated row hides the line under the grid. The remaining row is
        // uncoloured, and posting then goes ahead without a question and closes the screen.
        grid->selectRow(1);
        QTest::keyClick(grid, Qt::Key_Delete);
        QVERIFY(!labRepeats->isVisible());
        QVERIFY(!model->index(0, 5).data(Qt::BackgroundRole).isValid());
        messenger->shown.clear();
        click(screen, "cmdUpdate");
        QCOMPARE(messenger->lines(),
                 std::vector<std::string>{"[Hestora Orvanta] Your Hestora Ledgers are now updated."});
        QVERIFY(!screen.isVisible());
        QCOMPARE(folder->hostRows("SELECT count(*) FROM Transactions"), std::vector<std::string>{"2"});
    }
};

// QTEST_MAIN supplies main. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(JournalScreenTest)
#include "JournalScreenTest.moc"
