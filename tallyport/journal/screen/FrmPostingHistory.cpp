#include "FrmPostingHistory.h"

#include "JournalBatch.h"
#include "JournalPaymentRun.h"
#include "PostingUndo.h"
#include "ReportedCommand.h"
#include "ScreenParts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tp {
namespace {

constexpr const char* Captions[] = {"Posted", "By", "Payment File", "Payments", "Total", "Deposit #", "Undone"};
constexpr const char* RunCaptions[] = {"Sent", "By", "Checks", "Paid", "Total Paid", "Rejected", "Without Answer",
                                       "State"};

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

    QStringList captions;
    for (const char* caption : Captions) captions << caption;
    gridPostingHistory_ = historyGrid("gridPostingHistory", captions, this);

    labUndo_ = namedLabel("labUndo", "", this, true);
    auto* labPaymentRuns = namedLabel(
        "labPaymentRuns",
        QString("Payment runs to owners and vendors, the latest first. ") + PaymentRunNotUndoableText, this,
        true);
    QStringList runCaptions;
    for (const char* caption : RunCaptions) runCaptions << caption;
    gridPaymentRuns_ = historyGrid("gridPaymentRuns", runCaptions, this);
    cmdUndo_ = namedButton("cmdUndo", "&Undo", this);
    cmdUndo_->setAutoDefault(false);
    auto* cmdExit = namedButton("cmdExit", "&Exit", this);
    cmdExit->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdUndo_);
    buttons->addStretch();
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(labHistory);
    layout->addWidget(gridPostingHistory_, 1);
    layout->addWidget(labUndo_);
    layout->addWidget(labPaymentRuns);
    layout->addWidget(gridPaymentRuns_, 1);
    layout->addLayout(buttons);

    connect(cmdUndo_, &QPushButton::clicked, this, [this] { handle([&] { cmdUndo_Click(); }); });
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
}

void FrmPostingHistory::handle(const std::function<void()>& handler) {
    runReported(messenger_, handler);
    runReported(messenger_, [&] { Form_Load(); });
}

void FrmPostingHistory::showModal() {
    runReported(messenger_, [&] { Form_Load(); });
    centreOverMainMenu(*this);
    exec();
}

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
        gridPostingHistory_->setItem(row, 2, cell(batch.paymentFileCopy));
        gridPostingHistory_->setItem(row, 3, cell(std::to_string(batch.paymentCount), true));
        gridPostingHistory_->setItem(row, 4, cell(batch.total.toCurrencyText(), true));
        gridPostingHistory_->setItem(row, 5, cell(batch.depositNumber.value_or(""), true));
        gridPostingHistory_->setItem(row, 6, cell(batch.undoneText()));
        if (undoable < 0 && !batch.undone) undoable = row;
    }
    gridPostingHistory_->resizeColumnsToContents();
    loadPaymentRuns();
    if (undoable < 0) return;
    gridPostingHistory_->selectRow(undoable);
    cmdUndo_->setEnabled(true);
    labUndo_->setText(QString::fromStdString(
        "The last posting not undone: " + batches[static_cast<std::size_t>(undoable)].description() + "."));
}

void FrmPostingHistory::loadPaymentRuns() {
    const std::vector<JournalPaymentRun> runs = readPaymentRunHistory(g_);
    gridPaymentRuns_->clearContents();
    gridPaymentRuns_->setRowCount(static_cast<int>(runs.size()));
    for (int row = 0; row < static_cast<int>(runs.size()); ++row) {
        const JournalPaymentRun& run = runs[static_cast<std::size_t>(row)];
        gridPaymentRuns_->setItem(row, 0, cell(journalTimeText(run.sent.at)));
        gridPaymentRuns_->setItem(row, 1, cell(run.sent.by));
        gridPaymentRuns_->setItem(row, 2, cell(std::to_string(run.checkCount), true));
        gridPaymentRuns_->setItem(row, 3, cell(std::to_string(run.paid), true));
        gridPaymentRuns_->setItem(row, 4, cell(run.paidTotal.toCurrencyText(), true));
        gridPaymentRuns_->setItem(row, 5, cell(std::to_string(run.rejected), true));
        gridPaymentRuns_->setItem(row, 6, cell(std::to_string(run.unanswered), true));
        gridPaymentRuns_->setItem(row, 7, cell(run.stateText() + " (cannot be undone)"));
    }
    gridPaymentRuns_->resizeColumnsToContents();
}

void FrmPostingHistory::cmdUndo_Click() {
    // The grid shows the posting undone before the message says so.
    UndoLastPosting(g_, messenger_, [this] { runReported(messenger_, [&] { Form_Load(); }); });
}

}  // namespace tp
