// The remittance advices and the payouts on the screens, driven through their real widgets on the
// offscreen platform, on three posted payment runs (PaidRunsFixture.h): the posting history's
// "Print Remittance Advices..." for the run row selected, its "Payouts by Payee" page over two
// years with Export writing the golden CSV, and the payment screen offering the advices once a run
// has paid a check.
// Qt comes first: moc reads the includes of this file and cannot read <compare> on its own.
#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

#include "ExchangeFiles.h"
#include "FrmMakePayments.h"
#include "FrmOrvantaMain.h"
#include "FrmPostingHistory.h"
#include "PaidRunsFixture.h"
#include "PdfText.h"
#include "ScreenWidgets.h"
#include "SimServer.h"

#include <memory>

using namespace tp;
using tp::test::childOf;
using tp::test::click;

// Each slot runs against a fresh program folder, created and logged in by init and dropped by
// cleanup.
class RemittanceScreenTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::ProgramFolder> program;

    // A printer chooser that prints to `pdf`, as a user choosing a PDF file does.
    static RemittancePrinterChooser printTo(const std::filesystem::path& pdf, QString* proposed = nullptr) {
        // The form's proposed file name is recorded before the printer is pointed at the PDF path,
        // and returning true lets printing go ahead.
        return [pdf, proposed](QPrinter& printer) {
            if (proposed) *proposed = printer.outputFileName();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdf.string()));
            return true;
        };
    }
    // Returns the cell texts of one row in column order, for comparing with a QStringList.
    static QStringList rowOf(const QTableWidget& grid, int row) {
        QStringList cells;
        for (int c = 0; c < grid.columnCount(); ++c) cells << grid.item(row, c)->text();
        return cells;
    }

private slots:
    void init() {
        program = std::make_unique<test::ProgramFolder>();
        program->logIn();
    }
    void cleanup() { program.reset(); }

    void theHistoryPrintsTheAdvicesOfTheRunSelected() {
        // Three paid runs are posted; row 1 of the grid is run 2, and printing is disabled until a
        // run row is selected.
        test::postPaidRuns(*program);
        FrmPostingHistory history(*program->g, program->messenger);
        history.Form_Load();
        history.show();
        auto* runs = childOf<QTableWidget>(history, "gridPaymentRuns");
        QCOMPARE(runs->rowCount(), 3);
        QCOMPARE(runs->item(1, 0)->text(), QString("2"));
        auto* print = childOf<QPushButton>(history, "cmdPrintRemittance");
        QCOMPARE(print->text(), QString("Print Remittance Advices..."));
        QVERIFY(!print->isEnabled());

        const std::filesystem::path pdf = program->folder / "advice.pdf";
        QString proposed;
        history.setPrinterChooser(printTo(pdf, &proposed));
        runs->selectRow(1);
        QVERIFY(print->isEnabled());
        program->messenger.shown.clear();
        click(history, "cmdPrintRemittance");
        // The proposed name uses the run date as 2026-01-05, while the message shows it as
        // 1/5/2026.
        QVERIFY(proposed.endsWith("/Orvanta Remittance 2026-01-05.pdf"));
        QCOMPARE(program->messenger.lines(),
                 std::vector<std::string>{"[Orvanta Remittance] Remittance advices for 3 payees of the payment run of "
                                          "1/5/2026 are printed.\r\r" + pdf.string()});
        const std::string text = test::pdfText(pdf);
        for (const char* present : {"Mary Smith, Jr.", "Green Lawn Care", "Tom Lee", "Payment run 2 of 1/5/2026"})
            QVERIFY2(text.find(present) != std::string::npos, present);
        // Okafor is left out of the advices for run 2.
        QVERIFY2(text.find("Okafor") == std::string::npos, text.c_str());
    }

    void thePayoutsByPayeeListEachYearAndExportTheGoldenCsv() {
        test::postPaidRuns(*program);
        FrmPostingHistory history(*program->g, program->messenger);
        history.Form_Load();
        history.show();
        // Tab 1 is the payouts page; the year list must offer both 2025 and 2026.
        childOf<QTabWidget>(history, "tabHistory")->setCurrentIndex(1);
        auto* year = childOf<QComboBox>(history, "cboYear");
        QVERIFY(year->findText("2025") >= 0);
        year->setCurrentIndex(year->findText("2026"));
        auto* grid = childOf<QTableWidget>(history, "gridPayouts");
        QCOMPARE(grid->rowCount(), 3);
        // Columns are payee ID, name, count, total, and first and last payment date; 300.00 +
        // 25.50 + 150.00 gives the $475.50 in the label.
        QCOMPARE(rowOf(*grid, 0), (QStringList{"O12", "Mary Smith, Jr.", "2", "$300.00", "1/5/2026", "2/10/2026"}));
        QCOMPARE(rowOf(*grid, 1), (QStringList{"O%17", "Tom Lee", "1", "$25.50", "1/5/2026", "1/5/2026"}));
        QCOMPARE(rowOf(*grid, 2), (QStringList{"V3", "Green Lawn Care", "1", "$150.00", "1/5/2026", "1/5/2026"}));
        QCOMPARE(childOf<QLabel>(history, "labPayouts")->text(), QString("3 payees paid $475.50 in 2026."));

        const std::filesystem::path csv = program->folder / "payouts.csv";
        std::filesystem::path proposed;
        // The chooser records the offered path and returns the test's own CSV path, so only the
        // proposed file name comes from the form.
        history.setCsvFileChooser([&](const std::filesystem::path& offered) -> std::optional<std::filesystem::path> {
            proposed = offered;
            return csv;
        });
        program->messenger.shown.clear();
        click(history, "cmdExport");
        QCOMPARE(proposed.filename().string(), std::string("Orvanta Payouts 2026.csv"));
        QCOMPARE(readFileBytes(csv), readFileBytes(TP_GOLDEN_DIR "/remittance/payouts-2026.csv"));
        QCOMPARE(program->messenger.lines(),
                 std::vector<std::string>{"[Orvanta Payouts] The payouts by payee of 2026 are exported.\r\r" +
                                          csv.string()});

        // Switching the year refills the same grid, leaving one 2025 payee.
        year->setCurrentIndex(year->findText("2025"));
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(rowOf(*grid, 0), (QStringList{"O17", "Ann Lee", "1", "$100.00", "12/30/2025", "12/30/2025"}));
    }

    void aRunThatPaidACheckOffersItsAdvicesBeforeThePaymentScreenCloses() {
        test::fillDisbursementFixture(*program);
        const auto sim = test::enrolledStandIn(*program, {"O12"});
        FrmOrvantaMain menu(*program->g, program->messenger, *program->store, defaultUploaderFactory());
        menu.show();
        click(menu, "cmdMakePayments");
        FrmMakePayments& screen = menu.makePaymentsScreen();
        const std::filesystem::path pdf = program->folder / "advice.pdf";
        screen.setPrinterChooser(printTo(pdf));
        auto* grid = childOf<QTableView>(screen, "gridMakePayments");
        // Cell text is trimmed because this payee is stored with surrounding spaces.
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            if (grid->model()->index(row, 0).data().toString().trimmed() == "Mary Smith") grid->selectRow(row);
        QCOMPARE(screen.selectedChecks().size(), std::size_t(1));
        program->messenger.answerNext(Answer::Yes);
        // Paying the single selected check leads the screen to ask about remittance advices; the
        // queued Yes answers it, so the advice PDF is printed and the screen closes.
        click(screen, "cmdMakePaymentsNow");

        const std::vector<std::string> lines = program->messenger.lines();
        QVERIFY(lines.size() >= 2);
        QCOMPARE(lines[lines.size() - 2],
                 std::string("[Orvanta Remittance] Print Remittance Advices for the payee this payment run paid?"));
        QVERIFY(lines.back().starts_with("[Orvanta Remittance] Remittance advices for 1 payee of the payment run of "));
        QVERIFY(test::pdfText(pdf).find("Mary Smith") != std::string::npos);
        QVERIFY(!screen.isVisible());
    }
};

QTEST_MAIN(RemittanceScreenTest)
#include "RemittanceScreenTest.moc"
