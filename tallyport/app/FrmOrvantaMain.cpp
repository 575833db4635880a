#include "FrmOrvantaMain.h"

#include "EnrolmentKind.h"
#include "FrmDownload.h"
#include "FrmLogin.h"
#include "FrmMakePayments.h"
#include "FrmParticipantUpdate.h"
#include "FrmPostingHistory.h"
#include "FrmViewFiles.h"
#include "Globals.h"
#include "LoginCommand.h"
#include "LostJournal.h"
#include "Messenger.h"
#include "PaymentCheck.h"
#include "PaymentDownload.h"
#include "PaymentRunRecovery.h"
#include "ProgramVersion.h"
#include "ReportedCommand.h"
#include "ScreenParts.h"
#include "UploadAll.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace tp {
namespace {

QPushButton* button(const QString& name, const QString& caption, QWidget* parent) {
    QPushButton* b = namedButton(name, caption, parent);
    b->setMinimumWidth(260);
    return b;
}

// A frame holding its explanation (the word-wrapped label `labelName`) above its button or buttons.
QGroupBox* frame(const QString& name, const QString& caption, const QString& labelName, const QString& explanation,
                 std::initializer_list<QPushButton*> buttons, QWidget* parent) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(namedLabel(labelName, explanation, box, true));
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* b : buttons) row->addWidget(b);
    row->addStretch();
    layout->addLayout(row);
    return box;
}

}  // namespace

FrmOrvantaMain::FrmOrvantaMain(Globals& g, Messenger& messenger, CredentialStore& store, UploaderFactory makeUploader,
                               QWidget* parent)
    : QWidget(parent), g_(g), messenger_(messenger), store_(store), makeUploader_(std::move(makeUploader)) {
    setObjectName("frmOrvantaMain");
    setWindowTitle("Orvanta Main Menu");
    setMinimumWidth(600);

    auto* cmdUploadAll = button("cmdUploadAll", "&Upload All Info NOW", this);
    auto* cmdDownloadPayment = button("cmdDownloadPayment", "&Download and Post Rent Payments", this);
    auto* cmdMakePayments = button("cmdMakePayments", "Make Payments to Owners and Vendors", this);
    auto* cmdTenantUpdate = button("cmdTenantUpdate", "&Activate or Change TENANTS", this);
    auto* cmdOwnerUpdate = button("cmdOwnerUpdate", "&Activate or Change OWNERS", this);
    auto* cmdVendorUpdate = button("cmdVendorUpdate", "&Activate or Change VENDORS", this);
    for (QPushButton* b : {cmdTenantUpdate, cmdOwnerUpdate, cmdVendorUpdate}) b->setMinimumWidth(190);
    auto* cmdLogin = button("cmdLogin", "Reset Log in", this);
    auto* cmdViewFiles = button("cmdViewFiles", "View Files", this);
    auto* cmdPostingHistory = button("cmdPostingHistory", "Posting History", this);
    for (QPushButton* b : {cmdLogin, cmdViewFiles, cmdPostingHistory}) b->setMinimumWidth(120);
    cmdExit_ = button("cmdExit", "&Exit", this);
    cmdExit_->setMinimumWidth(120);
    labVersion_ = new QLabel(this);
    labVersion_->setObjectName("labVersion");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(namedLabel("labIntro",
                                 "Welcome to Hestora Orvanta! Choose from one of the options below to upload your "
                                 "information and download any payments that have been received.",
                                 this, true));
    layout->addWidget(frame("fraOption1", "Upload ALL Hestora Owners, Properties, Units, and Tenants", "Label1",
                            "Use this step ONLY if you are setting up Orvanta for the first time OR if "
                            "you have added or deleted any Owners, Properties, Units, or Tenants in the "
                            "Hestora Program.",
                            {cmdUploadAll}, this));
    layout->addWidget(frame("fraOption2", "Check for any Tenant rent payments", "labStep2",
                            "Use this step each time you want to download any Tenant rent payments that "
                            "have been made. This will enable you to post the payments automatically to "
                            "the Hestora ledgers, plus you can optionally charge management fees on "
                            "those payments and create a register entry.",
                            {cmdDownloadPayment}, this));
    layout->addWidget(frame(
        "fraOption4", "Make Orvanta Payments for Owners or Vendors from the Hestora to their Bank Accounts", "labStep4",
        "Use this step to transfer any checks in the Entered Check File to the bank "
        "accounts of Owners or Vendors automatically. To do this, you must have "
        "already set up the bank accounts for transfer and have set the appropriate "
        "Owners or Vendors for payment using Orvanta.",
        {cmdMakePayments}, this));
    layout->addWidget(frame("fraOption3", "Activate your Owners, Tenants, or Vendors to use Orvanta ", "labStep3",
                            "Perform this step to activate or change the Owners, Tenants, or Vendors "
                            "that use Orvanta service. You must use this section in order to activate "
                            "any users of the Orvanta system.",
                            {cmdTenantUpdate, cmdOwnerUpdate, cmdVendorUpdate}, this));

    auto* utilities = new QVBoxLayout;
    utilities->addWidget(cmdLogin, 0, Qt::AlignLeft);
    auto* files = new QHBoxLayout;  // the posting history beside the exchange files
    files->addWidget(cmdViewFiles);
    files->addWidget(cmdPostingHistory);
    utilities->addLayout(files);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(utilities);
    bottom->addStretch();
    bottom->addWidget(cmdExit_, 0, Qt::AlignBottom);
    bottom->addStretch();
    bottom->addWidget(labVersion_, 0, Qt::AlignBottom | Qt::AlignRight);
    layout->addLayout(bottom);

    // Every command runs reported: no error in a handler ends the program.
    auto handle = [this](QPushButton* button, std::function<void()> command) {
        connect(button, &QPushButton::clicked, this, [this, command] { runReported(messenger_, command); });
    };
    handle(cmdUploadAll, [this] { cmdUploadAll_Click(); });
    handle(cmdDownloadPayment, [this] { cmdDownloadPayment_Click(); });
    handle(cmdMakePayments, [this] { cmdMakePayments_Click(); });
    handle(cmdTenantUpdate, [this] { cmdUpdate_Click(TenantEnrolment()); });
    handle(cmdOwnerUpdate, [this] { cmdUpdate_Click(OwnerEnrolment()); });
    handle(cmdVendorUpdate, [this] { cmdUpdate_Click(VendorEnrolment()); });
    handle(cmdLogin, [this] { cmdLogin_Click(); });
    handle(cmdViewFiles, [this] { cmdViewFiles_Click(); });
    handle(cmdPostingHistory, [this] { cmdPostingHistory_Click(); });
    connect(cmdExit_, &QPushButton::clicked, this, &QWidget::close);
}

FrmOrvantaMain::~FrmOrvantaMain() {
    delete viewer_;
    delete makePayments_;
}

StartUpOutcome FrmOrvantaMain::startUp(const std::string& folderNote) {
    // Word-wrapped explanations need the height that goes with the form's width.
    constexpr int Width = 720;
    resize(Width, layout()->totalHeightForWidth(Width));
    centreOnScreen(*this);
    // The version alone; the component's version in the tooltip.
    labVersion_->setText(QString::fromStdString(programVersion()));
    labVersion_->setToolTip(QString::fromStdString(programVersionText()));
    return RunStartUp(
        g_, messenger_, store_, this,
        [this](Globals& g, Messenger& m) {
            // A lost journal is restored, or started anew on purpose, before anything opens it; then
            // a payment run the program did not finish comes before anything else.
            if (ConfirmPostingJournal(g, m)) RecoverPaymentRuns(g, m);
            CheckForPaymentFile(g, m, makeUploader_);
        },
        folderNote);
}

FrmLogin& FrmOrvantaMain::loginScreen() {
    if (!login_) login_ = new FrmLogin(g_, this);
    return *login_;
}

FrmViewFiles& FrmOrvantaMain::viewerScreen() {
    // A window of its own (no parent), so that it stays usable beside the menu and may outlive it.
    if (!viewer_) viewer_ = new FrmViewFiles(g_, messenger_);
    return *viewer_;
}

FrmDownload& FrmOrvantaMain::downloadScreen() {
    if (!download_) {
        download_ = new FrmDownload(g_, messenger_, this);
        download_->setSettings(&store_);
    }
    return *download_;
}

FrmPostingHistory& FrmOrvantaMain::postingHistoryScreen() {
    if (!postingHistory_) postingHistory_ = new FrmPostingHistory(g_, messenger_, this);
    return *postingHistory_;
}

FrmParticipantUpdate& FrmOrvantaMain::enrolmentScreen(const EnrolmentKind& kind) {
    const QString name = QString::fromStdString(kind.formName);
    auto* screen = findChild<FrmParticipantUpdate*>(name, Qt::FindDirectChildrenOnly);
    if (!screen) screen = new FrmParticipantUpdate(g_, messenger_, makeUploader_, kind, this);
    return *screen;
}

FrmMakePayments& FrmOrvantaMain::makePaymentsScreen() {
    // A window of its own, like the viewer: it does not block the menu.
    if (!makePayments_) makePayments_ = new FrmMakePayments(g_, messenger_, makeUploader_);
    return *makePayments_;
}

bool FrmOrvantaMain::showLogin(Globals&) { return loginScreen().showModal(); }

void FrmOrvantaMain::cmdUploadAll_Click() {
    UploadAllInfoNow(g_, messenger_, makeUploader_);  // runs the login check itself
    if (!g_.Login.LoginMissing) cmdExit_->setFocus();
}

void FrmOrvantaMain::cmdDownloadPayment_Click() {
    // The review screen opens after the download in every case, also to deal with a pending file.
    // The login is checked first: without one the user hears of nothing else.
    if (!LoginCheck(g_.Login, messenger_)) return;
    RecoverPaymentRuns(g_, messenger_);
    if (DownloadForReview(g_, messenger_, makeUploader_)) downloadScreen().showModal();
}

void FrmOrvantaMain::cmdMakePayments_Click() {
    if (!LoginCheck(g_.Login, messenger_)) return;
    RecoverPaymentRuns(g_, messenger_);
    makePaymentsScreen().open();
}

void FrmOrvantaMain::cmdUpdate_Click(const EnrolmentKind& kind) {
    if (!LoginCheck(g_.Login, messenger_)) return;
    enrolmentScreen(kind).showModal();
}

void FrmOrvantaMain::cmdLogin_Click() {
    loginScreen().showModal();
    finishLogin(g_, messenger_, store_);
}

void FrmOrvantaMain::cmdViewFiles_Click() {
    FrmViewFiles& viewer = viewerScreen();
    viewer.open();
}

void FrmOrvantaMain::cmdPostingHistory_Click() { postingHistoryScreen().showModal(); }

void FrmOrvantaMain::closeEvent(QCloseEvent* event) {
    g_.HostDatabase.reset();  // the database is released when the menu closes
    event->accept();
}

}  // namespace tp
