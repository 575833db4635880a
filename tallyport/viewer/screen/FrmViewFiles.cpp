#include "FrmViewFiles.h"

#include "OptionList.h"
#include "ReportedCommand.h"
#include "ScreenParts.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tp {

FrmViewFiles::FrmViewFiles(Globals& g, Messenger& messenger, QWidget* parent)
    : QWidget(parent), messenger_(messenger), viewer_(g, messenger) {
    setObjectName("frmViewFiles");
    setWindowTitle("Orvanta Files");
    resize(900, 600);

    labHeading_ = namedLabel("labHeading", "", this, true);
    optFiles_ = new OptionList("optFiles", "File List:", this);
    lstFileContents_ = new QListWidget(this);
    lstFileContents_->setObjectName("lstFileContents");
    lstFileContents_->setUniformItemSizes(true);        // large files stay quick to show
    lstFileContents_->setTextElideMode(Qt::ElideNone);  // long lines show whole, with a scroll bar
    lstFileContents_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* cmdDelete = namedButton("cmdDelete", "&DELETE the selected file", this);
    auto* cmdExit = namedButton("cmdExit", "&Exit", this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdDelete);
    buttons->addStretch();
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(labHeading_);
    layout->addWidget(optFiles_);
    layout->addWidget(lstFileContents_, 1);
    layout->addLayout(buttons);

    // Every handler runs reported: no error in it ends the program.
    connect(optFiles_, &OptionList::clicked, this,
            [this](int index) { runReported(messenger_, [&] { optFiles_Click(index); }); });
    connect(cmdDelete, &QPushButton::clicked, this,
            [this] { runReported(messenger_, [&] { viewer_.deleteChosen(); }); });
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    closeOnEscape(*this);
}

void FrmViewFiles::open() {
    if (!isVisible()) {
        Form_Load();
        centreOverMainMenu(*this);  // with its contents, the size it shows with
    }
    show();
    raise();
    activateWindow();
}

void FrmViewFiles::Form_Load() {
    labHeading_->setText(ExchangeFileViewer::Heading);
    std::vector<std::string> captions;
    for (const ExchangeFileViewer::Entry& entry : viewer_.entries()) captions.push_back(entry.caption);
    optFiles_->setEntries(captions);
    lstFileContents_->clear();
}

void FrmViewFiles::optFiles_Click(int index) {
    lstFileContents_->clear();
    QStringList lines;
    for (const std::string& line : viewer_.choose(index)) lines << QString::fromStdString(line);
    lstFileContents_->addItems(lines);
    if (lines.isEmpty()) return;
    // With uniform sizes every row takes the size of one sample row (the last, in this Qt; the
    // first in others): make both as wide as the widest line, so that no line is cut.
    const QFontMetrics metrics = lstFileContents_->fontMetrics();
    int widest = 0;
    for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
    const int last = static_cast<int>(lines.size()) - 1;
    const QSize hint = lstFileContents_->sizeHintForIndex(lstFileContents_->model()->index(last, 0));
    const int padding = std::max(0, hint.width() - metrics.horizontalAdvance(lines.back()));
    for (int row : {0, last}) lstFileContents_->item(row)->setSizeHint(QSize(widest + padding, hint.height()));
}

}  // namespace tp
