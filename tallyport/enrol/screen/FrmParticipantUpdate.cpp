/*
 * Builds and runs the enrolment screen for one kind. The constructor lays out the grid, the two
 * option lists, the select-all box and the buttons, and wires every handler through runReported.
 * showModal runs Form_Load, which resets the list and chooses the options; the sort list's emitted
 * click drives GridSQL, which loads the list and, through showListAfter, redraws rows, widths and
 * count even when the load fails. Flag edits come back from the table model to gridACH_StoreFlag,
 * and closing goes through done, which runs the unload once before the dialog closes.
 */
#include "FrmParticipantUpdate.h"

#include "EnrolmentTableModel.h"
#include "Globals.h"
#include "Messenger.h"
#include "OptionList.h"
#include "ReportedCommand.h"
#include "ScreenParts.h"
#include "TenantExport.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tp {
namespace {

// Column widths are kept in twips (1/1440 inch); the grid shows them at 96 dots per inch.
int pixelsOf(int twips) { return twips * 96 / 1440; }

// A text of the screen: an instructions box ("txt...") or a label.
QWidget* screenText(const ScreenText& text, QWidget* parent) {
    const QString content = QString::fromStdString(text.text);
    QWidget* widget;
    // rfind with position 0 is a prefix test: only a name starting with "txt" becomes a read-only
    // box, and any other name becomes a wrapping label.
    if (text.name.rfind("txt", 0) == 0) {
        auto* box = new QPlainTextEdit(content, parent);
        box->setReadOnly(true);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The box is three text lines plus 12 pixels high; longer instructions wrap and scroll
        // vertically, because horizontal scrolling is turned off.
        box->setMaximumHeight(box->fontMetrics().lineSpacing() * 3 + 12);
        widget = box;
    } else {
        auto* label = new QLabel(content, parent);
        label->setWordWrap(true);
        widget = label;
    }
    widget->setObjectName(QString::fromStdString(text.name));
    return widget;
}

}  // namespace

FrmParticipantUpdate::FrmParticipantUpdate(Globals& g, Messenger& messenger, UploaderFactory makeUploader,
                                           const EnrolmentKind& kind, QWidget* parent)
    : QDialog(parent), g_(g), messenger_(messenger), makeUploader_(std::move(makeUploader)), list_(g, kind) {
    setObjectName(QString::fromStdString(kind.formName));
    setWindowTitle(QString::fromStdString(kind.title));
    setModal(true);

    // The model gets a callback into this screen rather than a way to write the list, so each edit
    // passes through gridACH_StoreFlag and its reported run. The model is parented to the dialog,
    // so it is deleted with it.
    dataACH_ = new EnrolmentTableModel(
        list_, [this](int row, const QString& value) { return gridACH_StoreFlag(row, value); }, this);
    gridACH_ = new QTableView(this);
    gridACH_->setObjectName("gridACH");
    gridACH_->setModel(dataACH_);
    gridACH_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // AnyKeyPressed lets typing on the focused flag cell start an edit at once, without a double
    // click first.
    gridACH_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    gridACH_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows keep a fixed height of the font height plus 6 pixels.
    gridACH_->verticalHeader()->setDefaultSectionSize(gridACH_->fontMetrics().height() + 6);
    // No stretch, so every column keeps the width that showList gives it.
    gridACH_->horizontalHeader()->setStretchLastSection(false);
    // The cell with the keyboard focus is framed, also inside a selection.
    gridACH_->setStyleSheet("QTableView#gridACH::item:focus { border: 2px solid palette(highlight); }");
    // Wide enough for every column of the widest sort entry, with the row numbers and a scroll bar.
    gridACH_->setMinimumWidth(pixelsOf(kind.widestListTwips()) + 70);

    optSortBy_ = new OptionList("optSortBy", "Sort by:", this);
    // Each entry's index is its position in kind.sorts; GridSQL passes the chosen entry's caption
    // to the load.
    std::vector<std::string> sortCaptions;
    for (const EnrolmentSort& sort : kind.sorts) sortCaptions.push_back(sort.caption);
    optSortBy_->setEntries(sortCaptions);
    optDisplay_ = new OptionList("optDisplay", "Choose one:", this);
    optDisplay_->setEntries(kind.displayEntries);
    chkSelectAll_ = new QCheckBox(QString::fromStdString(kind.selectAllCaption), this);
    chkSelectAll_->setObjectName("chkSelectAll");
    auto* labListed = new QLabel(QString::fromStdString(kind.listedCaption), this);
    labListed->setObjectName("labListed");
    labCount_ = new QLabel(this);
    labCount_->setObjectName("labCount");
    auto* cmdExit = namedButton("cmdExit", "&Save and Exit", this);

    auto* side = new QVBoxLayout;
    side->addWidget(optSortBy_);
    side->addWidget(optDisplay_);
    side->addWidget(chkSelectAll_);
    auto* count = new QHBoxLayout;
    count->addWidget(labListed);
    count->addWidget(labCount_);
    count->addStretch();
    side->addLayout(count);
    side->addStretch();
    // The export button exists only for kinds with hasExport. It is not kept as a member: its
    // connection here is all that uses it.
    if (kind.hasExport) {
        auto* cmdExport = namedButton("cmdExport", "Export Orvanta data", this);
        side->addWidget(cmdExport);
        connect(cmdExport, &QPushButton::clicked, this,
                [this] { runReported(messenger_, [&] { cmdExport_Click(); }); });
    }
    side->addWidget(cmdExit);

    auto* body = new QHBoxLayout;
    body->addWidget(gridACH_, 1);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    for (const ScreenText& text : kind.texts) layout->addWidget(screenText(text, this));
    layout->addLayout(body, 1);
    // The width comes from the laid-out contents; the height is always 640 pixels.
    resize(sizeHint().width(), 640);

    // Every handler runs reported: no error in it ends the program.
    connect(optSortBy_, &OptionList::clicked, this, [this] { runReported(messenger_, [&] { GridSQL(); }); });
    connect(optDisplay_, &OptionList::clicked, this, [this] { runReported(messenger_, [&] { optDisplay_Click(); }); });
    connect(chkSelectAll_, &QCheckBox::clicked, this,
            [this](bool ticked) { runReported(messenger_, [&] { chkSelectAll_Click(ticked); }); });
    // Closing the dialog ends in done, so Save and Exit also runs the unload.
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
}

FrmParticipantUpdate::~FrmParticipantUpdate() = default;

void FrmParticipantUpdate::showModal() {
    // The list is loaded before centring and exec, so the screen first appears filled and is
    // centred at its loaded size.
    Form_Load();
    centreOverMainMenu(*this);  // with its contents, the size it shows with
    gridACH_->setFocus();       // the keyboard starts in the list
    exec();
}

void FrmParticipantUpdate::Form_Load() {
    list_.reset();
    // choose emits clicked directly, so optDisplay_Click runs inside the next call, sees this
    // flag, clears it and returns. Only the sort's click that follows loads the list, so the list
    // is loaded once, not twice.
    SkipDisplayClick = true;
    chkSelectAll_->setChecked(false);
    // The display's click is swallowed; the sort's click fills the list.
    optDisplay_->choose(1);
    // If initialSort names no entry, choose emits nothing and the list stays as reset left it.
    optSortBy_->choose(list_.kind().initialSort);
}

void FrmParticipantUpdate::GridSQL() {
    // The display index is -1 when no display entry is checked.
    showListAfter([&] { list_.load(optSortBy_->caption(), optDisplay_->index()); });
}

void FrmParticipantUpdate::showListAfter(const std::function<void()>& change) {
    // On failure the list is still shown, then the error is rethrown for runReported to report, so
    // the grid never shows rows the model no longer matches.
    try {
        change();
    } catch (...) {
        showList();
        throw;
    }
    showList();
}

void FrmParticipantUpdate::showList() {
    // refreshAll comes first, so the grid has the new row and column counts before widths are set
    // on them.
    dataACH_->refreshAll();
    const std::vector<int>& widths = list_.widthsTwips();
    for (int column = 0; column < static_cast<int>(widths.size()); ++column) {
        const int twips = widths[static_cast<std::size_t>(column)];
        // A width of 0 hides the column. Example: 1440 twips shows as 96 pixels. Columns beyond
        // the widths vector keep their earlier state.
        gridACH_->setColumnHidden(column, twips == 0);
        if (twips > 0) gridACH_->setColumnWidth(column, pixelsOf(twips));
    }
    labCount_->setText(QString::number(list_.rowCount()));
    // The keyboard's place in the list is always shown: the first row's flag until the user moves.
    if (!gridACH_->currentIndex().isValid() && list_.rowCount() > 0)
        gridACH_->selectionModel()->setCurrentIndex(dataACH_->index(0, list_.kind().flagColumn()),
                                                    QItemSelectionModel::NoUpdate);
}

void FrmParticipantUpdate::optDisplay_Click() {
    // The flag swallows exactly one click and is then cleared.
    if (SkipDisplayClick) {
        SkipDisplayClick = false;
        return;
    }
    GridSQL();
}

void FrmParticipantUpdate::chkSelectAll_Click(bool ticked) {
    // Through the list the screen first shows everybody.
    if (list_.kind().selectAllPath == SelectAllPath::ThroughList) optDisplay_->choose(1);
    showListAfter([&] { list_.selectAll(ticked, messenger_); });
}

void FrmParticipantUpdate::cmdExport_Click() {
    // If the user declines, the list and the files are left as they are.
    if (!AskToExportTenants(g_, messenger_)) return;
    // The current list is read again, as it is; its query stays.
    showListAfter([&] { list_.refresh(); });
    ExportTenants(g_, messenger_);
}

bool FrmParticipantUpdate::gridACH_StoreFlag(int row, const QString& value) {
    // The result starts as Refused, so an error reported inside runReported counts as a refusal
    // and the cell goes back to the stored value. Any other Edit value counts as accepted.
    EnrolmentList::Edit edit = EnrolmentList::Edit::Refused;
    runReported(messenger_, [&] { edit = list_.editFlag(row, value.toStdString(), messenger_); });
    return edit != EnrolmentList::Edit::Refused;
}

// The uploader factory is handed on so that closing a changed list can send it.
void FrmParticipantUpdate::Form_Unload() { list_.close(messenger_, makeUploader_); }

void FrmParticipantUpdate::done(int result) {
    // unloading_ stops a close made during the unload from running the unload again. An unload
    // error is reported, and the dialog still closes.
    if (isVisible() && !unloading_) {
        unloading_ = true;
        runReported(messenger_, [&] { Form_Unload(); });
        unloading_ = false;
    }
    QDialog::done(result);
}

}  // namespace tp
