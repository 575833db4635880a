// frmPostingHistory: the postings of rent payments on record, opened modally from the main menu's
// "Posting History". It lists every posting, the latest first (when, by whom, the payment file's
// archived copy, the number of payments, their total, the deposit number, and whether it was
// undone), with the latest posting not undone selected; "Undo" takes that posting
// back after a question (PostingUndo) and the list is read again. Below, the payment runs to owners
// and vendors (when and by whom, checks sent and paid, total paid, rejected, without an answer,
// state), which cannot be undone, as the window says. Created once per run and reused.
#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace tp {

struct Globals;
class Messenger;

class FrmPostingHistory : public QDialog {
    Q_OBJECT
public:
    FrmPostingHistory(Globals& g, Messenger& messenger, QWidget* parent = nullptr);

    // Reads the history and shows the screen modally until it closes.
    void showModal();
    // Reads the history into the list.
    void Form_Load();

private:
    void cmdUndo_Click();
    void handle(const std::function<void()>& handler);
    void loadPaymentRuns();

    Globals& g_;
    Messenger& messenger_;
    QTableWidget* gridPostingHistory_;
    QTableWidget* gridPaymentRuns_;
    QLabel* labUndo_;
    QPushButton* cmdUndo_;
};

}  // namespace tp
