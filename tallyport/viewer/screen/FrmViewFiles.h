// frmViewFiles: the exchange file viewer's screen, an ordinary window beside the menu. Each time
// it opens it lists the nine exchange files with no entry chosen; choosing one shows its lines
// (whole, with a horizontal scroll bar for long ones), and the delete button removes the chosen
// file after a question.
#pragma once

#include "ExchangeFileViewer.h"

#include <QWidget>

class QLabel;
class QListWidget;

namespace tp {

class OptionList;

class FrmViewFiles : public QWidget {
    Q_OBJECT
public:
    FrmViewFiles(Globals& g, Messenger& messenger, QWidget* parent = nullptr);

    // Loads the screen (heading and entries) when it is not open, and shows it.
    void open();

private:
    void Form_Load();
    void optFiles_Click(int index);

    Messenger& messenger_;
    ExchangeFileViewer viewer_;
    QLabel* labHeading_;
    OptionList* optFiles_;
    QListWidget* lstFileContents_;
};

}  // namespace tp
