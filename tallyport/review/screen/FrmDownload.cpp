/*
 * The modal review screen over a PaymentReview. It builds the grid, the labels, the remark, fee
 * and deposit options and the four buttons, and on each opening resets the options, loads the
 * review and shows the row notes. Button clicks and the grid's Delete key go through handle(),
 * which reports errors through runReported and then copies the review's labels and command flags
 * onto the widgets. An event filter catches Delete in the grid and focus loss in the deposit box,
 * and done() intercepts every close to ask about unposted rows. Printing goes through the
 * choosePrinter_ callback, and Update hands the review and the chosen options to the journaled
 * posting.
 */
#include "FrmDownload.h"

#include "AppError.h"
#include "CredentialStore.h"
#include "Globals.h"
#include "JournaledPosting.h"
#include "LedgerPosting.h"
#include "Messenger.h"
#include "PaymentReview.h"
#include "PaymentTableModel.h"
#include "ReviewMarks.h"
#include "ReportedCommand.h"
#include "ReviewPrintout.h"
#include "ScreenParts.h"
#include "TextRules.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tp {
namespace {

// The user's setting that remembers the deposit-per-date choice ("1" checked).
constexpr const char* DepositPerDateSetting = "DepositPerDate";

// Enter in a box of this screen never presses a button (it could start the posting).
QPushButton* button(const QString& name, const QString& caption, QWidget* parent) {
    QPushButton* b = namedButton(name, caption, parent);
    b->setAutoDefault(false);
    return b;
}

constexpr const char* RemarkCaptions[] = {
    "Use standard 'default' REMARK entered under 'Preferences'.",
    "Use the 'Method' column entry for the Remark.",
    "Use this Remark: ",
};

// Grid column widths in characters, in column order.
constexpr int ColumnWidths[] = {7, 6, 7, 7, 24, 22, 12, 11, 10, 12, 10, 11};

}  // namespace

FrmDownload::FrmDownload(Globals& g, Messenger& messenger, QWidget* parent)
    : QDialog(parent), g_(g), messenger_(messenger), review_(std::make_unique<PaymentReview>(g, messenger)) {
    setObjectName("frmDownload");
    setWindowTitle("Orvanta Payment Download");
    setModal(true);
    resize(1100, 720);

    auto* labDeposits = namedLabel("labDeposits",
                              "Below are the Tenant deposits that have been retreived from the Payment Processor, but "
                              "have not been transferred into the Hestora Program. Press 'Update Hestora Ledgers' to "
                              "enter these transactions into the Hestora.",
                              this, true);

    // The model holds a reference to the review and is parented to the dialog.
    model_ = new PaymentTableModel(*review_, this);
    gridACHDownload_ = new QTableView(this);
    gridACHDownload_->setObjectName("gridACHDownload");
    gridACHDownload_->setModel(model_);
    gridACHDownload_->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridACHDownload_->setSelectionMode(QAbstractItemView::ExtendedSelection);  // Ctrl-click, Shift-click
    gridACHDownload_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridACHDownload_->verticalHeader()->setMinimumWidth(18);  // the record selectors
    const int charWidth = gridACHDownload_->fontMetrics().averageCharWidth();
    for (int c = 0; c < static_cast<int>(PaymentColumnCount); ++c)
        gridACHDownload_->setColumnWidth(c, ColumnWidths[c] * charWidth + 12);
    // The filter catches the Delete key for the grid.
    gridACHDownload_->installEventFilter(this);

    auto* labDelete = namedLabel(
        "labDelete",
        "Note: to delete a single row, press the 'record selector' button to the left of the row, then press the "
        "delete "
        "key ON YOUR KEYBOARD. To delete ALL the rows shown, click on the 'Delete ALL' button. You should not ever "
        "delete anything unless you are absolutely sure that you will post it manually later, or that it is a mistaken "
        "deposit and should not be posted. These transactions will be erased after you update the Hestora Ledgers. ",
        this, true);
    labOrvantaPayments_ = namedLabel("labOrvantaPayments", PaymentCountCaption, this);
    auto* labTotal = namedLabel("labTotal", "Total of Orvanta Payments:", this);
    labTransTotal_ = namedLabel("labTransTotal", "", this);
    labRepeats_ = namedLabel("labRepeats", "", this, true);
    labRepeats_->setStyleSheet(QString("background-color: %1; padding: 3px;").arg(NotedRowColour));
    // The label stays hidden until showRepeatedPayments finds repeated payments.
    labRepeats_->hide();

    auto* remarkBox = new QGroupBox("Transaction Remark Choices:", this);
    remarkBox->setObjectName("optRemark");
    optRemark_ = new QButtonGroup(this);
    auto* remarkLayout = new QVBoxLayout(remarkBox);
    // The remark box is created before the loop so it can join the third option's row.
    txtRemark_ = new QLineEdit(this);
    txtRemark_->setObjectName("txtRemark");
    for (int choice = 0; choice < 3; ++choice) {
        auto* option = new QRadioButton(RemarkCaptions[choice], remarkBox);
        option->setObjectName(QString("optRemark_%1").arg(choice));
        // The ids 0 to 2 follow RemarkCaptions and become RemarkChoice values in postingChoices.
        optRemark_->addButton(option, choice);
        if (choice < 2) {
            remarkLayout->addWidget(option);
        } else {
            auto* own = new QHBoxLayout;
            own->addWidget(option);
            own->addWidget(txtRemark_, 1);
            remarkLayout->addLayout(own);
        }
    }

    auto* fraPostMgmtFees = new QGroupBox("Post Management Fees", this);
    fraPostMgmtFees->setObjectName("fraPostMgmtFees");
    chkPostMgmtFees_ = new QCheckBox("Post a managment fee on each rent income transaction.", fraPostMgmtFees);
    chkPostMgmtFees_->setObjectName("chkPostMgmtFees");
    (new QVBoxLayout(fraPostMgmtFees))->addWidget(chkPostMgmtFees_);

    auto* frmCreateDeposit = new QGroupBox("Create Deposit:", this);
    frmCreateDeposit->setObjectName("frmCreateDeposit");
    chkCreateDeposit_ = new QCheckBox("Yes, create a deposit using this deposit number:", frmCreateDeposit);
    chkCreateDeposit_->setObjectName("chkCreateDeposit");
    txtCreateDeposit_ = new QLineEdit(frmCreateDeposit);
    txtCreateDeposit_->setObjectName("txtCreateDeposit");
    // The filter validates the deposit number when the box loses focus.
    txtCreateDeposit_->installEventFilter(this);
    auto* depositLayout = new QHBoxLayout(frmCreateDeposit);
    depositLayout->addWidget(chkCreateDeposit_);
    depositLayout->addWidget(txtCreateDeposit_, 1);
    chkDepositPerDate_ = new QCheckBox("One deposit per deposit date", frmCreateDeposit);
    chkDepositPerDate_->setObjectName("chkDepositPerDate");
    depositLayout->addWidget(chkDepositPerDate_);

    cmdUpdate_ = button("cmdUpdate", "Update Hestora Ledgers NOW", this);
    cmdDeleteAll_ = button("cmdDeleteAll", "&Delete ALL", this);
    cmdPrintScreen_ = button("cmdPrintScreen", "&Print Screen", this);
    cmdExit_ = button("cmdExit", "&Exit", this);

    auto* totals = new QHBoxLayout;
    totals->addWidget(labOrvantaPayments_);
    totals->addStretch();
    totals->addWidget(labTotal);
    totals->addWidget(labTransTotal_);
    auto* options = new QVBoxLayout;
    options->addWidget(fraPostMgmtFees);
    options->addWidget(frmCreateDeposit);
    auto* choices = new QHBoxLayout;
    choices->addWidget(remarkBox, 1);
    choices->addLayout(options, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdUpdate_);
    buttons->addStretch();
    buttons->addWidget(cmdDeleteAll_);
    buttons->addWidget(cmdPrintScreen_);
    buttons->addWidget(cmdExit_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(labDeposits);
    layout->addWidget(gridACHDownload_, 1);
    layout->addWidget(labRepeats_);
    layout->addWidget(labDelete);
    layout->addLayout(totals);
    layout->addLayout(choices);
    layout->addLayout(buttons);

    // The default chooser is the print dialog; PrintScreen only calls the callback, so any chooser
    // that fills in the printer can replace it.
    choosePrinter_ = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted;
    };

    connect(optRemark_, &QButtonGroup::idClicked, this,
            [this](int choice) { handle([&] { optRemark_Click(choice); }); });
    connect(cmdUpdate_, &QPushButton::clicked, this, [this] { handle([&] { cmdUpdate_Click(); }); });
    connect(cmdDeleteAll_, &QPushButton::clicked, this, [this] { handle([&] { cmdDeleteAll_Click(); }); });
    connect(cmdPrintScreen_, &QPushButton::clicked, this, [this] { handle([&] { cmdPrintScreen_Click(); }); });
    // close() ends in done(), so Exit asks the same question as the close box does.
    connect(cmdExit_, &QPushButton::clicked, this, &QWidget::close);
    connect(chkDepositPerDate_, &QCheckBox::clicked, this, [this](bool checked) {
        // With no settings store, the choice is simply not remembered; a failed write is reported.
        if (settings_) runReported(messenger_, [&] { settings_->write(DepositPerDateSetting, checked ? "1" : "0"); });
    });
}

FrmDownload::~FrmDownload() {
    // The grid and its model go first: they read the review while they are taken down.
    delete gridACHDownload_;
    delete model_;
}

void FrmDownload::handle(const std::function<void()>& handler) {
    // The widgets are refreshed even after an error, since the review may have changed before the
    // error.
    runReported(messenger_, handler);
    showReviewState();
}

void FrmDownload::showModal() {
    Form_Load();
    // Centring comes after Form_Load, so the layout already holds the loaded contents.
    centreOverMainMenu(*this);  // with its contents, the size it shows with
    exec();
}

void FrmDownload::Form_Load() {
    // Every opening starts as the screen was designed, then reads the payment file.
    chkPostMgmtFees_->setChecked(false);
    chkCreateDeposit_->setChecked(true);
    txtCreateDeposit_->clear();
    // Without a settings store, the box starts unchecked.
    chkDepositPerDate_->setChecked(settings_ && settings_->read(DepositPerDateSetting) == "1");
    txtRemark_->clear();
    runReported(messenger_, [&] { review_->load(); });
    // The model is refreshed even when the load failed, so the grid matches whatever rows the
    // review holds.
    model_->refresh();
    runReported(messenger_, [&] { showRepeatedPayments(); });
    optRemark_->button(0)->setChecked(true);
    // setChecked does not emit idClicked, so the handler is called directly to disable the remark
    // box.
    optRemark_Click(0);
    showReviewState();
}

void FrmDownload::showReviewState() {
    labOrvantaPayments_->setText(QString::fromStdString(review_->countLabel()));
    labTransTotal_->setText(QString::fromStdString(review_->totalLabel()));
    cmdUpdate_->setEnabled(review_->canUpdate());
    cmdDeleteAll_->setEnabled(review_->canPrintOrDelete());
    cmdPrintScreen_->setEnabled(review_->canPrintOrDelete());
}

void FrmDownload::showRepeatedPayments() {
    // Everything is cleared first, so that if FindReviewMarks throws, the grid and label show no
    // stale notes.
    repeatNotes_.clear();
    model_->setRowNotes({});
    labRepeats_->hide();
    const ReviewMarks marks = FindReviewMarks(g_, review_->rows());
    const RepeatedPayments& repeats = marks.repeats;
    // The notes are kept so that the printout shows the same notes as the grid.
    repeatNotes_ = marks.notes();
    model_->setRowNotes(repeatNotes_, marks.returns.isReturn);
    labRepeats_->setText(
        QString::fromStdString(repeats.summary() +
                               " They are marked in colour; hold the pointer over one to see why, and delete it if it "
                               "must not be posted again."));
    labRepeats_->setVisible(repeats.any());
}

PostingChoices FrmDownload::postingChoices() const {
    PostingChoices choices;
    // checkedId is -1 when no option is checked; clamping turns that into choice 0.
    choices.remark = static_cast<RemarkChoice>(std::max(0, optRemark_->checkedId()));
    choices.remarkText = txtRemark_->text().toStdString();
    choices.postManagementFees = chkPostMgmtFees_->isChecked();
    choices.createDeposit = chkCreateDeposit_->isChecked();
    choices.depositNumberText = txtCreateDeposit_->text().toStdString();
    choices.depositPerDate = chkDepositPerDate_->isChecked();
    return choices;
}

void FrmDownload::optRemark_Click(int choice) { txtRemark_->setEnabled(choice == 2); }

void FrmDownload::txtCreateDeposit_LostFocus() {
    const std::string text = trim(txtCreateDeposit_->text().toStdString());
    txtCreateDeposit_->setText(QString::fromStdString(text));
    // An empty box is allowed; only text that is not a number is refused.
    if (text.empty() || isNumber(text)) return;
    messenger_.message("Please enter a number only for the Deposit Number", "Create Deposit", MessageIcon::Information);
    // Back into the box once the focus change that lost it is complete.
    QTimer::singleShot(0, txtCreateDeposit_, [box = txtCreateDeposit_] { box->setFocus(Qt::OtherFocusReason); });
}

bool FrmDownload::eventFilter(QObject* watched, QEvent* event) {
    if (watched == gridACHDownload_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        handle([&] { deleteSelectedRows(); });
        // Returning true keeps the view from handling Delete itself.
        return true;
    }
    if (watched == txtCreateDeposit_ && event->type() == QEvent::FocusOut) {
        // Only a move to another control of the program counts, not another window's activation.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            handle([&] { txtCreateDeposit_LostFocus(); });
    }
    // Focus-out events still go on to the base filter.
    return QDialog::eventFilter(watched, event);
}

void FrmDownload::deleteSelectedRows() {
    std::vector<int> rows;
    for (const QModelIndex& index : gridACHDownload_->selectionModel()->selectedRows()) rows.push_back(index.row());
    // From the bottom up, so that the rows still to delete keep their numbers; each deletion runs
    // the steps that follow a deleted row.
    std::sort(rows.rbegin(), rows.rend());
    for (int row : rows) model_->removeReviewRow(row);
    // Notes and colours are computed again once, after all the deletions.
    if (!rows.empty()) showRepeatedPayments();
}

void FrmDownload::cmdDeleteAll_Click() {
    // A No, or a refused lock, leaves the grid untouched.
    if (review_->deleteAll()) model_->refresh();
}

void FrmDownload::cmdPrintScreen_Click() { PrintScreen(); }

void FrmDownload::PrintScreen() {
    QPrinter printer(QPrinter::HighResolution);
    // The dialog proposes a PDF file, named after the list and the day, for a user without a printer.
    printer.setOutputFileName(QString::fromStdString(proposedPrintoutFile(g_.ProgramFolder).string()));
    // Cancelling the dialog prints nothing and shows no message.
    if (!choosePrinter_(printer)) return;
    BusyPointer busy(messenger_);
    try {
        // The printout gets the same notes the grid shows as tooltips.
        printReviewList(printer, review_->rows(), todayShortDateText(), repeatNotes_);
    } catch (const AppError& e) {
        busy.restore();
        messenger_.message(e.description(), "Orvanta", MessageIcon::None);
        return;
    }
    busy.restore();
    // The file path is shown only when the output really went to a PDF file with a name.
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    messenger_.message(screenPrintedText(toFile ? printer.outputFileName().toStdString() : std::string()),
                       "Orvanta Print", MessageIcon::Information);
}

void FrmDownload::cmdUpdate_Click() {
    const JournaledOutcome outcome = UpdateLedgersWithJournal(g_, messenger_, *review_, postingChoices());
    // The grid is refreshed before the outcome is checked, so a stopped posting still shows the
    // rows as they now are.
    model_->refresh();  // the posting may have changed the rows under review
    // A stopped posting leaves the screen open; handle then shows the review's current state.
    if (outcome == JournaledOutcome::Stopped) return;
    // With LedgersPosted set, mayClose returns true without asking, so the close() below goes
    // through at once.
    review_->LedgersPosted = true;
    review_->closeCommands();
    showReviewState();
    cmdExit_->setFocus();
    close();
}

void FrmDownload::done(int result) {
    // Every way of closing (Exit, the close box, Escape) asks before leaving unposted rows.
    bool mayClose = true;
    // mayClose starts true, so it stays true if the lambda leaves before assigning it.
    runReported(messenger_, [&] { mayClose = review_->mayClose(); });
    if (mayClose) QDialog::done(result);
}

}  // namespace tp
