// The download review screen, frmDownload, driven through its real widgets on the offscreen
// platform: the loaded grid with its labels, commands and choices; deleting rows with the Delete
// key (several selected at once, the last one archiving the payment file once); Delete ALL with
// its question; the question before closing with unposted rows; the deposit-number check; the
// printed page read back from a PDF with pdftotext; the update command's place (the posting itself
// is tested with the posting); and the main menu's download button opening the screen after a
// download from the service stand-in.
#include "ArchivedPaymentFiles.h"
#include "ExchangeFiles.h"
#include "FrmDownload.h"
#include "FrmOrvantaMain.h"
#include "ModalDialog.h"
#include "PaymentRecord.h"
#include "PaymentTableModel.h"
#include "PaymentReview.h"
#include "PdfText.h"
#include "PostingPlanner.h"
#include "ProgramFolder.h"
#include "ReviewPrintout.h"
#include "ScreenWidgets.h"
#include "SimServer.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QColor>
#include <QDate>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

#include <fstream>
#include <memory>

using namespace tp;
using tp::test::ExpectModalDialog;
using tp::test::ProgramFolder;
using tp::test::pdfText;

namespace {

// Three payments of the demo portfolio: 1250 + 1400 - 35.
const std::string Payments =
    "P10,U101,T101,1250.00,12/01/2026,0001001,12/02/2026,ACH,Rent\n"
    "P11,U103,T103,1400,12/01/2026,,12/02/2026,ACH,Rent\n"
    "P30,U107,T107,-35.00,12/05/2026,,12/06/2026,Card,Late Fee\n";
// The payments as the program saves them, closed by "\r\n". The archive copy and the last-download
// file must equal this exactly.
const std::string SavedFile = Payments + "\r\n";


}  // namespace

// A Qt Test class: init and cleanup run around every private slot, so each test gets a fresh
// demo-portfolio folder, a login and a new FrmDownload.
class ReviewScreenTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ProgramFolder> program;
    Globals* g = nullptr;
    // Points into program, which owns the messenger, so it is valid only until program is reset.
    test::ScriptedMessenger* messenger = nullptr;
    // The screen holds references to *g and *messenger, so it must be destroyed before program.
    std::unique_ptr<FrmDownload> screen;

    // Finds the screen's child widget of type T by its object name.
    template <class T>
    T* child(const char* name) {
        return test::childOf<T>(*screen, name);
    }
    QString text(const char* label) { return child<QLabel>(label)->text(); }
    QTableView* grid() { return child<QTableView>("gridACHDownload"); }
    void click(const char* name) { test::click(*screen, name); }
    bool enabled(const char* name) { return child<QPushButton>(name)->isEnabled(); }
    // Writes the payment file, then runs the screen's load and shows it. Calling it again reloads
    // from the file, rewriting it first.
    void open(const std::string& paymentFile) {
        program->writeFile(g->Files.PaymentFileName, paymentFile);
        screen->Form_Load();
        screen->show();
    }
    bool pending() const { return fileExists(g->pathOf(ExchangeFile::Payment)); }
    std::string lastDownload() const { return program->readFile("HX_Pelwin_PaymentFile_LastDownload.txt"); }
    // Replaces the selection with whole rows: the index of column 0 is given with the Rows flag,
    // so each listed row is selected across every column.
    void select(std::initializer_list<int> rows) {
        grid()->clearSelection();
        for (int row : rows)
            grid()->selectionModel()->select(grid()->model()->index(row, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

private slots:
    void init() {
        program = std::make_unique<ProgramFolder>(ProgramFolder::Contents::DemoPortfolio);
        program->logIn();
        g = program->g.get();
        messenger = &program->messenger;
        screen = std::make_unique<FrmDownload>(*g, *messenger);
    }

    void cleanup() {
        // Screen first, then the folder it refers to.
        screen.reset();
        program.reset();
    }

    void theLoadShowsThePaymentsLabelsCommandsAndChoices() {
        open(SavedFile);
        QVERIFY(messenger->shown.empty());
        QCOMPARE(screen->windowTitle(), QString("Orvanta Payment Download"));
        QAbstractItemModel* model = grid()->model();
        QCOMPARE(model->rowCount(), 3);
        // The grid has 12 columns, and the check number is in column 8.
        QCOMPARE(model->columnCount(), 12);
        QCOMPARE(model->headerData(8, Qt::Horizontal).toString(), QString("Check #"));
        QCOMPARE(model->index(0, 0).data().toString(), QString("O1"));
        QCOMPARE(model->index(0, 5).data().toString(), QString("Garcia, Maria"));
        // Amounts are shown as currency, with a negative amount in parentheses instead of a minus
        // sign.
        QCOMPARE(model->index(0, 6).data().toString(), QString("$1,250.00"));
        QCOMPARE(model->index(2, 6).data().toString(), QString("($35.00)"));
        // The check number keeps its leading zeros from the file.
        QCOMPARE(model->index(0, 8).data().toString(), QString("0001001"));
        QCOMPARE(text("labOrvantaPayments"), QString("Number of Orvanta Payments: 3"));
        // 1250 + 1400 - 35 = 2615, and the -35 row is named as the one return.
        QCOMPARE(text("labTransTotal"), QString("$2,615.00 (including 1 returned payment of $35.00)"));
        // The negative row is a return, in its own colour, saying what it returns.
        QCOMPARE(model->index(2, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(ReturnedRowColour));
        QCOMPARE(model->index(2, 0).data(Qt::ToolTipRole).toString(),
                 QString("Returned: no matching payment on record."));
        // A payment row sets no background at all, so only returns are coloured.
        QVERIFY(!model->index(0, 0).data(Qt::BackgroundRole).isValid());
        // After a clean load all four commands are enabled.
        for (const char* name : {"cmdUpdate", "cmdDeleteAll", "cmdPrintScreen", "cmdExit"})
            QVERIFY2(enabled(name), name);
        // The default choices: create a deposit, but do not post management fees.
        QVERIFY(child<QCheckBox>("chkCreateDeposit")->isChecked());
        QVERIFY(!child<QCheckBox>("chkPostMgmtFees")->isChecked());

        // The remark choices: the first on load; only the third opens the remark box.
        QVERIFY(child<QRadioButton>("optRemark_0")->isChecked());
        QVERIFY(!child<QLineEdit>("txtRemark")->isEnabled());
        // Only the third remark option enables the remark box.
        QTest::mouseClick(child<QRadioButton>("optRemark_2"), Qt::LeftButton);
        QVERIFY(child<QLineEdit>("txtRemark")->isEnabled());
        child<QLineEdit>("txtRemark")->setText("March rent via Orvanta");
        // Switching to another option disables the box but keeps its text. The second option maps
        // to RemarkChoice::MethodColumn in postingChoices.
        QTest::mouseClick(child<QRadioButton>("optRemark_1"), Qt::LeftButton);
        QVERIFY(!child<QLineEdit>("txtRemark")->isEnabled());
        QCOMPARE(child<QLineEdit>("txtRemark")->text(), QString("March rent via Orvanta"));
        QCOMPARE(screen->postingChoices().remark, RemarkChoice::MethodColumn);
        screen->close();
    }

    void theDeleteKeyRemovesEverySelectedRowAndTheLastOneArchivesOnce() {
        open(SavedFile);
        // Rows 0 and 2 are deleted in one key press, leaving only the T103 row.
        select({0, 2});
        QTest::keyClick(grid(), Qt::Key_Delete);
        QCOMPARE(grid()->model()->rowCount(), 1);
        QCOMPARE(grid()->model()->index(0, 3).data().toString(), QString("T103"));
        QCOMPARE(text("labOrvantaPayments"), QString("Number of Orvanta Payments: 1"));
        // With no negative row left, the total has no "including" part.
        QCOMPARE(text("labTransTotal"), QString("$1,400.00"));
        // Rows remain, so the file stays pending and can still be posted.
        QVERIFY(pending());
        QVERIFY(enabled("cmdUpdate"));

        // Deleting the last row empties the grid, sets the total label to "0" and disables every
        // command but Exit, all without a message.
        select({0});
        QTest::keyClick(grid(), Qt::Key_Delete);
        QCOMPARE(grid()->model()->rowCount(), 0);
        QCOMPARE(text("labOrvantaPayments"), QString("Number of Orvanta Payments: 0"));
        QCOMPARE(text("labTransTotal"), QString("0"));
        QVERIFY(!pending());
        // The archive copy and the last-download file hold the file as saved, not just the deleted
        // rows.
        QCOMPARE(lastDownload(), SavedFile);
        // Exactly one dated copy is kept, even though the rows went in two key presses.
        QCOMPARE(test::archivedPaymentFiles(program->folder), std::vector<std::string>{SavedFile});
        for (const char* name : {"cmdUpdate", "cmdDeleteAll", "cmdPrintScreen"}) QVERIFY2(!enabled(name), name);
        QVERIFY(messenger->shown.empty());

        // The deleted rows come back when the file is still pending at the next opening.
        open(SavedFile);
        select({1});
        QTest::keyClick(grid(), Qt::Key_Delete);
        screen->close();  // no Yes scripted: stays open
        // This Yes answers the exit question, so the second close succeeds.
        messenger->answerNext(Answer::Yes);
        screen->close();
        // Deleting a row never rewrote the pending file, so reloading brings back all three rows.
        screen->Form_Load();
        QCOMPARE(grid()->model()->rowCount(), 3);
    }

    void deleteAllAnsweredNoChangesNothingAndYesArchives() {
        open(SavedFile);
        const std::string question = std::string("[Orvanta] ") + DeleteAllQuestionText;
        // With No, Delete ALL changes nothing: rows, labels, commands and the pending file all
        // stay.
        messenger->answerNext(Answer::No);
        click("cmdDeleteAll");
        QCOMPARE(messenger->lines(), std::vector<std::string>{question});
        QCOMPARE(grid()->model()->rowCount(), 3);
        QCOMPARE(text("labOrvantaPayments"), QString("Number of Orvanta Payments: 3"));
        QVERIFY(enabled("cmdDeleteAll") && enabled("cmdUpdate"));
        QVERIFY(pending());
        // The answer is kept in g->LastAnswer: 7 after this No, and 6 after the Yes below.
        QCOMPARE(g->LastAnswer, 7);

        messenger->answerNext(Answer::Yes);
        click("cmdDeleteAll");
        // Each click of Delete ALL asks the question again.
        QCOMPARE(messenger->lines(), (std::vector<std::string>{question, question}));
        QCOMPARE(grid()->model()->rowCount(), 0);
        QCOMPARE(text("labOrvantaPayments"), QString("Number of Orvanta Payments: 0"));
        QCOMPARE(text("labTransTotal"), QString("0"));
        for (const char* name : {"cmdUpdate", "cmdDeleteAll", "cmdPrintScreen"}) QVERIFY2(!enabled(name), name);
        QVERIFY(!pending());
        // Delete ALL archives exactly as deleting the last row does: the file as saved is copied
        // once and becomes the last download.
        QCOMPARE(lastDownload(), SavedFile);
        QCOMPARE(test::archivedPaymentFiles(program->folder), std::vector<std::string>{SavedFile});
        QCOMPARE(g->LastAnswer, 6);
    }

    void closingWithUnpostedRowsAsksAndAnEmptyScreenClosesAtOnce() {
        open(SavedFile);
        const std::string question = std::string("[Orvanta Transaction Posting] ") + ExitQuestionText;
        // Unposted rows make Exit ask. No keeps the screen open.
        messenger->answerNext(Answer::No);
        click("cmdExit");
        QVERIFY(screen->isVisible());
        // Escape also asks, and with nothing scripted the answer is No, so the screen stays open.
        QTest::keyClick(screen.get(), Qt::Key_Escape);  // No again (nothing scripted)
        QVERIFY(screen->isVisible());
        messenger->answerNext(Answer::Yes);
        click("cmdExit");
        QVERIFY(!screen->isVisible());
        // Three tries ask three questions. Closing without posting leaves the file pending.
        QCOMPARE(messenger->lines(), (std::vector<std::string>{question, question, question}));
        QVERIFY(pending());

        messenger->shown.clear();
        // With the payment file gone, the reload shows an empty screen, and Exit closes it without
        // a question.
        std::filesystem::remove(g->pathOf(ExchangeFile::Payment));
        screen->Form_Load();
        screen->show();
        click("cmdExit");
        QVERIFY(!screen->isVisible());
        QVERIFY(messenger->shown.empty());
    }

    void theDepositNumberIsCheckedWhenTheBoxIsLeft() {
        open(SavedFile);
        auto* box = child<QLineEdit>("txtCreateDeposit");
        // Sends a focus-out event straight to the box, as leaving it with Tab would.
        auto leave = [&] {
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(box, &out);
        };
        box->setText(" 57 ");
        leave();
        // Surrounding spaces are trimmed and a plain number passes without a message.
        QCOMPARE(box->text(), QString("57"));
        QVERIFY(messenger->shown.empty());
        box->setText("12A");
        leave();
        QCOMPARE(messenger->lines(),
                 std::vector<std::string>{"[Create Deposit] Please enter a number only for the Deposit Number"});
        // A value that is not a number is refused and the focus goes back to the box. QTRY_COMPARE
        // retries until it does, so the focus may return only after pending events run.
        QTRY_COMPARE(QApplication::focusWidget(), box);
        screen->review().LedgersPosted = true;  // leave without the exit question
        screen->close();
    }

    void printScreenPrintsThePageAsLaidOut() {
        open(
            "P10,U101,T101,100,12/01/2026,0001001,12/02/2026,Online payment portal,Rent\n"
            "P11,U103,T103,-25,12/03/2026,,12/04/2026,Card,Late Fee\n\r\n");
        const std::filesystem::path pdf = program->folder / "review.pdf";
        QString proposed;
        // Stands in for the print dialog: it records the file name proposed, sends the output to a
        // PDF in the program folder and returns true, as OK would.
        screen->setPrinterChooser([&](QPrinter& printer) {
            proposed = printer.outputFileName();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdf.string()));
            return true;
        });
        click("cmdPrintScreen");
        // The dialog proposed a PDF named after the list and the day; the notice says where it went.
        QCOMPARE(proposed.toStdString(), proposedPrintoutFile(program->folder).string());
        // The proposed name ends with today's ISO date, for example " 2026-12-02.pdf".
        QVERIFY(proposed.endsWith(QString(" %1.pdf").arg(QDate::currentDate().toString(Qt::ISODate))));
        // The notice puts two carriage returns between "Screen Printed" and the path of the
        // output.
        QCOMPARE(messenger->lines(), std::vector<std::string>{"[Orvanta Print] Screen Printed\r\r" + pdf.string()});
        QVERIFY(!messenger->busy);
        // Printing leaves the screen's total as it was.
        QCOMPARE(text("labTransTotal"), QString("$75.00 (including 1 returned payment of $25.00)"));

        const std::string page = pdfText(pdf);
        // Fails the test with the text that is missing from the page.
        auto has = [&](const std::string& part) {
            if (page.find(part) == std::string::npos)
                QTest::qFail(("not printed: " + part).c_str(), __FILE__, __LINE__);
        };
        has(todayShortDateText());
        has(PrintoutTitle);
        for (const char* heading :
             {"Rental Unit Address", "Tenant Name", "Amount", "Date", "Check #", "Dep Date", "Method"})
            has(heading);
        // The deposit heading is printed as "Dep Date", never in full.
        QVERIFY(page.find("Deposit Date") == std::string::npos);
        has("12 Oak St Apt 1");
        has("Garcia, Maria");
        has("$100.00");
        has("($25.00)");
        has("0001001");
        has("12/02/2026");
        // "Online payment portal" cut to 15 characters is "Online payment ", so "portal" must be
        // absent.
        has("Online payment");  // the method is fitted to 15 characters
        QVERIFY(page.find("portal") == std::string::npos);
        // 100 - 25 = 75.
        has("Total Amount: $75.00");  // the amounts with their signs
        has("* Returned: no matching payment on record.");  // a return is marked as on the screen
        // The date comes before the title, the title before the headings, the headings before the rows.
        QVERIFY(page.find(todayShortDateText()) < page.find(PrintoutTitle));
        QVERIFY(page.find(PrintoutTitle) < page.find("Dep Date"));
        QVERIFY(page.find("Dep Date") < page.find("Garcia, Maria"));
        // Rows are printed in grid order, so the T101 tenant comes before the T103 one.
        QVERIFY(page.find("Garcia, Maria") < page.find("Patel, Priya"));

        // The named font is embedded.
        const std::string fonts = test::pdfFonts(pdf);
        // The trailing space makes the name match as a whole in the font list, which is printed if
        // the check fails.
        QVERIFY2(fonts.find("DejaVuSansCondensed ") != std::string::npos, fonts.c_str());

        // A print dialog closed with Cancel prints nothing and says nothing.
        messenger->shown.clear();
        // A chooser that returns false stands for Cancel.
        screen->setPrinterChooser([](QPrinter&) { return false; });
        click("cmdPrintScreen");
        QVERIFY(messenger->shown.empty());
        screen->review().LedgersPosted = true;
        screen->close();
    }

    void thePrintoutIsProposedInTheDocumentsFolderOrElseTheProgramFolder() {
        const QByteArray home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME");
        const std::filesystem::path user = program->folder / "user";
        std::filesystem::create_directories(user / ".config");
        // HOME and XDG_CONFIG_HOME point into the test folder, so the lookup of the Documents
        // folder sees only what this test makes.
        qputenv("HOME", user.string().c_str());
        qputenv("XDG_CONFIG_HOME", (user / ".config").string().c_str());
        const std::string name = "Orvanta Download Transactions " +
                                 QDate::currentDate().toString(Qt::ISODate).toStdString() + ".pdf";
        // With no Documents folder, the printout is proposed in the program folder.
        const std::string withoutDocuments = proposedPrintoutFile(program->folder).string();
        std::filesystem::create_directories(user / "Documents");
        const std::string withDocuments = proposedPrintoutFile(program->folder).string();
        // The environment is restored before the QCOMPAREs, since a failing one returns from the
        // slot and would otherwise leave it changed.
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", config);
        QCOMPARE(withoutDocuments, (program->folder / name).string());
        QCOMPARE(withDocuments, (user / "Documents" / name).string());
    }

    void updateHasItsPlaceAndAFaultyFileCannotBePostedNorLoseRowsOneByOne() {
        open(SavedFile);
        QCOMPARE(child<QPushButton>("cmdUpdate")->text(), QString("Update Hestora Ledgers NOW"));
        // The return of 35 has no payment on record: asked about first, then, without the ID file's
        // account defaults, nothing can be posted.
        messenger->answerNext(Answer::Yes);
        // The Yes answers the question about the return with no matching payment. Posting then
        // stops on InvalidRentAccountText, leaving the screen open and the file pending.
        click("cmdUpdate");
        QCOMPARE(messenger->lines(),
                 (std::vector<std::string>{"[Orvanta Returned Payments] 1 returned payment has no matching payment on "
                                           "record: row 3, Tenant ID #107, $35.00 of 12/05/2026. Post their reversal "
                                           "to the tenants' ledgers anyway?",
                                           std::string("[Orvanta] ") + InvalidRentAccountText}));
        QVERIFY(screen->isVisible());
        QVERIFY(pending());

        messenger->shown.clear();
        // A fourth record with only eight fields makes the file faulty: three rows are read and
        // the update command is disabled.
        open(Payments + "P10,U101,T101,5,12/01/2026,,12/02/2026,ACH\n\r\n");
        QCOMPARE(messenger->lines(), std::vector<std::string>{std::string("[Orvanta] ") + PaymentFileProblemText});
        QCOMPARE(grid()->model()->rowCount(), 3);
        QVERIFY(!enabled("cmdUpdate"));
        QVERIFY(enabled("cmdPrintScreen") && enabled("cmdDeleteAll"));

        // The rows cannot be deleted one by one: the last would archive the unread records.
        select({0, 1, 2});
        QTest::keyClick(grid(), Qt::Key_Delete);
        QCOMPARE(grid()->model()->rowCount(), 3);
        QCOMPARE(text("labOrvantaPayments"), QString("Number of Orvanta Payments: 3"));
        QVERIFY(pending());
        // The Delete key adds no message: only the load's problem notice is shown.
        QCOMPARE(messenger->lines().size(), std::size_t(1));
        // Setting LedgersPosted lets close skip the exit question.
        screen->review().LedgersPosted = true;
        screen->close();
    }

    void theMenusDownloadButtonOpensTheReviewAfterEveryDownload() {
        std::ofstream(program->folder / "service-payments.txt", std::ios::binary) << Payments;
        test::SimServer sim({"--payments", (program->folder / "service-payments.txt").string()});
        program->logIn(sim.url());
        FrmOrvantaMain menu(*g, *messenger, *program->store, defaultUploaderFactory());
        auto clickDownload = [&](int expectedRows) {
            int rows = -1;
            // Runs while the modal review is open: it records the grid's rows, scripts Yes for the
            // exit question and clicks Exit, which ends the modal loop.
            ExpectModalDialog review([&](QWidget& dialog) {
                QCOMPARE(dialog.objectName(), QString("frmDownload"));
                rows = dialog.findChild<QTableView*>("gridACHDownload")->model()->rowCount();
                messenger->answerNext(Answer::Yes);
                QTest::mouseClick(dialog.findChild<QPushButton*>("cmdExit"), Qt::LeftButton);
            });
            // The click downloads, then opens the review modally, and returns only after the
            // callback above has closed it.
            QTest::mouseClick(menu.findChild<QPushButton*>("cmdDownloadPayment"), Qt::LeftButton);
            QCOMPARE(rows, expectedRows);
        };
        clickDownload(3);
        QCOMPARE(messenger->lines()[0],
                 std::string("[Hestora Orvanta] Successful connection to Pelwin Payment Services!"));
        // The downloaded payments are saved closed by "\r\n", the same as SavedFile.
        QCOMPARE(program->readFile(g->Files.PaymentFileName), SavedFile);

        messenger->shown.clear();
        clickDownload(3);  // the pending file: its notice, then the same payments again
        QCOMPARE(messenger->lines()[0].rfind("[Orvanta Notice] You already have Orvanta Tenant transactions waiting "
                                             "to be processed from a previous download",
                                             0),
                 std::size_t(0));
        // The menu keeps a single download screen as its child, found by its object name.
        QCOMPARE(&menu.downloadScreen(), menu.findChild<FrmDownload*>("frmDownload"));
    }
};

// QTEST_MAIN creates the application and runs every private slot. The .moc include is needed
// because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(ReviewScreenTest)
#include "ReviewScreenTest.moc"
