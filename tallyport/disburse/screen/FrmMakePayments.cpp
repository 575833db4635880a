/*
 * Builds and runs the make-payments window: a sort option list, a read-only grid over an
 * EnteredCheckModel, a total field and four buttons. Opening the window loads the check list. Each
 * later re-read through readList maps the rows selected before onto the new list by a key, so the
 * selection and its order survive a new sort. The grid's selection signal keeps selectionOrder_
 * and selected_ in step with what the user picks, and showTotal sums the amounts in that order.
 * Paying hands the selected checks, in selection order, to the PaymentRun; only a completed run
 * offers remittance advices and closes the window.
 */
#include "FrmMakePayments.h"

#include "AppError.h"
#include "CheckList.h"
#include "CheckMarks.h"
#include "EnteredCheckModel.h"
#include "Globals.h"
#include "Messenger.h"
#include "OptionList.h"
#include "PaymentRun.h"
#include "ReportedCommand.h"
#include "ScreenParts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <tuple>

namespace tp {
namespace {

// "Unexpected error # 3024 occurred: ...": an error while the screen loads.
std::string loadErrorText(const std::exception& error) {
    // Exceptions that are not AppError report err::InternalError with their what() text; an
    // AppError supplies its own number and description.
    int number = err::InternalError;
    std::string description = error.what();
    if (const auto* appError = dynamic_cast<const AppError*>(&error)) {
        number = appError->number();
        description = appError->description();
    }
    // A space goes between "#" and a number that is not negative: 3024 gives "# 3024", while -5
    // gives "#-5".
    return "Unexpected error #" + std::string(number >= 0 ? " " : "") + std::to_string(number) +
           " occurred: " + description;
}

// A row's identity across re-reads of the list.
using RowKey = std::tuple<int, std::int64_t, std::int64_t>;
// The row index is left out because it changes with the sort order. When two checks share kind,
// check row and payee row, readList's map keeps only the first of them.
RowKey keyOf(const EnteredCheck& check) { return {static_cast<int>(check.kind), check.checkRow, check.payeeRow}; }

}  // namespace

// The sort starts as Payee, matching entry 0 that Form_Load checks, because optSortBy_Click casts
// the entry index straight to SortOrder.
FrmMakePayments::FrmMakePayments(Globals& g, Messenger& messenger, UploaderFactory makeUploader, QWidget* parent)
    : QWidget(parent),
      g_(g),
      messenger_(messenger),
      run_(std::make_unique<PaymentRun>(g, messenger, std::move(makeUploader))),
      order_(SortOrder::Payee) {
    setObjectName("frmMakePayments");
    setWindowTitle("Make Payments");
    resize(860, 560);

    optSortBy_ = new OptionList("optSortBy", "Sort By:", this, Qt::Horizontal);
    // Entries keep the order of SortOrderCaptions, so each entry's index is its SortOrder value.
    optSortBy_->setEntries({SortOrderCaptions.begin(), SortOrderCaptions.end()});

    model_ = new EnteredCheckModel(this);
    model_->setObjectName("dataMakePayments");
    grid_ = new QTableView(this);
    grid_->setObjectName("gridMakePayments");
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    // Pixel widths, one per Column in enum order, from PayeeName 200 to Id 60; the last column
    // then stretches to fill the grid.
    const int widths[EnteredCheckModel::ColumnCount] = {200, 90, 200, 110, 110, 60};
    for (int column = 0; column < EnteredCheckModel::ColumnCount; ++column)
        grid_->setColumnWidth(column, widths[column]);
    grid_->horizontalHeader()->setStretchLastSection(true);

    txtTotalSelected_ = new QLineEdit(this);
    txtTotalSelected_->setObjectName("txtTotalSelected");
    txtTotalSelected_->setReadOnly(true);
    txtTotalSelected_->setAlignment(Qt::AlignRight);
    txtTotalSelected_->setMaximumWidth(160);
    auto* cmdSelectAll = namedButton("cmdSelectAll", "&Select All", this);
    auto* cmdDeSelectAll = namedButton("cmdDeSelectAll", "De-Select All", this);
    auto* cmdMakePaymentsNow = namedButton("cmdMakePaymentsNow", "&Make all SELECTED payments now", this);
    auto* cmdExit = namedButton("cmdExit", "&Exit", this);
    // Tests can replace this dialog through setPrinterChooser.
    choosePrinter_ = remittancePrintDialog(this);

    labCheckMarks_ = namedLabel("labCheckMarks", "", this, true);
    // Stays hidden until showMarksLegend finds something to explain.
    labCheckMarks_->hide();

    auto* total = new QHBoxLayout;
    total->addStretch();
    auto* labTotal = new QLabel("Total Amount to be Paid:", this);
    labTotal->setObjectName("labMakePaymentsTotal");
    total->addWidget(labTotal);
    total->addWidget(txtTotalSelected_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSelectAll);
    buttons->addWidget(cmdDeSelectAll);
    buttons->addStretch();
    buttons->addWidget(cmdMakePaymentsNow);
    buttons->addStretch();
    buttons->addWidget(cmdExit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(namedLabel(
        "labMakePayments",
        "The payments that you choose will be transferred to the Orvanta system and uploaded to the proper Owner or "
        "Vendor checking account. If the transfer is successful, the checks will then be removed from the 'Entered "
        "Check' file in the Hestora program.",
        this, true));
    layout->addWidget(namedLabel("labGridSelect",
                                 "You must select the items to pay. Choose the 'Select All' button, use "
                                 "'Ctrl-Click' to choose multiple items, or 'Shift-Click' to choose a group of "
                                 "items.",
                                 this, true));
    layout->addWidget(optSortBy_);
    layout->addWidget(grid_, 1);
    layout->addWidget(labCheckMarks_);
    layout->addLayout(total);
    layout->addLayout(buttons);

    // Every handler runs reported: no error in it ends the program.
    auto handle = [this](QPushButton* b, void (FrmMakePayments::*handler)()) {
        connect(b, &QPushButton::clicked, this,
                [this, handler] { runReported(messenger_, [&] { (this->*handler)(); }); });
    };
    handle(cmdSelectAll, &FrmMakePayments::cmdSelectAll_Click);
    handle(cmdDeSelectAll, &FrmMakePayments::cmdDeSelectAll_Click);
    handle(cmdMakePaymentsNow, &FrmMakePayments::cmdMakePaymentsNow_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    closeOnEscape(*this);  // as the dialogs close
    connect(optSortBy_, &OptionList::clicked, this,
            [this](int index) { runReported(messenger_, [&] { optSortBy_Click(index); }); });
    // Selection changes go straight to the handler, without the runReported wrapper.
    connect(grid_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FrmMakePayments::gridMakePayments_SelChange);
}

FrmMakePayments::~FrmMakePayments() = default;

void FrmMakePayments::open() {
    // The list is loaded only when the window is hidden, so bringing an open window forward keeps
    // its sort and selection.
    if (!isVisible()) {
        Form_Load();
        centreOverMainMenu(*this);  // with its contents, the size it shows with
    }
    show();
    raise();
    activateWindow();
}

// Everything is reset before reading. readList then keeps no selection, and a failed read leaves
// an empty list. The busy pointer is cleared before the load error is shown.
void FrmMakePayments::Form_Load() {
    optSortBy_->check(0);
    order_ = SortOrder::Payee;
    model_->setChecks({});
    selectionOrder_.clear();
    selected_.clear();
    txtTotalSelected_->clear();
    try {
        readList();
    } catch (const std::exception& e) {
        messenger_.setBusy(false);
        messenger_.message(loadErrorText(e), "Orvanta", MessageIcon::Critical);
    }
}

void FrmMakePayments::optSortBy_Click(int index) {
    order_ = static_cast<SortOrder>(index);
    readList();
}

// The keys must be taken before setChecks replaces the list, because selectionOrder_ holds indexes
// into the old list.
void FrmMakePayments::readList() {
    std::vector<RowKey> kept;
    for (int row : selectionOrder_) kept.push_back(keyOf(model_->checks()[static_cast<std::size_t>(row)]));
    const bool hadSelection = !kept.empty();

    model_->setChecks(LoadCheckList(g_.database(), order_), CheckMarks(g_));
    showMarksLegend();
    const std::vector<EnteredCheck>& checks = model_->checks();
    selectionOrder_.clear();
    // selected_ is sized to the new list, because the selection handler indexes it by row.
    selected_.assign(checks.size(), false);
    std::map<RowKey, int> rows;
    for (int row = 0; row < static_cast<int>(checks.size()); ++row)
        rows.emplace(keyOf(checks[static_cast<std::size_t>(row)]), row);
    QItemSelection selection;
    for (const RowKey& key : kept) {
        auto it = rows.find(key);
        // Keys no longer listed, and repeats, are dropped; the rest keep their order. Example:
        // rows 5 then 2 selected, which become rows 7 and 0 after the sort, give selectionOrder_
        // {7, 0}.
        if (it == rows.end() || selected_[static_cast<std::size_t>(it->second)]) continue;
        selectionOrder_.push_back(it->second);
        selected_[static_cast<std::size_t>(it->second)] = true;
        selection.select(model_->index(it->second, 0), model_->index(it->second, EnteredCheckModel::ColumnCount - 1));
    }
    // While restoring_ is set the selection handler ignores this signal, which would otherwise
    // re-add the rows in list order. An empty selection simply clears the grid.
    restoring_ = true;
    grid_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    restoring_ = false;
    // With nothing selected before, the field keeps its text: empty after Form_Load, "0" after
    // De-Select All.
    if (hadSelection) showTotal();
}

void FrmMakePayments::showMarksLegend() {
    QStringList legend;
    // Lines join in the order held, paid on record, unreadable, one per line; the label hides when
    // there are none.
    if (model_->anyMarked(CheckMark::Held)) legend << HeldMarkLegend;
    if (model_->anyMarked(CheckMark::PaidOnRecord))
        legend << QString(PaidMarkLegend) + "; point at its row to see why.";
    if (model_->anyUnreadable()) legend << UnreadableAmountLegend;
    labCheckMarks_->setText(legend.join("\n"));
    labCheckMarks_->setVisible(!legend.isEmpty());
}

void FrmMakePayments::gridMakePayments_SelChange(const QItemSelection& selected, const QItemSelection& deselected) {
    // Deselected rows are removed first, then new rows appended. Example: order {4, 1}, then
    // Shift-click over rows 2 to 3 gives {4, 1, 2, 3}; deselecting row 4 then leaves {1, 2, 3}.
    if (restoring_) return;
    for (const QItemSelectionRange& range : deselected)
        for (int row = range.top(); row <= range.bottom(); ++row) selected_[static_cast<std::size_t>(row)] = false;
    std::erase_if(selectionOrder_, [this](int row) { return !selected_[static_cast<std::size_t>(row)]; });
    // Rows added together (a Shift-click range, Select All) join in their order in the list.
    std::vector<int> added;
    for (const QItemSelectionRange& range : selected)
        for (int row = range.top(); row <= range.bottom(); ++row)
            if (!selected_[static_cast<std::size_t>(row)]) {
                selected_[static_cast<std::size_t>(row)] = true;
                added.push_back(row);
            }
    std::sort(added.begin(), added.end());
    selectionOrder_.insert(selectionOrder_.end(), added.begin(), added.end());
    showTotal();
}

void FrmMakePayments::showTotal() {
    Money total;
    // Money starts at zero, so an empty selection shows a zero amount.
    for (int row : selectionOrder_) total += model_->checks()[static_cast<std::size_t>(row)].amount;
    txtTotalSelected_->setText(QString::fromStdString(total.toCurrencyText()));
}

std::vector<EnteredCheck> FrmMakePayments::selectedChecks() const {
    std::vector<EnteredCheck> checks;
    for (int row : selectionOrder_) checks.push_back(model_->checks()[static_cast<std::size_t>(row)]);
    return checks;
}

void FrmMakePayments::cmdSelectAll_Click() {
    // clearSelection runs before readList so that no selection is kept. The list is then re-read
    // to pick up new checks and is checked again, since the re-read may be empty. One select call
    // emits one range, which the handler adds in list order.
    if (model_->rowCount() < 1) return;
    BusyPointer busy(messenger_);
    grid_->clearSelection();
    readList();
    if (model_->rowCount() < 1) return;
    grid_->selectionModel()->select(
        QItemSelection(model_->index(0, 0), model_->index(model_->rowCount() - 1, EnteredCheckModel::ColumnCount - 1)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void FrmMakePayments::cmdDeSelectAll_Click() {
    // The handler empties the order on the deselection signal; the field is then set to "0"
    // whatever showTotal wrote.
    grid_->clearSelection();
    txtTotalSelected_->setText("0");
}

void FrmMakePayments::cmdMakePaymentsNow_Click() {
    // The run receives a callback that clears the selection. A stopped run re-reads the list and
    // keeps the rows still listed; any end other than Completed leaves the window open.
    const PaymentRun::End end = run_->MakePayments(selectedChecks(), [this] { cmdDeSelectAll_Click(); });
    if (end == PaymentRun::End::Stopped) readList();  // the checks it held are marked now
    if (end != PaymentRun::End::Completed) return;
    OfferRemittanceAdvices(g_, messenger_, run_->lastRun(), choosePrinter_);
    close();
}

}  // namespace tp
