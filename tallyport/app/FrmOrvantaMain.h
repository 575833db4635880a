// frmOrvantaMain: the main menu, the program's home screen. Loading it runs start-up; its buttons
// open the other screens or run an exchange. Every command that needs the service guards itself
// with the login check; no button is ever disabled. The login screen, the download review screen,
// the enrolment screens, the disbursement screen, the viewer and the posting history are created the
// first time they are opened and reused afterwards.
#pragma once

#include "StartUp.h"
#include "UploaderComponent.h"

#include <QWidget>

#include <memory>

class QPushButton;
class QLabel;

namespace tp {

struct Globals;
class Messenger;
class CredentialStore;
class FrmDownload;
class FrmLogin;
class FrmViewFiles;
class FrmParticipantUpdate;
struct EnrolmentKind;
class FrmMakePayments;
class FrmPostingHistory;

class FrmOrvantaMain : public QWidget, public LoginPrompt {
    Q_OBJECT
public:
    FrmOrvantaMain(Globals& g, Messenger& messenger, CredentialStore& store, UploaderFactory makeUploader,
                   QWidget* parent = nullptr);
    ~FrmOrvantaMain() override;

    // The start-up sequence (the form's load): centres the form, sets the version label and runs
    // start-up with the login screen and the payment check. `folderNote` follows the message about a
    // missing database (which folder was searched, and why).
    StartUpOutcome startUp(const std::string& folderNote = {});

    bool showLogin(Globals& g) override;

    FrmLogin& loginScreen();
    FrmViewFiles& viewerScreen();
    FrmDownload& downloadScreen();
    // frmTenantUpdate, frmOwnerUpdate or frmVendorUpdate, created the first time it is opened.
    FrmParticipantUpdate& enrolmentScreen(const EnrolmentKind& kind);
    FrmMakePayments& makePaymentsScreen();
    FrmPostingHistory& postingHistoryScreen();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void cmdUploadAll_Click();
    void cmdDownloadPayment_Click();
    void cmdMakePayments_Click();
    void cmdUpdate_Click(const EnrolmentKind& kind);
    void cmdLogin_Click();
    void cmdViewFiles_Click();
    void cmdPostingHistory_Click();

    Globals& g_;
    Messenger& messenger_;
    CredentialStore& store_;
    UploaderFactory makeUploader_;
    QPushButton* cmdExit_ = nullptr;
    QLabel* labVersion_ = nullptr;
    FrmLogin* login_ = nullptr;
    FrmViewFiles* viewer_ = nullptr;
    FrmDownload* download_ = nullptr;
    FrmMakePayments* makePayments_ = nullptr;
    FrmPostingHistory* postingHistory_ = nullptr;
};

}  // namespace tp
