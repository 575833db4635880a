// frmDownload: the review screen of the downloaded rent payments, shown modally by the main menu's
// download command. Each opening loads the pending payment file into the grid (PaymentReview); the
// user removes wrong rows (select them with the record selectors, press Delete), or all of them
// with "Delete ALL", chooses how remarks are formed, whether management fees are charged and
// whether a deposit entry is made, prints the list, and posts with "Update Hestora Ledgers NOW".
// Payments that look like payments already posted (or listed twice) are marked in colour, with a
// line under the grid saying how many, and noted on the printout; the update asks before posting
// them. Closing with unposted rows asks first. The screen is created once per run and reused.
// "One deposit per deposit date" beside the deposit number makes one deposit per deposit date of
// the records; the choice is remembered in the user's settings (key "DepositPerDate") when the
// screen is given them.
#pragma once

#include "PostingChoices.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QTableView;

namespace tp {

struct Globals;
class CredentialStore;
class Messenger;
class PaymentReview;
class PaymentTableModel;

class FrmDownload : public QDialog {
    Q_OBJECT
public:
    FrmDownload(Globals& g, Messenger& messenger, QWidget* parent = nullptr);
    ~FrmDownload() override;

    // Loads the screen and shows it modally until it closes.
    void showModal();
    // The load alone (showModal runs it first).
    void Form_Load();

    PaymentReview& review() { return *review_; }
    // The choices for the posting, as the screen shows them now.
    PostingChoices postingChoices() const;

    // How the printer is chosen: the print dialog, unless a test sets another way (false: cancelled).
    using PrinterChooser = std::function<bool(QPrinter&)>;
    void setPrinterChooser(PrinterChooser chooser) { choosePrinter_ = std::move(chooser); }
    // Where the deposit-per-date choice is remembered (none: it starts unchecked every time).
    void setSettings(CredentialStore* settings) { settings_ = settings; }

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void optRemark_Click(int choice);
    void txtCreateDeposit_LostFocus();
    void deleteSelectedRows();
    void cmdDeleteAll_Click();
    void cmdPrintScreen_Click();
    void cmdUpdate_Click();
    void PrintScreen();
    // Labels and commands as the review has them.
    void showReviewState();
    // Marks the rows that look like payments already posted, and says how many under the grid.
    void showRepeatedPayments();
    // Runs a handler so that no error in it ends the program, and shows the review's state after.
    void handle(const std::function<void()>& handler);

    Globals& g_;
    Messenger& messenger_;
    std::unique_ptr<PaymentReview> review_;
    PaymentTableModel* model_;
    PrinterChooser choosePrinter_;
    QTableView* gridACHDownload_;
    QLabel* labOrvantaPayments_;
    QLabel* labTransTotal_;
    QLabel* labRepeats_;
    std::vector<std::string> repeatNotes_;
    QButtonGroup* optRemark_;
    QLineEdit* txtRemark_;
    QCheckBox* chkPostMgmtFees_;
    QCheckBox* chkCreateDeposit_;
    QCheckBox* chkDepositPerDate_;
    CredentialStore* settings_ = nullptr;
    QLineEdit* txtCreateDeposit_;
    QPushButton* cmdUpdate_;
    QPushButton* cmdDeleteAll_;
    QPushButton* cmdPrintScreen_;
    QPushButton* cmdExit_;
};

}  // namespace tp
