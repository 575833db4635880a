// OptionList: a single choice among captions, shown as radio buttons in a group box: the selected
// index and caption, and a click for every choice. Choosing an entry from the code raises the
// click as a user's choice does, also when the entry is already the chosen one (a radio button
// that is checked again raises nothing by itself), so that code relying on the click always runs.
#pragma once

#include <QGroupBox>

#include <string>
#include <vector>

class QButtonGroup;

namespace tp {

class OptionList : public QGroupBox {
    Q_OBJECT
public:
    // The entries stand one below the other, or side by side with Qt::Horizontal.
    OptionList(const QString& objectName, const QString& caption, QWidget* parent = nullptr,
               Qt::Orientation orientation = Qt::Vertical);

    // Replaces the entries; none is chosen. Entry i is the radio button named objectName_i.
    void setEntries(const std::vector<std::string>& captions);
    // The chosen entry's index, or -1.
    int index() const;
    // The chosen entry's caption, or "".
    std::string caption() const;
    // Chooses entry `index` and raises the click.
    void choose(int index);
    // Marks entry `index` chosen without raising the click (for a load that reads its list itself).
    void check(int index);

signals:
    void clicked(int index);

private:
    QButtonGroup* buttons_;
};

}  // namespace tp
