#include "QtMessenger.h"

#include "FrmProgress.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QThread>

#include <stdexcept>

namespace tp {
namespace {

QString shown(const std::string& text) {
    QString s = QString::fromStdString(text);
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Critical: return QMessageBox::Critical;
    default: return QMessageBox::NoIcon;
    }
}

// Message boxes belong to the user's thread. A long step's work that asks for one (it must only do
// its work) fails with an internal error, reported on the user's thread once the step has ended.
void requireUserThread() {
    if (QThread::currentThread() != QCoreApplication::instance()->thread())
        throw std::logic_error("the messenger was called from a long step's worker thread");
}

}  // namespace

void QtMessenger::showMessage(const Message& message) {
    requireUserThread();
    QMessageBox box(qtIcon(message.icon), QString::fromStdString(message.title), shown(message.text), QMessageBox::Ok,
                    QApplication::activeWindow());
    // The reason behind the message (why an exchange failed) is part of the visible text, below
    // the message's own words; OK keeps the focus.
    if (!message.details.empty()) box.setInformativeText(shown(message.details));
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

Answer QtMessenger::ask(const std::string& text, const std::string& title, MessageIcon icon, Answer defaultAnswer) {
    requireUserThread();
    QMessageBox box(qtIcon(icon), QString::fromStdString(title), shown(text), QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setDefaultButton(defaultAnswer == Answer::Yes ? QMessageBox::Yes : QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

std::optional<std::filesystem::path> QtMessenger::chooseFolder(const std::string& title,
                                                              const std::filesystem::path& start) {
    requireUserThread();
    const QString chosen = QFileDialog::getExistingDirectory(QApplication::activeWindow(),
                                                             QString::fromStdString(title),
                                                             QString::fromStdString(start.string()));
    if (chosen.isEmpty()) return std::nullopt;
    return std::filesystem::path(chosen.toStdString());
}

void QtMessenger::setBusy(bool busy) {
    if (busy == busy_) return;
    busy_ = busy;
    if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
}

void QtMessenger::runLongStep(LongStep& step) {
    struct BusyButAnswering {
        BusyButAnswering() { QApplication::setOverrideCursor(Qt::BusyCursor); }
        ~BusyButAnswering() { QApplication::restoreOverrideCursor(); }
    } pointer;
    FrmProgress::runModal(step, QApplication::activeWindow());
}

}  // namespace tp
