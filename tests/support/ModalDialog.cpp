/*
 * Polls QApplication::activeModalWidget every 10 ms from a timer, which still fires inside the
 * dialog's own event loop. It hands the first modal widget it finds to the action, then waits for
 * that widget to close. One clock times both waits: it starts at construction and restarts when
 * the dialog is caught, so each wait gets the full limit. giveUp ends either wait with a failure.
 */
#include "ModalDialog.h"

#include <QApplication>
#include <QDialog>
#include <QtTest>

namespace tp::test {

ExpectModalDialog::ExpectModalDialog(std::function<void(QWidget&)> act, int timeoutMs)
    : act_(std::move(act)), timeoutMs_(timeoutMs) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    clock_.start();
    timer_.start();
}

ExpectModalDialog::~ExpectModalDialog() {
    timer_.stop();
    if (!shown_) QTest::qFail("no modal dialog was shown", __FILE__, __LINE__);
}

void ExpectModalDialog::poll() {
    if (done_) return;
    if (!shown_) {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal) {
            shown_ = true;
            dialog_ = modal;
            clock_.restart();
            act_(*modal);
        } else if (clock_.elapsed() > timeoutMs_) {
            giveUp(QString("no modal dialog appeared within %1 ms").arg(timeoutMs_));
        }
        return;
    }
    if (!dialog_ || !dialog_->isVisible()) {
        done_ = true;
        timer_.stop();
    } else if (clock_.elapsed() > timeoutMs_) {
        giveUp(QString("the modal dialog \"%1\" was still open %2 ms after it was answered")
                   .arg(dialog_->windowTitle())
                   .arg(timeoutMs_));
    }
}

void ExpectModalDialog::giveUp(const QString& why) {
    done_ = true;
    shown_ = shown_ || dialog_;
    timer_.stop();
    QTest::qFail(why.toUtf8().constData(), __FILE__, __LINE__);
    // A QDialog is rejected and any other widget is closed, so its modal loop returns and the test
    // goes on.
    if (auto* dialog = qobject_cast<QDialog*>(dialog_.data())) dialog->reject();
    else if (dialog_) dialog_->close();
}

}  // namespace tp::test
