// frmPostingHistory: the postings of rent payments on record, opened modally from the main menu's
// "Posting History". It lists every posting, the latest first (when, by whom, the payment file's
// archived copy, the number of payments, their total, the deposit number, and whether it was
// undone), with the latest posting not undone selected; "Undo" takes that posting
// back after a question (PostingUndo) and the list is read again. Below, the payment runs to owners
// and vendors (run ID, when and by whom, checks sent and paid, total paid, rejected, without an
// answer, state), which cannot be undone, as the window says; "Print Remittance Advices..." prints
// the advices of the run selected. Below the postings, the payments of the posting selected (ID, date,
// tenant, unit, amount, check number, and whether it was returned) and its returns (with the payment
// each reverses and its reason); "Record Returned Payment..." asks
// for the return's date and reason (dlgReturnedPayment) and records the return of the payment
// selected (RecordReturnedPayment), for a bank notice of a payment the bank sent back. A second page, "Payouts by Payee", lists what each owner and
// vendor was paid in the year chosen (the years of the runs on record and the current one), and
// "Export..." writes the same as CSV to a file the user chooses ("Orvanta Payouts YYYY.csv" in the
// documents folder proposed). Created once per run and reused.
#pragma once

#include "RemittancePrinting.h"

#include <QDialog>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace tp {

class DlgReturnedPayment;
struct Globals;
struct PostedPayment;
class Messenger;

class FrmPostingHistory : public QDialog {
    Q_OBJECT
public:
    FrmPostingHistory(Globals& g, Messenger& messenger, QWidget* parent = nullptr);
    ~FrmPostingHistory() override;

    // Reads the history and shows the screen modally until it closes.
    void showModal();
    // Reads the history into the list.
    void Form_Load();

    // For tests: what stands in for the print dialog, and for the dialog choosing the CSV file
    // (given the file proposed; nothing when cancelled).
    using CsvFileChooser = std::function<std::optional<std::filesystem::path>(const std::filesystem::path&)>;
    void setPrinterChooser(RemittancePrinterChooser chooser) { choosePrinter_ = std::move(chooser); }
    void setCsvFileChooser(CsvFileChooser chooser) { chooseCsvFile_ = std::move(chooser); }
    // For tests: what shows the return's dialog (true when it was answered with OK).
    using ReturnDialogRunner = std::function<bool(DlgReturnedPayment&)>;
    void setReturnDialogRunner(ReturnDialogRunner runner) { runReturnDialog_ = std::move(runner); }

private:
    void cmdUndo_Click();
    void cmdRecordReturn_Click();
    void loadPostedPayments();
    const PostedPayment* selectedPayment() const;
    void cmdPrintRemittance_Click();
    void cboYear_Click();
    void cmdExport_Click();
    void handle(const std::function<void()>& handler);
    void loadPaymentRuns();
    std::optional<int> chosenYear() const;

    Globals& g_;
    Messenger& messenger_;
    QTabWidget* tabHistory_;
    QTableWidget* gridPostingHistory_;
    QTableWidget* gridPaymentRuns_;
    QLabel* labUndo_;
    QPushButton* cmdUndo_;
    QTableWidget* gridPostedPayments_;
    QPushButton* cmdRecordReturn_;
    std::vector<PostedPayment> payments_;
    QPushButton* cmdPrintRemittance_;
    QComboBox* cboYear_;
    QTableWidget* gridPayouts_;
    QLabel* labPayouts_;
    QPushButton* cmdExport_;
    RemittancePrinterChooser choosePrinter_;
    CsvFileChooser chooseCsvFile_;
    ReturnDialogRunner runReturnDialog_;
};

}  // namespace tp
