// "Update Hestora Ledgers NOW" on the review screen, driven through its real widgets on the
// offscreen platform over the demo portfolio: the choices on the screen posted (the remark of the
// third choice, management fees, the deposit number), the success message, the payment file
// archived and the screen closed without the exit question; and a stop (a tenant without a unit on
// the third of five rows) keeping the screen open with all its rows, the database and the payment
// file as they were; and a rent payment, then its return in a later file, marked on the screen and
// posted as the exact reversal of the payment and its fee, with a register entry of its own; and
// "One deposit per deposit date", remembered in the user's settings, making a deposit per date.
#include "ExchangeFiles.h"
#include "FrmDownload.h"
#include "IdFile.h"
#include "LedgerPosting.h"
#include "PaymentReview.h"
#include "PostingFixture.h"
#include "PostingPlanner.h"
#include "ProgramFolder.h"
#include "ScreenWidgets.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

#include <memory>

using namespace tp;
using tp::test::ProgramFolder;

namespace {

std::string demoRecord(int property, int tenant, const std::string& amount, const std::string& type) {
    return test::paymentRecord(property, tenant, amount, "12/01/2026", "", "ACH", type);
}

}  // namespace

class PostingScreenTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ProgramFolder> program;
    Globals* g = nullptr;
    test::ScriptedMessenger* messenger = nullptr;
    std::unique_ptr<FrmDownload> screen;

    template <class T>
    T* child(const char* name) {
        return test::childOf<T>(*screen, name);
    }
    void click(const char* name) { test::click(*screen, name); }
    void open(const std::string& records) {
        program->writeFile(g->Files.PaymentFileName, records + "\r\n");
        screen->Form_Load();
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    }
    bool pending() const { return fileExists(g->pathOf(ExchangeFile::Payment)); }
    std::vector<std::string> rows(const char* sql) { return test::tableRows(*g->HostDatabase, sql); }

private slots:
    void init() {
        program = std::make_unique<ProgramFolder>(ProgramFolder::Contents::DemoPortfolio);
        program->logIn();
        g = program->g.get();
        LoadIDFile(g->ProgramFolder, g->Accounts);
        messenger = &program->messenger;
        screen = std::make_unique<FrmDownload>(*g, *messenger);
    }

    void cleanup() {
        screen.reset();
        program.reset();
    }

    void theUpdatePostsTheScreensChoicesArchivesAndClosesWithoutAsking() {
        const std::string records = demoRecord(10, 101, "1250.00", "Rent") + demoRecord(11, 103, "1400", "Rent") +
                                    demoRecord(30, 107, "35.00", "Late Fee");
        open(records);
        QTest::mouseClick(child<QRadioButton>("optRemark_2"), Qt::LeftButton);
        QTest::keyClicks(child<QLineEdit>("txtRemark"), "Paid through Orvanta");
        click("chkPostMgmtFees");
        QTest::keyClicks(child<QLineEdit>("txtCreateDeposit"), "4711");
        click("cmdUpdate");

        QCOMPARE(messenger->lines(),
                 std::vector<std::string>{"[Hestora Orvanta] Your Hestora Ledgers are now updated."});
        QVERIFY(!screen->isVisible());
        QVERIFY(screen->review().LedgersPosted);
        QVERIFY(!child<QPushButton>("cmdUpdate")->isEnabled());
        QVERIFY(!pending());
        QCOMPARE(program->readFile("HX_Pelwin_PaymentFile_LastDownload.txt"), records + "\r\n");

        const std::string month = test::PostingMonth;
        QCOMPARE(rows("SELECT TransAmount, TransRemark, TransType FROM Transactions ORDER BY rowid"),
                 (std::vector<std::string>{"1250|'Paid through Orvanta'|'I'", "1400|'Paid through Orvanta'|'I'",
                                           "35|'Paid through Orvanta'|'I'", "-100|'" + month + " Management Fee'|'E'",
                                           "-112|'" + month + " Management Fee'|'E'"}));
        QCOMPARE(rows("SELECT CkNumber, CkAmount FROM CheckDepPrinted"), std::vector<std::string>{"4711|2685"});
        QCOMPARE(rows("SELECT count(*) FROM SplitPrintedChecks"), std::vector<std::string>{"3"});
    }

    void oneDepositPerDepositDateIsRememberedAndMakesADepositPerDate() {
        screen->setSettings(program->store.get());
        open(test::paymentRecord(10, 101, "100", "12/01/2026", "", "ACH", "Rent"));
        QVERIFY(!child<QCheckBox>("chkDepositPerDate")->isChecked());
        click("chkDepositPerDate");
        QCOMPARE(program->store->read("DepositPerDate"), std::string("1"));
        click("cmdExit");

        // Checked again at the next opening.
        screen = std::make_unique<FrmDownload>(*g, *messenger);
        screen->setSettings(program->store.get());
        open("P10,U101,T101,100,12/01/2026,,12/03/2026,ACH,Rent\nP10,U102,T102,50,12/01/2026,,12/02/2026,ACH,Rent\n"
             "P10,U101,T101,25,12/02/2026,,12/03/2026,ACH,Rent");
        QVERIFY(child<QCheckBox>("chkDepositPerDate")->isChecked());
        QTest::keyClicks(child<QLineEdit>("txtCreateDeposit"), "20");
        click("cmdUpdate");
        QVERIFY(!pending());
        QCOMPARE(rows("SELECT CkNumber, CkDate, CkAmount FROM CheckDepPrinted ORDER BY CkID"),
                 (std::vector<std::string>{"20|'2026-12-02'|50", "21|'2026-12-03'|125"}));
        QCOMPARE(rows("SELECT CkNumber, CkAmount FROM SplitPrintedChecks ORDER BY rowid"),
                 (std::vector<std::string>{"1|50", "2|100", "2|25"}));
    }

    void aReturnInALaterFileIsMarkedAndPostedAsTheReversalOfItsPayment() {
        open(test::paymentRecord(10, 101, "1250.00", "12/01/2026", "1001", "ACH", "Rent"));
        click("chkPostMgmtFees");
        QTest::keyClicks(child<QLineEdit>("txtCreateDeposit"), "10");
        click("cmdUpdate");
        QVERIFY(!pending());
        const std::vector<std::string> afterPayment = rows("SELECT UCurrBal FROM Units WHERE UTenantID = 101");
        QCOMPARE(afterPayment, std::vector<std::string>{"1150"});

        messenger->shown.clear();
        screen = std::make_unique<FrmDownload>(*g, *messenger);
        // The bank's reason, as a tenth field of the record.
        open(test::paymentRecord(10, 101, "-1250.00", "12/08/2026", "1001", "ACH", "Rent,R10"));
        QAbstractItemModel* model = child<QTableView>("gridACHDownload")->model();
        const QString note = model->index(0, 0).data(Qt::ToolTipRole).toString();
        QVERIFY(note.startsWith("Returned: the payment of 12/1/2026"));
        QVERIFY(note.endsWith(" (R10 Not authorized)."));
        QCOMPARE(child<QLabel>("labTransTotal")->text(),
                 QString("($1,250.00) (including 1 returned payment of $1,250.00)"));
        click("chkPostMgmtFees");
        QTest::keyClicks(child<QLineEdit>("txtCreateDeposit"), "11");
        click("cmdUpdate");
        // The message names the tenants whose payments came back, and after this reason that the
        // account must not be debited again.
        QCOMPARE(messenger->lines().size(), std::size_t(1));
        QVERIFY(messenger->lines()[0].starts_with("[Hestora Orvanta] Your Hestora Ledgers are now updated.\r\r"
                                                  "The payments of these tenants came back; follow up with them"));
        QVERIFY(messenger->lines()[0].ends_with(
            ":\rTenant ID #101 (Garcia, Maria): $1,250.00 of 12/08/2026 (R10 Not authorized)\r\rThe bank account of "
            "Tenant ID #101 must not be debited again until the tenant gives new bank details or a new "
            "authorization."));
        QVERIFY(!screen->isVisible());
        QCOMPARE(rows("SELECT TransAccountID, TransAmount, TransRemark FROM Transactions ORDER BY rowid"),
                 (std::vector<std::string>{"4000|1250|'" + std::string(test::PostingMonth) + " Rent'",
                                           "4100|-100|'" + std::string(test::PostingMonth) + " Management Fee'",
                                           "4000|-1250|'Returned payment of 12/1/2026 (R10 Not authorized)'",
                                           "4100|100|'Returned payment of 12/1/2026 (R10 Not authorized)'"}));
        QCOMPARE(rows("SELECT UCurrBal FROM Units WHERE UTenantID = 101"), std::vector<std::string>{"0"});
        QCOMPARE(rows("SELECT TCurrBal FROM Tenants WHERE TenantID = 101"), std::vector<std::string>{"0"});
        QCOMPARE(rows("SELECT CkPayee, CkNumber, CkAmount FROM CheckDepPrinted ORDER BY CkID"),
                 (std::vector<std::string>{"'DEPOSIT'|10|1250", "'RETURNED PAYMENTS'|11|-1250"}));
        QCOMPARE(rows("SELECT CkNumber, CkAmount FROM SplitPrintedChecks ORDER BY rowid"),
                 (std::vector<std::string>{"1|1250", "2|-1250"}));
    }

    void aStopKeepsTheScreenOpenWithAllItsRowsAndPostsNothing() {
        // Tenant 109 of the demo has no unit.
        open(demoRecord(10, 101, "1250.00", "Rent") + demoRecord(11, 103, "1400", "Rent") +
             demoRecord(30, 109, "500", "Rent") + demoRecord(30, 107, "35.00", "Late Fee") +
             demoRecord(30, 108, "910", "Rent"));
        const std::string before = readFileBytes(g->DatabasePath);
        click("cmdUpdate");

        QCOMPARE(messenger->lines().size(), std::size_t(1));
        QVERIFY(messenger->lines()[0].starts_with("[Orvanta] Not found: Tenant ID #109\r\rAmount: 500\r"));
        QVERIFY(messenger->lines()[0].ends_with(TenantNotSetUpText));
        QVERIFY(screen->isVisible());
        QCOMPARE(child<QTableView>("gridACHDownload")->model()->rowCount(), 5);
        QVERIFY(child<QPushButton>("cmdUpdate")->isEnabled());
        QVERIFY(!screen->review().LedgersPosted);
        QVERIFY(pending());
        QCOMPARE(readFileBytes(g->DatabasePath), before);

        // Leaving now still asks, as for any unposted rows.
        messenger->answerNext(Answer::Yes);
        click("cmdExit");
        QCOMPARE(messenger->shown.back().text, std::string(ExitQuestionText));
        QVERIFY(!screen->isVisible());
    }
};

QTEST_MAIN(PostingScreenTest)
#include "PostingScreenTest.moc"
