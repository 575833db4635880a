/*
 * A group box holding a box layout and a QButtonGroup whose ids are the entries' indexes. The
 * group's idClicked is forwarded as clicked, and choose emits clicked itself.
 */
#include "OptionList.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QRadioButton>

namespace tp {

OptionList::OptionList(const QString& objectName, const QString& caption, QWidget* parent, Qt::Orientation orientation)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this)) {
    setObjectName(objectName);
    auto* box = new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    // The stretch stays last, because entries are inserted before it.
    box->addStretch();  // the entries keep their own size, at the start
    connect(buttons_, &QButtonGroup::idClicked, this, &OptionList::clicked);
}

void OptionList::setEntries(const std::vector<std::string>& captions) {
    // Old buttons are removed from the group and deleted, so the new ids start again at 0 and
    // nothing stays checked.
    for (QAbstractButton* old : buttons_->buttons()) {
        buttons_->removeButton(old);
        delete old;
    }
    int index = 0;
    for (const std::string& caption : captions) {
        auto* entry = new QRadioButton(QString::fromStdString(caption), this);
        entry->setObjectName(objectName() + "_" + QString::number(index));
        // Inserting at index keeps the entries ahead of the stretch: three captions take positions
        // 0, 1 and 2, and the stretch moves to 3.
        static_cast<QBoxLayout*>(layout())->insertWidget(index, entry);
        buttons_->addButton(entry, index++);
    }
}

// checkedId gives -1 when no entry is checked.
int OptionList::index() const { return buttons_->checkedId(); }

std::string OptionList::caption() const {
    QAbstractButton* chosen = buttons_->checkedButton();
    return chosen ? chosen->text().toStdString() : std::string();
}

void OptionList::check(int index) {
    // An unknown index changes nothing and raises no signal.
    if (QAbstractButton* entry = buttons_->button(index)) entry->setChecked(true);
}

void OptionList::choose(int index) {
    QAbstractButton* entry = buttons_->button(index);
    if (!entry) return;
    entry->setChecked(true);
    // Emitted even when the entry was already checked, where Qt itself would raise nothing.
    emit clicked(index);
}

}  // namespace tp
