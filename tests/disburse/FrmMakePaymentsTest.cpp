// The disbursement screen driven through its object names on the offscreen platform: opened from
// the main menu beside it, the order in which rows are selected with the mouse and the running
// total, Select All and De-Select All, a new sort order, a load error, a payment run that closes
// the screen, and the marks of checks a run will not simply send (held, paid on record, an amount
// that cannot be read), also of a check held by a run that stopped.
// Qt comes first: moc reads the includes of this file and cannot read <compare> on its own.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

#include "CheckMarks.h"
#include "DisburseFixture.h"
#include "FrmMakePayments.h"
#include "FrmOrvantaMain.h"
#include "PaymentRun.h"
#include "PaymentRunRecovery.h"
#include "ProgramFolder.h"
#include "ScreenWidgets.h"
#include "SimServer.h"

#include <fstream>
#include <memory>

using namespace tp;

// Each private slot runs between init and cleanup, so every test starts from a new program folder,
// a new menu and a freshly opened screen.
class FrmMakePaymentsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::ProgramFolder> program;
    // The menu is built on the program's globals, messenger and store, so cleanup destroys it
    // before the program.
    std::unique_ptr<FrmOrvantaMain> menu;
    // Points at the screen the menu keeps; it is not owned here and is only valid while the menu
    // lives.
    FrmMakePayments* screen = nullptr;

    test::ScriptedMessenger& messenger() { return program->messenger; }
    QTableView* grid() { return screen->findChild<QTableView*>("gridMakePayments"); }
    QString total() { return screen->findChild<QLineEdit*>("txtTotalSelected")->text(); }
    void click(const char* name) { test::click(*screen, name); }
    // Clicks the centre of the row's first cell in viewport coordinates. No modifier replaces the
    // selection, Ctrl toggles one row, and Shift extends the selection to the clicked row.
    void clickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QRect cell = grid()->visualRect(grid()->model()->index(row, 0));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, modifiers, cell.center());
    }
    // "CkID/IDField" of the selected rows, in selection order.
    QStringList selected() {
        QStringList out;
        for (const EnteredCheck& c : screen->selectedChecks())
            out << QString::fromStdString(c.id + "/" + std::to_string(c.idField));
        return out;
    }
    // One entry per grid row, read from the vertical header, where the screen puts a row's mark.
    QStringList rowMarks() {
        QStringList marks;
        for (int row = 0; row < grid()->model()->rowCount(); ++row)
            marks << grid()->model()->headerData(row, Qt::Vertical).toString();
        return marks;
    }
    // The explanation of a row's mark is the tooltip of column 3.
    QString tip(int row) { return grid()->model()->index(row, 3).data(Qt::ToolTipRole).toString(); }
    QString legend() {
        const QLabel* label = screen->findChild<QLabel*>("labCheckMarks");
        // isVisibleTo asks whether the label would be visible with the screen shown, so a hidden
        // legend counts as empty.
        return label->isVisibleTo(screen) ? label->text() : QString();
    }
    // The button is clicked each time; the screen pointer is then taken again from the menu.
    void openScreen() {
        test::click(*menu, "cmdMakePayments");
        screen = &menu->makePaymentsScreen();
    }

private slots:
    void init() {
        program = std::make_unique<test::ProgramFolder>();
        test::fillDisbursementFixture(*program);
        // An address where nothing answers, so any run that a test starts cannot reach a service.
        program->logIn(test::unreachableUrl());
        menu = std::make_unique<FrmOrvantaMain>(*program->g, program->messenger, *program->store,
                                                defaultUploaderFactory());
        menu->show();
        openScreen();
    }

    void cleanup() {
        menu.reset();
        program.reset();
    }

    void theMenuOpensTheScreenBesideItOnceAndSortedByPayee() {
        QVERIFY(screen->isVisible());
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(screen->windowTitle(), QString("Make Payments"));
        QVERIFY(screen->findChild<QRadioButton*>("optSortBy_0")->isChecked());
        QCOMPARE(grid()->model()->rowCount(), 7);
        QCOMPARE(grid()->model()->index(0, 0).data().toString(), QString(" Mary Smith "));
        QCOMPARE(grid()->model()->index(0, 1).data().toString(), QString("3/2/2026"));
        // Dates are written M/D/YYYY, amounts as currency, and negative amounts in parentheses.
        QCOMPARE(grid()->model()->index(3, 4).data().toString(), QString("$1,500.00"));
        QCOMPARE(grid()->model()->index(4, 4).data().toString(), QString("($20.00)"));
        QCOMPARE(grid()->model()->headerData(4, Qt::Horizontal).toString(), QString("Amount"));
        // Before any selection the total is empty, while De-Select All (below) leaves "0".
        QCOMPARE(total(), QString());
        // Opening again must reuse the same screen and show no message.
        openScreen();
        QCOMPARE(&menu->makePaymentsScreen(), screen);
        QVERIFY(messenger().shown.empty());
    }

    void theSelectionKeepsTheOrderOfTheClicksAndShowsItsTotal() {
        // Payee order: 101, 110, 107, 103, 105 (owner 50), 105 (owner 51), 102.
        clickRow(3);
        QCOMPARE(total(), QString("$1,500.00"));
        // A plain click replaces 103 with 102 (25.50); Ctrl adds 101 (100.00), which makes 125.50.
        clickRow(6);
        clickRow(0, Qt::ControlModifier);
        QCOMPARE(total(), QString("$125.50"));
        QCOMPARE(selected(), (QStringList{"102/-17", "101/-12"}));
        clickRow(2, Qt::ControlModifier);
        clickRow(0, Qt::ControlModifier);  // Ctrl-click again takes a row out
        QCOMPARE(selected(), (QStringList{"102/-17", "107/3"}));

        clickRow(4);
        QCOMPARE(total(), QString("($20.00)"));
        // Shift extends from row 4 to row 6, giving 105/-50, 105/-51 and 102. The total is -20 -
        // 20 + 25.50 = -14.50.
        clickRow(6, Qt::ShiftModifier);
        QCOMPARE(selected(), (QStringList{"105/-50", "105/-51", "102/-17"}));
        QCOMPARE(total(), QString("($14.50)"));

        click("cmdDeSelectAll");
        QCOMPARE(total(), QString("0"));
        QVERIFY(selected().isEmpty());

        click("cmdSelectAll");
        QCOMPARE(selected(), (QStringList{"101/-12", "110/-17", "107/3", "103/-30", "105/-50", "105/-51", "102/-17"}));
        // The total is 100 + 100 + 150 + 1500 - 20 - 20 + 25.50 = 1,835.50.
        QCOMPARE(total(), QString("$1,835.50"));
    }

    void anotherSortOrderKeepsTheSelectedRowsInTheirOrder() {
        clickRow(6);
        clickRow(0, Qt::ControlModifier);
        click("optSortBy_2");  // Amount
        QVERIFY(screen->findChild<QRadioButton*>("optSortBy_2")->isChecked());
        // Under the amount order the -20.00 check comes first.
        QCOMPARE(grid()->model()->index(0, 0).data().toString(), QString("Pat Kim"));
        QCOMPARE(selected(), (QStringList{"102/-17", "101/-12"}));
        QCOMPARE(grid()->selectionModel()->selectedRows().size(), 2);
        QCOMPARE(total(), QString("$125.50"));
    }

    void aCompletedRunClosesTheScreenAndTheNextOpeningListsWhatIsLeft() {
        test::SimServer sim;
        program->logIn(sim.url());
        // Answers the question the run asks before it sends.
        program->messenger.answerNext(Answer::Yes);
        clickRow(0);  // the stand-in knows no payee: the check is rejected with code 4
        click("cmdMakePaymentsNow");
        QCOMPARE(messenger().lines().size(), std::size_t(3));
        QCOMPARE(messenger().lines()[2], std::string("[Payment Distribution Notice] ") + ProcessCompleteText +
                                             "\r\r0 checks paid ($0.00), 1 rejected, 0 without an answer.");
        QVERIFY(!screen->isVisible());
        QCOMPARE(program->g->LastAnswer, 6);

        // After the run closed the screen, the same object holds no selection, so paying now only
        // says none are selected.
        messenger().shown.clear();
        click("cmdMakePaymentsNow");  // the reopened screen: nothing selected
        QCOMPARE(messenger().lines(), std::vector<std::string>{"[Make Payments] There are no payments selected"});
    }

    void checksARunWillNotSimplySendAreMarkedWithWhy() {
        QCOMPARE(rowMarks(), (QStringList{"", "", "", "", "", "", ""}));
        QCOMPARE(legend(), QString());
        // 110 paid by a run on record, then entered again; 101 sent by a run that was interrupted;
        // 102's amount stored as text.
        test::ScriptedMessenger quiet;
        test::recordAnsweredRun(*program->g, {110}, "O17,B110,0\n");
        // Recovery posts the answered run for 110 and takes its row out, which is why the SQL
        // below enters 110 again.
        RecoverPaymentRuns(*program->g, quiet);
        PaymentRunJournal journal(*program->g);
        journal.markInterrupted(journal.recordSent("sha", test::rowsOf(*program->g, {101}), {}));
        program->sql(R"SQL(
INSERT INTO CheckEntered (CkID, CkNumber, CkPayee, CkAmount, CkDate, CkInvoice, CkRemark, CkStatus, CkVendorID,
  CkPostTo, CkPostToID, CkType, CkSplit)
 VALUES (110, NULL, 'ann lee', 100, '2026-03-02', 'INV-10', 'Lee draw', 'O', 0, 'O', 17, 'C', 'Y');
UPDATE CheckEntered SET CkAmount = '1,250.00' WHERE CkID = 102;
UPDATE journal.PaymentRuns SET SentAt = '2026-02-10 11:00:00';
)SQL");
        // The list and its marks are loaded when the screen opens, so it is closed and opened
        // again to see the changes.
        screen->close();
        openScreen();
        // Payee order: 101, 110, 107, 103, 105, 105, 102.
        QCOMPARE(rowMarks(), (QStringList{"*", "!", "", "", "", "", ""}));
        // An amount that cannot be read shows "?" and no row mark; only its tip and the legend
        // explain it.
        QCOMPARE(grid()->model()->index(6, 4).data().toString(), QString("?"));
        QCOMPARE(tip(0), QString("Check #101 to  Mary Smith  for $100.00 may already be paid: the payment run of "
                                 "2/10/2026 11:00 AM sent it and ended without an answer for it. Check with "
                                 "Orvanta before paying it again."));
        QCOMPARE(tip(1), QString("Check #110 to ann lee for $100.00 is not sent: it was already paid on 2/10/2026 "
                                 "11:00 AM."));
        QCOMPARE(tip(6), QString("Check #102 to Tom Lee is not sent: ") +
                             QString::fromStdString(test::rowsOf(*program->g, {102}).at(0).amountProblem) +
                             " Correct its amount in Hestora.");
        QCOMPARE(tip(2), QString());
        // The row header carries the same explanation as the cell.
        QCOMPARE(grid()->model()->headerData(1, Qt::Vertical, Qt::ToolTipRole).toString(), tip(1));
        QCOMPARE(legend(), QString(HeldMarkLegend) + "\n" + PaidMarkLegend + "; point at its row to see why.\n" +
                               UnreadableAmountLegend);
    }

    void aCheckHeldByARunThatStoppedIsMarkedAtOnce() {
        clickRow(3);  // 103: the service cannot be reached
        // Declines the question the run asks after the service could not be reached, so the run
        // stops and the screen stays open.
        messenger().answerNext(Answer::No);
        click("cmdMakePaymentsNow");
        QVERIFY(screen->isVisible());
        // The held mark appears without reopening the screen, and the selection is kept.
        QCOMPARE(rowMarks(), (QStringList{"", "", "", "*", "", "", ""}));
        QCOMPARE(selected(), (QStringList{"103/-30"}));
        QCOMPARE(legend(), QString(HeldMarkLegend));
    }

    void aDatabaseThatCannotBeReadIsReportedAndTheScreenStillOpens() {
        screen->close();
        // Closing the host database makes the next load fail with 3024. The error is shown as
        // critical, and the screen still opens with an empty grid.
        program->g->HostDatabase.reset();
        openScreen();
        QVERIFY(screen->isVisible());
        QCOMPARE(grid()->model()->rowCount(), 0);
        QCOMPARE(
            messenger().lines(),
            std::vector<std::string>{"[Orvanta] Unexpected error # 3024 occurred: The host database is not open."});
        QCOMPARE(messenger().shown[0].icon, MessageIcon::Critical);
    }
};

QTEST_MAIN(FrmMakePaymentsTest)
#include "FrmMakePaymentsTest.moc"
