// frmProgress: the progress window of a long step (an exchange with the service). It runs the step
// on a worker thread and stays open, modal, until the step ends: its title is the step's ("Orvanta -
// Exchange in progress"), a line and a bar show how far the step got ("Sent 3 of 10 lines"), and
// Cancel asks the step to stop. The window stays until the step has really stopped (a line in
// flight may still be answered), so that what comes after it always sees the step's end. Escape
// and the window's close box are the same as Cancel. While it is open, the other windows repaint
// but take no clicks or keys, so nothing the user did meanwhile runs afterwards.
#pragma once

#include "LongStep.h"

#include <QDialog>
#include <QTimer>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tp {

class FrmProgress : public QDialog {
    Q_OBJECT
public:
    // Runs `step` to its end while the window shows; throws again, here, what the step threw.
    static void runModal(LongStep& step, QWidget* parent);

    FrmProgress(LongStep& step, QWidget* parent = nullptr);

    void reject() override;

private:
    void showProgress();
    void cmdCancel_Click();
    void stepEnded();

    LongStep& step_;
    QLabel* labProgress_;
    QProgressBar* prgProgress_;
    QPushButton* cmdCancel_;
    QTimer timer_;
    bool ended_ = false;
};

}  // namespace tp
