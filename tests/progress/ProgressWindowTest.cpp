// The progress window on the offscreen platform. Under the real main menu, an "Upload All Info NOW"
// held by the service stand-in shows the window with its live count while the menu takes no
// clicks, and Cancel ends the exchange with its one message; a payment request still waiting at
// Cancel shows that the window waits for its answer, counting down the seconds left, and ends saying
// what that means. The desktop messenger shows a step's own title and line, keeps a busy pointer
// that still answers, treats Escape as Cancel and throws the step's error again on the caller's
// thread; a message asked for by the step's work is refused.
#include "AppError.h"
#include "FrmOrvantaMain.h"
#include "FrmProgress.h"
#include "ModalDialog.h"
#include "ProgramFolder.h"
#include "QtMessenger.h"
#include "ServiceExchange.h"
#include "SimServer.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

using namespace tp;
using tp::test::ExpectModalDialog;
using tp::test::ProgramFolder;
using tp::test::SimServer;

namespace {

// The test messenger with the real progress window: messages are recorded, long steps run as the
// desktop program runs them.
class WindowedMessenger : public test::ScriptedMessenger {
public:
    void runLongStep(LongStep& step) override { FrmProgress::runModal(step, QApplication::activeWindow()); }
};

// A click as the window system delivers it, so that a window blocked by a modal one ignores it.
void clickAsTheUserDoes(QWidget* widget) {
    QVERIFY(widget);
    QWidget* window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, widget->rect().center()));
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A step whose work the test gives; cancelled() tells whether Cancel came.
class ScriptedStep : public LongStep {
public:
    explicit ScriptedStep(std::function<void(const ScriptedStep&)> work) : work_(std::move(work)) {}
    void run() override { work_(*this); }
    bool cancelled() const { return cancelled_; }
    StepProgress progress() const override { return {3, 10}; }
    void cancel() override { cancelled_ = true; }
    std::string title() const override { return "Reading the file"; }
    std::string describe(StepProgress p) const override {
        return "Read " + std::to_string(p.done) + " of " + std::to_string(p.total) + " records";
    }
    std::string unit() const override { return "records"; }

private:
    std::function<void(const ScriptedStep&)> work_;
    std::atomic<bool> cancelled_{false};
};

}  // namespace

class ProgressWindowTest : public QObject {
    Q_OBJECT

private slots:
    void aHeldUploadShowsTheWindowIgnoresTheMenuAndCancelEndsIt() {
        ProgramFolder program(ProgramFolder::Contents::DemoPortfolio);
        WindowedMessenger messenger;
        FrmOrvantaMain menu(*program.g, messenger, *program.store, defaultUploaderFactory());
        SimServer sim({"--stall", "t:1"});  // the first tenant line waits for its answer
        program.logIn(sim.url());
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        auto* uploadAll = menu.findChild<QPushButton*>("cmdUploadAll");

        ExpectModalDialog window(
            [&](QWidget& dialog) {
                QCOMPARE(dialog.objectName(), QString("frmProgress"));
                QCOMPARE(dialog.windowTitle(), QString("Orvanta - Exchange in progress"));
                QVERIFY(sim.waitForLog("op=t stalling"));
                // The setup lines are answered; the window keeps showing the count meanwhile.
                QTRY_COMPARE(dialog.findChild<QLabel*>("labProgress")->text(), QString("Sent 8 of 17 lines"));
                QVERIFY(messenger.busy);
                clickAsTheUserDoes(uploadAll);
                QCOMPARE(QApplication::activeModalWidget(), &dialog);
                clickAsTheUserDoes(dialog.findChild<QPushButton*>("cmdCancel"));
            },
            60000);
        clickAsTheUserDoes(uploadAll);  // returns when the exchange has ended
        QCoreApplication::processEvents();

        QVERIFY(window.shown());
        QCOMPARE(messenger.lines(),
                 std::vector<std::string>{"[Hestora Orvanta] The exchange was cancelled after 8 of 17 lines."});
        QVERIFY(!messenger.shown[0].busyWhenShown);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(program.g->Last.LastStatus, std::int16_t(9999));
        // One exchange only, and nothing sent after the held line: the click during it did nothing.
        const std::string log = sim.stop();
        QCOMPARE(occurrences(log, " op=s "), std::size_t(8));
        QCOMPARE(occurrences(log, " op=t "), std::size_t(1));
        QCOMPARE(occurrences(log, " op=p "), std::size_t(0));
    }

    void aPaymentRequestStillWaitingAtCancelShowsThatTheWindowWaitsForItsAnswerAndSaysWhatToDo() {
        ProgramFolder program(ProgramFolder::Contents::DemoPortfolio);
        WindowedMessenger messenger;
        FrmOrvantaMain menu(*program.g, messenger, *program.store, defaultUploaderFactory());
        SimServer sim({"--stall", "p"});  // the payment request waits for its answer
        program.logIn(sim.url());
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));

        ExpectModalDialog window(
            [&](QWidget& dialog) {
                QVERIFY(sim.waitForLog("op=p stalling"));
                auto* label = dialog.findChild<QLabel*>("labProgress");
                QTRY_COMPARE(label->text(), QString("Sent 16 of 17 lines"));
                clickAsTheUserDoes(dialog.findChild<QPushButton*>("cmdCancel"));
                // The seconds left count down, and the longer text wraps instead of being cut off.
                const QString waiting =
                    "Sent 16 of 17 lines. Cancelling: waiting for the answer to the request in "
                    "flight, at most %1 s more";
                QTRY_VERIFY(label->text() == waiting.arg(5) || label->text() == waiting.arg(4));
                QTRY_COMPARE_WITH_TIMEOUT(label->text(), waiting.arg(2), 10000);
                QVERIFY(label->wordWrap());
                QVERIFY(label->geometry().right() <= dialog.contentsRect().right());
            },
            60000);
        clickAsTheUserDoes(menu.findChild<QPushButton*>("cmdUploadAll"));
        QCoreApplication::processEvents();

        QVERIFY(window.shown());
        QCOMPARE(messenger.lines(), std::vector<std::string>{"[Hestora Orvanta] " + std::string(PaymentAnswerCutText)});
        QCOMPARE(messenger.shown[0].details, std::string("The operation was cancelled."));
        QCOMPARE(program.g->Last.LastStatus, std::int16_t(9999));
        QCOMPARE(occurrences(sim.stop(), " op=p status"), std::size_t(0));
    }

    void theMessengerShowsTheStepTreatsEscapeAsCancelAndThrowsItsErrorBack() {
        QtMessenger qt;
        qt.setBusy(true);
        ScriptedStep step([](const ScriptedStep& self) {  // waits for its cancel, then fails
            while (!self.cancelled()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            throw AppError(err::FileNotFound, "File not found");
        });
        ExpectModalDialog window([&](QWidget& dialog) {
            QCOMPARE(dialog.windowTitle(), QString("Reading the file"));
            QCOMPARE(dialog.findChild<QLabel*>("labProgress")->text(), QString("Read 3 of 10 records"));
            QVERIFY(QApplication::overrideCursor());
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);  // busy, yet Cancel answers
            QTest::keyClick(&dialog, Qt::Key_Escape);
            auto* cancel = dialog.findChild<QPushButton*>("cmdCancel");
            QVERIFY(!cancel->isEnabled());
            QCOMPARE(cancel->text(), QString("Cancelling..."));
        });
        QVERIFY_THROWS_EXCEPTION(AppError, qt.runLongStep(step));
        QVERIFY(window.shown());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        qt.setBusy(false);
        QVERIFY(!QApplication::overrideCursor());
    }

    void aMessageAskedForByTheStepsWorkIsRefusedAndReportedBack() {
        QtMessenger qt;
        ScriptedStep step([&qt](const ScriptedStep&) { qt.message("from the worker", "Orvanta"); });
        QVERIFY_THROWS_EXCEPTION(std::logic_error, qt.runLongStep(step));
        QVERIFY(!QApplication::activeModalWidget());
    }
};

QTEST_MAIN(ProgressWindowTest)
#include "ProgressWindowTest.moc"
