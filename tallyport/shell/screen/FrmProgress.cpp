#include "FrmProgress.h"

#include "ScreenParts.h"
#include "StepThread.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace tp {
namespace {

constexpr int RefreshMs = 100;

int clamped(std::int64_t n) { return static_cast<int>(std::clamp<std::int64_t>(n, 0, INT_MAX)); }

}  // namespace

void FrmProgress::runModal(LongStep& step, QWidget* parent) {
    FrmProgress window(step, parent);
    // The worker's last act posts the end to the window, which then closes on this thread.
    StepThread worker(step, [&window] {
        QMetaObject::invokeMethod(
            &window, [&window] { window.stepEnded(); }, Qt::QueuedConnection);
    });
    window.exec();
    worker.finish();
}

FrmProgress::FrmProgress(LongStep& step, QWidget* parent) : QDialog(parent), step_(step) {
    setObjectName("frmProgress");
    setWindowTitle(QString::fromStdString(step.title()));
    setModal(true);
    setMinimumWidth(380);

    labProgress_ = namedLabel("labProgress", "", this);
    // The longer text while cancelling wraps instead of being cut off at the window's edge.
    labProgress_->setWordWrap(true);
    prgProgress_ = new QProgressBar(this);
    prgProgress_->setObjectName("prgProgress");
    prgProgress_->setTextVisible(false);
    cmdCancel_ = namedButton("cmdCancel", "Cancel", this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(labProgress_);
    layout->addWidget(prgProgress_);
    layout->addLayout(buttons);

    connect(cmdCancel_, &QPushButton::clicked, this, &FrmProgress::cmdCancel_Click);
    connect(&timer_, &QTimer::timeout, this, &FrmProgress::showProgress);
    timer_.start(RefreshMs);
    showProgress();
}

void FrmProgress::showProgress() {
    const StepProgress p = step_.progress();
    labProgress_->setText(QString::fromStdString(step_.describe(p)));
    // Before the step knows how many lines it holds, the bar only shows that it is busy.
    prgProgress_->setRange(0, clamped(p.total));
    prgProgress_->setValue(clamped(std::min(p.done, p.total)));
}

void FrmProgress::cmdCancel_Click() {
    if (ended_ || !cmdCancel_->isEnabled()) return;
    step_.cancel();
    cmdCancel_->setEnabled(false);
    cmdCancel_->setText("Cancelling...");
}

void FrmProgress::reject() {
    if (ended_) QDialog::reject();
    else cmdCancel_Click();
}

void FrmProgress::stepEnded() {
    ended_ = true;
    timer_.stop();
    showProgress();
    accept();
}

}  // namespace tp
