// ExpectModalDialog: for screen tests whose action opens a modal dialog (a message box, the login
// screen). While it lives it waits for the dialog and hands it to `act`, which answers it (fills
// it in, clicks a button). It never lets a test hang: a dialog that is still open after the time
// limit, or one that never appears, fails the test with a message, and an open dialog is closed so
// that the test goes on.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace tp::test {

class ExpectModalDialog {
public:
    explicit ExpectModalDialog(std::function<void(QWidget& dialog)> act, int timeoutMs = 5000);
    // Fails the test when no modal dialog was shown while it lived.
    ~ExpectModalDialog();
    ExpectModalDialog(const ExpectModalDialog&) = delete;
    ExpectModalDialog& operator=(const ExpectModalDialog&) = delete;

    bool shown() const { return shown_; }

private:
    void poll();
    void giveUp(const QString& why);

    std::function<void(QWidget&)> act_;
    int timeoutMs_;
    QTimer timer_;
    QElapsedTimer clock_;
    QPointer<QWidget> dialog_;
    bool shown_ = false;
    bool done_ = false;
};

}  // namespace tp::test
