/*
 * Builds the modal history window with two tabs: postings of rent payments with their payments and
 * returns, plus payment runs; and a yearly table of payouts by payee. Form_Load fills the postings
 * grid and selects the newest posting not undone. That selection fires loadPostedPayments, which
 * reads the posting's payments by the batch id kept in its first cell. Form_Load then calls
 * loadPaymentRuns, which fills the runs grid, rebuilds the year list and refills the payouts
 * through cboYear_Click. Undo and Record Returned Payment go through handle, which reads the whole
 * history again afterwards; the print, CSV and return dialogs are held as replaceable functions.
 */
#include "FrmPostingHistory.h"

#include "CalendarDate.h"
#include "DlgReturnedPayment.h"
#include "ExchangeFiles.h"
#include "Globals.h"
#include "JournalBatch.h"
#include "JournalPaymentRun.h"
#include "Messenger.h"
#include "PayeePayouts.h"
#include "PostedPayment.h"
#include "PostingUndo.h"
#include "RecordedReturn.h"
#include "ReportedCommand.h"
#include "PrintoutFile.h"
#include "ScreenParts.h"
#include "TextRules.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <set>

namespace tp {
namespace {

// Each grid's column count comes from the length of its caption array, and the row fillers below
// write to those columns by index, so a caption added or moved here must match them.
constexpr const char* Captions[] = {"Posted", "By", "Payment File", "Payments", "Total", "Deposit #", "Undone"};
constexpr const char* RunCaptions[] = {"Run",      "Sent",           "By",   "Checks", "Paid", "Total Paid",
                                       "Rejected", "Without Answer", "State"};
constexpr const char* PaymentCaptions[] = {"ID", "Date", "Tenant ID", "Unit ID", "Amount", "Check #", "Returned"};
constexpr const char* PayoutCaptions[] = {"Payee ID", "Name", "Checks", "Total", "First Date", "Last Date"};
constexpr const char* PayoutsTitle = "Orvanta Payouts";

// Takes any array of C strings; the abbreviated template accepts each caption array with its own
// length.
QStringList captionList(const auto& captions) {
    QStringList list;
    for (const char* caption : captions) list << caption;
    return list;
}

// Every grid is read-only and selects one whole row at a time, so the first selected item names
// the row the buttons act on.
QTableWidget* historyGrid(const char* name, const QStringList& captions, QWidget* parent) {
    auto* grid = new QTableWidget(0, static_cast<int>(captions.size()), parent);
    grid->setObjectName(name);
    grid->setHorizontalHeaderLabels(captions);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setVisible(false);
    // Every column as wide as its text; the last one too.
    grid->horizontalHeader()->setStretchLastSection(false);
    return grid;
}

QTableWidgetItem* cell(const std::string& text, bool right = false) {
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (right) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

FrmPostingHistory::FrmPostingHistory(Globals& g, Messenger& messenger, QWidget* parent)
    : QDialog(parent), g_(g), messenger_(messenger) {
    setObjectName("frmPostingHistory");
    setWindowTitle("Orvanta Posting History");
    setModal(true);
    resize(980, 480);

    auto* labHistory = namedLabel(
        "labHistory",
        "Every posting of Orvanta rent payments to the Hestora ledgers, the latest first. 'Undo' takes back the latest posting that is not undone: its ledger transactions, management fees, deposit and "
        "splits are removed, the balances it changed are set back, and its payment file becomes pending again, so "
        "that it can be corrected and posted anew.",
        this, true);

    gridPostingHistory_ = historyGrid("gridPostingHistory", captionList(Captions), this);

    labUndo_ = namedLabel("labUndo", "", this, true);
    auto* labPostedPayments = namedLabel(
        "labPostedPayments",
        "The payments of the posting selected, and its returns. When the bank sends a payment back outside Orvanta (a bank notice), "
        "'Record Returned Payment...' posts its exact reversal.",
        this, true);
    gridPostedPayments_ = historyGrid("gridPostedPayments", captionList(PaymentCaptions), this);
    cmdRecordReturn_ = namedButton("cmdRecordReturn", "&Record Returned Payment...", this);
    // Auto-default is turned off on each button so that giving one focus does not make it the
    // button Enter presses.
    cmdRecordReturn_->setAutoDefault(false);
    // Stays off until a payment that can still be returned is selected in the payments grid.
    cmdRecordReturn_->setEnabled(false);
    auto* labPaymentRuns = namedLabel(
        "labPaymentRuns",
        QString("Payment runs to owners and vendors, the latest first. ") + PaymentRunNotUndoableText, this,
        true);
    gridPaymentRuns_ = historyGrid("gridPaymentRuns", captionList(RunCaptions), this);
    cmdUndo_ = namedButton("cmdUndo", "&Undo", this);
    cmdUndo_->setAutoDefault(false);
    cmdPrintRemittance_ = namedButton("cmdPrintRemittance", PrintRemittanceCaption, this);
    cmdPrintRemittance_->setAutoDefault(false);
    // Stays off until a payment run is selected; loadPaymentRuns turns it off again each time it
    // refills the grid.
    cmdPrintRemittance_->setEnabled(false);
    auto* cmdExit = namedButton("cmdExit", "&Exit", this);
    cmdExit->setAutoDefault(false);

    auto* history = new QWidget(this);
    auto* historyLayout = new QVBoxLayout(history);
    historyLayout->addWidget(labHistory);
    historyLayout->addWidget(gridPostingHistory_, 1);
    historyLayout->addWidget(labUndo_);
    historyLayout->addWidget(labPostedPayments);
    historyLayout->addWidget(gridPostedPayments_, 1);
    historyLayout->addWidget(labPaymentRuns);
    historyLayout->addWidget(gridPaymentRuns_, 1);

    auto* payouts = new QWidget(this);
    auto* labYear = namedLabel("labYear", "&Year:", payouts);
    cboYear_ = new QComboBox(payouts);
    cboYear_->setObjectName("cboYear");
    labYear->setBuddy(cboYear_);
    cmdExport_ = namedButton("cmdExport", "E&xport...", payouts);
    cmdExport_->setAutoDefault(false);
    gridPayouts_ = historyGrid("gridPayouts", captionList(PayoutCaptions), payouts);
    labPayouts_ = namedLabel("labPayouts", "", payouts, true);
    auto* yearRow = new QHBoxLayout;
    yearRow->addWidget(labYear);
    yearRow->addWidget(cboYear_);
    yearRow->addStretch();
    yearRow->addWidget(cmdExport_);
    auto* payoutsLayout = new QVBoxLayout(payouts);
    payoutsLayout->addWidget(namedLabel("labPayoutsTitle",
                                        "What each owner and vendor was paid by Orvanta transfer in the year "
                                        "(by the payment run's date), for the checks before the year's tax forms.",
                                        payouts, true));
    payoutsLayout->addLayout(yearRow);
    payoutsLayout->addWidget(gridPayouts_, 1);
    payoutsLayout->addWidget(labPayouts_);

    tabHistory_ = new QTabWidget(this);
    tabHistory_->setObjectName("tabHistory");
    tabHistory_->addTab(history, "Postings and Payment Runs");
    tabHistory_->addTab(payouts, "Payouts by Payee");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdUndo_);
    buttons->addWidget(cmdRecordReturn_);
    buttons->addWidget(cmdPrintRemittance_);
    buttons->addStretch();
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabHistory_, 1);
    layout->addLayout(buttons);

    choosePrinter_ = remittancePrintDialog(this);
    // By default the return's dialog runs modally and only OK counts as an answer;
    // setReturnDialogRunner replaces this.
    runReturnDialog_ = [](DlgReturnedPayment& dialog) { return dialog.exec() == QDialog::Accepted; };
    // An empty name from the save dialog means it was cancelled, which cmdExport_Click takes as
    // writing nothing.
    chooseCsvFile_ = [this](const std::filesystem::path& proposed) -> std::optional<std::filesystem::path> {
        const QString file = QFileDialog::getSaveFileName(this, "Export Payouts by Payee",
                                                          QString::fromStdString(proposed.string()),
                                                          "CSV files (*.csv)");
        if (file.isEmpty()) return std::nullopt;
        return std::filesystem::path(file.toStdString());
    };

    // Both buttons go through handle, so the history is read again after the action, whatever it
    // changed.
    connect(cmdUndo_, &QPushButton::clicked, this, [this] { handle([&] { cmdUndo_Click(); }); });
    connect(cmdRecordReturn_, &QPushButton::clicked, this, [this] { handle([&] { cmdRecordReturn_Click(); }); });
    // Any new selection, including the one Form_Load makes, reloads the payments of that posting.
    connect(gridPostingHistory_, &QTableWidget::itemSelectionChanged, this,
            [this] { runReported(messenger_, [&] { loadPostedPayments(); }); });
    connect(gridPostedPayments_, &QTableWidget::itemSelectionChanged, this, [this] {
        const PostedPayment* payment = selectedPayment();
        // Enabled only for a payment that is not itself a return and has not been returned
        // already.
        cmdRecordReturn_->setEnabled(payment && !payment->isReturn && !payment->returned());
    });
    connect(cmdPrintRemittance_, &QPushButton::clicked, this,
            [this] { runReported(messenger_, [&] { cmdPrintRemittance_Click(); }); });
    connect(gridPaymentRuns_, &QTableWidget::itemSelectionChanged, this,
            [this] { cmdPrintRemittance_->setEnabled(!gridPaymentRuns_->selectedItems().isEmpty()); });
    // Fires on each index change, so loadPaymentRuns blocks its signals while it rebuilds the list
    // and then calls cboYear_Click once itself.
    connect(cboYear_, &QComboBox::currentIndexChanged, this,
            [this] { runReported(messenger_, [&] { cboYear_Click(); }); });
    connect(cmdExport_, &QPushButton::clicked, this, [this] { runReported(messenger_, [&] { cmdExport_Click(); }); });
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
}

FrmPostingHistory::~FrmPostingHistory() = default;

// The reload is a runReported call of its own after the handler's, so the lists show the state the
// action left.
void FrmPostingHistory::handle(const std::function<void()>& handler) {
    runReported(messenger_, handler);
    runReported(messenger_, [&] { Form_Load(); });
}

void FrmPostingHistory::showModal() {
    runReported(messenger_, [&] { Form_Load(); });
    centreOverMainMenu(*this);
    exec();
}

// Clearing and zeroing the row count drops the old rows and their selection. Undo stays off until
// a posting not undone is found.
void FrmPostingHistory::Form_Load() {
    gridPostingHistory_->clearContents();
    gridPostingHistory_->setRowCount(0);
    cmdUndo_->setEnabled(false);
    labUndo_->setText("There is no posting to undo.");
    const std::vector<JournalBatch> batches = readPostingHistory(g_);
    gridPostingHistory_->setRowCount(static_cast<int>(batches.size()));
    int undoable = -1;
    for (int row = 0; row < static_cast<int>(batches.size()); ++row) {
        const JournalBatch& batch = batches[static_cast<std::size_t>(row)];
        gridPostingHistory_->setItem(row, 0, cell(journalTimeText(batch.posted.at)));
        gridPostingHistory_->setItem(row, 1, cell(batch.posted.by));
        // The batch's id rides on the first cell, where loadPostedPayments reads it back to find
        // the posting's payments.
        gridPostingHistory_->item(row, 0)->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(batch.id));
        gridPostingHistory_->setItem(row, 2, cell(batch.sourceText()));
        gridPostingHistory_->setItem(row, 3, cell(batch.paymentsText(), true));
        gridPostingHistory_->setItem(row, 4, cell(batch.total.toCurrencyText(), true));
        gridPostingHistory_->setItem(row, 5, cell(batch.depositNumber.value_or(""), true));
        gridPostingHistory_->setItem(row, 6, cell(batch.undoneText()));
        // Only the first row not undone is kept, and later rows never replace it; with the list
        // newest first, this is the newest posting not undone.
        if (undoable < 0 && !batch.undone) undoable = row;
    }
    gridPostingHistory_->resizeColumnsToContents();
    // The runs and payouts are refreshed before the early return below, so they are read even when
    // every posting is undone.
    loadPaymentRuns();
    if (undoable < 0) return;
    // Selecting the row fires itemSelectionChanged, which loads that posting's payments into the
    // grid below.
    gridPostingHistory_->selectRow(undoable);
    cmdUndo_->setEnabled(true);
    labUndo_->setText(QString::fromStdString(
        "The last posting not undone: " + batches[static_cast<std::size_t>(undoable)].description() + "."));
}

void FrmPostingHistory::loadPostedPayments() {
    gridPostedPayments_->clearContents();
    gridPostedPayments_->setRowCount(0);
    // The vector and grid are emptied first, so when no posting is selected both stay empty and
    // the button stays off.
    cmdRecordReturn_->setEnabled(false);
    payments_.clear();
    const QList<QTableWidgetItem*> selected = gridPostingHistory_->selectedItems();
    if (selected.isEmpty()) return;
    // The batch id sits on column 0 of the row, whichever cell of the row was picked.
    const QTableWidgetItem* first = gridPostingHistory_->item(selected.front()->row(), 0);
    if (!first) return;
    payments_ = readPostingRows(g_, first->data(Qt::UserRole).toLongLong());
    gridPostedPayments_->setRowCount(static_cast<int>(payments_.size()));
    for (int row = 0; row < static_cast<int>(payments_.size()); ++row) {
        const PostedPayment& p = payments_[static_cast<std::size_t>(row)];
        gridPostedPayments_->setItem(row, 0, cell(p.id()));
        gridPostedPayments_->setItem(row, 1, cell(shortDateText(p.date), true));
        gridPostedPayments_->setItem(row, 2, cell(p.tenant, true));
        gridPostedPayments_->setItem(row, 3, cell(p.unit, true));
        gridPostedPayments_->setItem(row, 4, cell(p.amount.toCurrencyText(), true));
        gridPostedPayments_->setItem(row, 5, cell(p.checkNumber, true));
        gridPostedPayments_->setItem(row, 6, cell(p.returnedText()));
    }
    gridPostedPayments_->resizeColumnsToContents();
}

const PostedPayment* FrmPostingHistory::selectedPayment() const {
    const QList<QTableWidgetItem*> selected = gridPostedPayments_->selectedItems();
    if (selected.isEmpty()) return nullptr;
    const auto row = static_cast<std::size_t>(selected.front()->row());
    // The row is checked against payments_, so a grid row with no matching payment gives null
    // rather than reading past the vector.
    return row < payments_.size() ? &payments_[row] : nullptr;
}

void FrmPostingHistory::cmdRecordReturn_Click() {
    const PostedPayment* selected = selectedPayment();
    if (!selected || selected->isReturn) return;
    // The payment is copied because selected points into payments_, which loadPostedPayments
    // clears and refills whenever the posting selection changes, and events still run while the
    // dialog is open.
    const PostedPayment payment = *selected;
    DlgReturnedPayment dialog(payment, this);
    // Nothing is recorded when the dialog is cancelled; handle still reloads the history
    // afterwards.
    if (!runReturnDialog_(dialog)) return;
    RecordReturnedPayment(g_, messenger_, payment.batchID, payment.record, dialog.returnDate(), dialog.reason());
}

void FrmPostingHistory::loadPaymentRuns() {
    const std::vector<JournalPaymentRun> runs = readPaymentRunHistory(g_);
    gridPaymentRuns_->clearContents();
    gridPaymentRuns_->setRowCount(static_cast<int>(runs.size()));
    // The set keeps each year once, largest first. It starts with the current year, so the list is
    // never empty even with no runs on record.
    std::set<int, std::greater<>> years = {CalendarDate::today().year};
    for (int row = 0; row < static_cast<int>(runs.size()); ++row) {
        const JournalPaymentRun& run = runs[static_cast<std::size_t>(row)];
        gridPaymentRuns_->setItem(row, 0, cell(std::to_string(run.id), true));
        gridPaymentRuns_->setItem(row, 1, cell(journalTimeText(run.sent.at)));
        gridPaymentRuns_->setItem(row, 2, cell(run.sent.by));
        gridPaymentRuns_->setItem(row, 3, cell(std::to_string(run.checkCount), true));
        gridPaymentRuns_->setItem(row, 4, cell(std::to_string(run.paid), true));
        gridPaymentRuns_->setItem(row, 5, cell(run.paidTotal.toCurrencyText(), true));
        gridPaymentRuns_->setItem(row, 6, cell(std::to_string(run.rejected), true));
        gridPaymentRuns_->setItem(row, 7, cell(std::to_string(run.unanswered), true));
        gridPaymentRuns_->setItem(row, 8, cell(run.stateText() + " (cannot be undone)"));
        // The year is the first four characters of the run's sent time; text that is not a whole
        // number, or is zero or less, adds no year.
        if (const std::optional<std::int64_t> year = numericValueWhole(run.sent.at.substr(0, 4)); year && *year > 0)
            years.insert(static_cast<int>(*year));
    }
    gridPaymentRuns_->resizeColumnsToContents();
    cmdPrintRemittance_->setEnabled(false);

    // The years to choose from, the year chosen kept.
    const std::optional<int> chosen = chosenYear();
    {
        // Signals are blocked while the list is rebuilt, so clearing and refilling does not reload
        // the payouts for each passing index; the one reload follows below.
        const QSignalBlocker quiet(cboYear_);
        cboYear_->clear();
        for (int year : years) cboYear_->addItem(QString::number(year), year);
        const int at = chosen ? cboYear_->findData(*chosen) : -1;
        // The year chosen before stays chosen when it is still listed; otherwise the first,
        // largest year is chosen. For example, with runs in two earlier years and none this year,
        // the list holds three years, the current one first, and that year is chosen on the first
        // load.
        cboYear_->setCurrentIndex(at >= 0 ? at : 0);
    }
    cboYear_Click();
}

std::optional<int> FrmPostingHistory::chosenYear() const {
    if (cboYear_->currentIndex() < 0) return std::nullopt;
    return cboYear_->currentData().toInt();
}

void FrmPostingHistory::cboYear_Click() {
    gridPayouts_->clearContents();
    gridPayouts_->setRowCount(0);
    const std::optional<int> year = chosenYear();
    if (!year) return;
    const std::vector<PayeePayout> payouts = readPayeePayouts(g_, *year);
    gridPayouts_->setRowCount(static_cast<int>(payouts.size()));
    // The sum of the payees' totals, for the line under the grid: two payees paid 100.00 and 50.00
    // give "2 payees paid" with 150.00 in the currency form.
    Money total;
    for (int row = 0; row < static_cast<int>(payouts.size()); ++row) {
        const PayeePayout& p = payouts[static_cast<std::size_t>(row)];
        gridPayouts_->setItem(row, 0, cell(p.key));
        gridPayouts_->setItem(row, 1, cell(p.name));
        gridPayouts_->setItem(row, 2, cell(std::to_string(p.checks), true));
        gridPayouts_->setItem(row, 3, cell(p.total.toCurrencyText(), true));
        gridPayouts_->setItem(row, 4, cell(shortDateText(p.first), true));
        gridPayouts_->setItem(row, 5, cell(shortDateText(p.last), true));
        total += p.total;
    }
    gridPayouts_->resizeColumnsToContents();
    const std::size_t n = payouts.size();
    labPayouts_->setText(QString::fromStdString(
        n == 0 ? "No owner or vendor was paid by Orvanta transfer in " + std::to_string(*year) + "."
               : std::to_string(n) + (n == 1 ? " payee" : " payees") + " paid " + total.toCurrencyText() + " in " +
                     std::to_string(*year) + "."));
    // Export is offered only when the year has at least one payee to write.
    cmdExport_->setEnabled(n > 0);
}

void FrmPostingHistory::cmdExport_Click() {
    const std::optional<int> year = chosenYear();
    if (!year) return;
    const std::string yearText = std::to_string(*year);
    // The proposed name is the payouts title, a space, the year and ".csv".
    std::string fileName = PayoutsTitle;
    fileName.append(" ").append(yearText).append(".csv");
    const std::optional<std::filesystem::path> file = chooseCsvFile_(proposedPrintoutFile(g_.ProgramFolder, fileName));
    if (!file) return;
    // The payouts are read again from the journal rather than taken from the grid, so the file
    // holds what the journal holds at the time of export.
    writeFileAtomically(*file, payoutsCsv(readPayeePayouts(g_, *year)));
    messenger_.message("The payouts by payee of " + yearText + " are exported.\r\r" + file->string(),
                       PayoutsTitle, MessageIcon::Information);
}

void FrmPostingHistory::cmdPrintRemittance_Click() {
    const QList<QTableWidgetItem*> selected = gridPaymentRuns_->selectedItems();
    if (selected.isEmpty()) return;
    // The run id is the text of the row's first cell, which loadPaymentRuns wrote from the run's
    // id.
    const QTableWidgetItem* id = gridPaymentRuns_->item(selected.front()->row(), 0);
    // choosePrinter_ is the print dialog from remittancePrintDialog unless setPrinterChooser
    // replaced it.
    PrintRemittanceAdvices(g_, messenger_, id->text().toLongLong(), choosePrinter_);
}

void FrmPostingHistory::cmdUndo_Click() {
    // The grid shows the posting undone before the message says so.
    UndoLastPosting(g_, messenger_, [this] { runReported(messenger_, [&] { Form_Load(); }); });
}

}  // namespace tp
