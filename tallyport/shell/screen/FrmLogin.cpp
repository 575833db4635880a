/*
 * Builds the login dialog: an instructions label, a grid of three named boxes with their labels,
 * and Save and Cancel buttons. showModal empties the boxes, sizes and centres the dialog, and runs
 * it modally. Save passes the three texts to applyLoginEntries on the shared Login state and
 * accepts; Cancel rejects without touching any state.
 */
#include "FrmLogin.h"

#include "Globals.h"
#include "LoginCommand.h"
#include "ScreenParts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tp {
namespace {

// The object name lets tests and scripts find the box.
QLineEdit* textBox(const QString& name, QWidget* parent) {
    auto* t = new QLineEdit(parent);
    t->setObjectName(name);
    return t;
}

}  // namespace

FrmLogin::FrmLogin(Globals& g, QWidget* parent) : QDialog(parent), g_(g) {
    setObjectName("frmLogin");
    setWindowTitle("Orvanta Login Page");
    setModal(true);

    auto* instructions = namedLabel("labInstructions",
                               "You must enter all 3 items below the first time your access your account. Please type "
                               "carefully and enter the User Name, Password, and URL that you have been assigned. DO "
                               "NOT ENTER ANYTHING UNLESS YOUR ACCOUNT IS NEW OR HAS CHANGED.",
                               this, true);

    txtUserName_ = textBox("txtUserName", this);
    txtPassword_ = textBox("txtPassword", this);  // shown in clear, as users type it from their letter
    txtURL_ = textBox("txtURL", this);
    txtURL_->setMinimumWidth(360);

    auto* grid = new QGridLayout;
    grid->addWidget(namedLabel("labUserName", "User Name: ", this), 0, 0);
    grid->addWidget(txtUserName_, 0, 1);
    grid->addWidget(namedLabel("labPassword", "Password:", this), 1, 0);
    grid->addWidget(txtPassword_, 1, 1);
    grid->addWidget(namedLabel("labURL", "URL: ", this), 2, 0);
    grid->addWidget(txtURL_, 2, 1);

    auto* cmdSave = namedButton("cmdSave", "&Save and Exit", this);
    // As the default button, Save is what Enter presses.
    cmdSave->setDefault(true);
    auto* cmdCancel = namedButton("cmdCancel", "Cancel", this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSave);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(instructions);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(cmdSave, &QPushButton::clicked, this, &FrmLogin::cmdSave_Click);
    // reject makes exec return Rejected, so showModal returns false.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool FrmLogin::showModal() {
    txtUserName_->clear();
    txtPassword_->clear();
    txtURL_->clear();
    // The size is settled before centring, which uses the window's width and height.
    adjustSize();
    centreOverMainMenu(*this);
    return exec() == QDialog::Accepted;
}

void FrmLogin::cmdSave_Click() {
    // The arguments go URL, user, password, which is not the order of the boxes on screen.
    applyLoginEntries(g_.Login, txtURL_->text().toStdString(), txtUserName_->text().toStdString(),
                      txtPassword_->text().toStdString());
    // The entries are stored before accept, so they are already in place when exec returns to the
    // caller.
    accept();
}

}  // namespace tp
