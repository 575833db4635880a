/*
 * Turns a group box of radio buttons into one exclusive QButtonGroup whose ids are the entries'
 * positions. clicked carries that id, whether the user clicked an entry or choose picked it.
 */
#include "OptionList.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tp {

OptionList::OptionList(const QString& objectName, const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this)) {
    setObjectName(objectName);
    new QVBoxLayout(this);
    connect(buttons_, &QButtonGroup::idClicked, this, &OptionList::clicked);
}

void OptionList::setEntries(const std::vector<std::string>& captions) {
    // Old entries are removed and deleted first, so the new ids start again at 0.
    for (QAbstractButton* old : buttons_->buttons()) {
        buttons_->removeButton(old);
        delete old;
    }
    int index = 0;
    for (const std::string& caption : captions) {
        auto* entry = new QRadioButton(QString::fromStdString(caption), this);
        entry->setObjectName(objectName() + "_" + QString::number(index));
        layout()->addWidget(entry);
        buttons_->addButton(entry, index++);
    }
}

// This is -1 when no entry is checked.
int OptionList::index() const { return buttons_->checkedId(); }

std::string OptionList::caption() const {
    QAbstractButton* chosen = buttons_->checkedButton();
    return chosen ? chosen->text().toStdString() : std::string();
}

void OptionList::choose(int index) {
    QAbstractButton* entry = buttons_->button(index);
    if (!entry) return;
    entry->setChecked(true);
    // setChecked emits no idClicked, so choose emits clicked itself; an unknown index does
    // nothing.
    emit clicked(index);
}

}  // namespace tp
