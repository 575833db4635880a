// The desktop program's screens, driven through their object names on the offscreen platform: the
// main menu's guards and its "Upload All Info NOW" against the service stand-in, the start-up and
// "Reset Log in" login screen (the start-up finishing a payment run answered but not posted first),
// the version label, the folder chooser when the program folder holds no data file, and the
// exchange file viewer. Message boxes and
// questions are checked through the program's message interface.
#include "FrmLogin.h"
#include "FrmMakePayments.h"
#include "FrmOrvantaMain.h"
#include "FrmViewFiles.h"
#include "JournalBatch.h"
#include "LedgerPosting.h"
#include "LoginCommand.h"
#include "LostJournal.h"
#include "PostingJournal.h"
#include "ModalDialog.h"
#include "ProgramFolder.h"
#include "ProgramFolderChoice.h"
#include "ProgramStart.h"
#include "QtMessenger.h"
#include "ScreenWidgets.h"
#include "ServiceResult.h"
#include "SimServer.h"
#include "TemporaryFolder.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <QMessageBox>

// After Qt: moc reads the includes of this file and cannot read <compare> on its own.
#include "DisburseFixture.h"

#include <fstream>
#include <functional>
#include <memory>

using namespace tp;
using tp::test::ExpectModalDialog;
using tp::test::ProgramFolder;
using tp::test::SimServer;

namespace {

// The whole line, title in brackets then text, that messenger->lines() yields when a login is
// missing or refused; several tests compare lines against it exactly.
const std::string LoginLine =
    "[Login Message] You must have a valid LOGIN entry in the User Name, Password, and URL. Please correct that and "
    "try again.";

// Answers the login screen when it is shown modally.
ExpectModalDialog whenLoginShows(const std::function<void(FrmLogin&)>& act) {
    // Callers keep the returned object in a named local for as long as the step it answers lasts.
    return ExpectModalDialog([act](QWidget& dialog) {
        auto* login = qobject_cast<FrmLogin*>(&dialog);
        // QVERIFY returns from this lambda on failure, so act never runs on a null or on a dialog
        // of another type.
        QVERIFY(login);
        act(*login);
    });
}

// The fields are found by object name; a renamed widget in FrmLogin makes findChild return null
// here.
void typeAndSave(FrmLogin& login, const QString& user, const QString& password, const QString& url) {
    login.findChild<QLineEdit*>("txtUserName")->setText(user);
    login.findChild<QLineEdit*>("txtPassword")->setText(password);
    login.findChild<QLineEdit*>("txtURL")->setText(url);
    test::click(login, "cmdSave");
}

}  // namespace

// Each test slot runs between init and cleanup, so each test starts on a fresh demo program folder
// and a new main menu.
class MainMenuTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ProgramFolder> program;
    // g and messenger point into program and are valid only until cleanup resets it.
    Globals* g = nullptr;
    test::ScriptedMessenger* messenger = nullptr;
    std::filesystem::path folder;
    std::unique_ptr<FrmOrvantaMain> menu;

    void click(const char* name) { test::click(*menu, name); }
    void loggedInAt(const std::string& url) { program->logIn(url); }

private slots:
    void init() {
        program = std::make_unique<ProgramFolder>(ProgramFolder::Contents::DemoPortfolio);
        g = program->g.get();
        messenger = &program->messenger;
        folder = program->folder;
        // The menu is built on references to the program's globals, messenger and store, with the
        // default uploader factory.
        menu = std::make_unique<FrmOrvantaMain>(*g, *messenger, *program->store, defaultUploaderFactory());
    }

    void cleanup() {
        // The menu is destroyed first because it holds references into program.
        menu.reset();
        program.reset();
    }

    // Two starts over one state file, then startUp, the download review and the posting, checked
    // in the posting history.
    void theDemoDownloadsFreshPaymentsAtStartUpAndPostsThemWithADeposit() {
        // The stand-in as the demo starts it, twice over one state file: the second start hands out
        // payments the first did not, which the repeated-payment check would otherwise stop. Its
        // payments are dated the day it is told is today.
        const std::vector<std::string> demoArgs = {"--payments", TP_DEMO_PAYMENTS, "--state",
                                                   (folder / "pelwin-sim.state").string(), "--today", "01/04/2027"};
        { SimServer earlier(demoArgs); }
        // This second start reads the state the first one left, so the payments it offers differ
        // from the first start's.
        SimServer sim(demoArgs);
        program->logIn(sim.url());
        // With credentials stored, startUp goes ahead without the login screen, which this test
        // does not answer.
        storeCredentials(g->Login, *program->store);

        QCOMPARE(menu->startUp(), StartUpOutcome::Ready);
        QCOMPARE(messenger->lines(),
                 std::vector<std::string>{"[Hestora Orvanta] Successful connection to Pelwin Payment Services!\r\r4 "
                                          "Orvanta Tenant payments were received and are waiting in 'Download and "
                                          "Post Rent Payments'."});
        // The menu is shown and exposed before the click so the review dialog opens modally over a
        // visible window.
        menu->show();
        QVERIFY(QTest::qWaitForWindowExposed(menu.get()));

        // Cleared so that back() after the posting is the posting's own message.
        messenger->shown.clear();
        bool reviewed = false;
        ExpectModalDialog review([&](QWidget& dialog) {
            reviewed = true;
            QCOMPARE(dialog.objectName(), QString("frmDownload"));
            // Columns 7 and 8 are read by index, so a change to the grid's column order breaks
            // these checks.
            QAbstractItemModel* rows = test::childOf<QTableView>(dialog, "gridACHDownload")->model();
            QCOMPARE(rows->rowCount(), 4);
            QCOMPARE(rows->index(0, 7).data().toString(), QString("01/04/2027"));  // dated "today"
            QCOMPARE(rows->index(0, 8).data().toString(), QString("1005"));  // checks after the earlier start's
            QCOMPARE(test::childOf<QLabel>(dialog, "labTransTotal")->text(), QString("$4,435.25"));
            QVERIFY(!test::childOf<QLabel>(dialog, "labRepeats")->isVisible());
            QVERIFY(test::childOf<QCheckBox>(dialog, "chkCreateDeposit")->isChecked());
            // The deposit number typed here is what depositText() returns from the history batch
            // below.
            test::childOf<QLineEdit>(dialog, "txtCreateDeposit")->setText("2001");
            test::click(dialog, "cmdUpdate");
        });
        click("cmdDownloadPayment");
        // If the dialog never opened, the lambda's checks never ran; this catches that case.
        QVERIFY(reviewed);
        QCOMPARE(messenger->lines().back(), std::string("[Hestora Orvanta] ") + LedgersUpdatedText);
        const std::vector<JournalBatch> history = readPostingHistory(*g);
        QCOMPARE(history.size(), std::size_t(1));
        QCOMPARE(history[0].paymentCount, std::int64_t(4));
        QCOMPARE(history[0].total.toCurrencyText(), std::string("$4,435.25"));
        QCOMPARE(history[0].depositText(), std::string("2001"));
        // After posting, the downloaded payment file is gone from the program folder.
        QVERIFY(!std::filesystem::exists(folder / g->Files.PaymentFileName));
    }

    // Modal screens are checked inside their dialog handler, non-modal ones after they are
    // exposed; each is closed with Escape.
    void everyWindowOpensCentredOverTheMainMenuAndEscapeClosesTheOnesThatAreNoDialogs() {
        loggedInAt("http://127.0.0.1:9/upload.php");
        menu->show();
        QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
        menu->move(40, 30);  // where the user put it
        // The move may take effect later on the platform, so the comparison is retried until it
        // holds or times out.
        QTRY_COMPARE(menu->frameGeometry().topLeft(), QPoint(40, 30));
        const QPoint centre = menu->frameGeometry().center();
        auto centredOverMenu = [&](QWidget& window) {
            // The window's middle is taken from geometry, not frameGeometry, and may be off by
            // rounding: a dialog 1 pixel right and 2 down gives a manhattanLength of 3, within the
            // 10 allowed.
            const QPoint middle = window.geometry().topLeft() + QPoint(window.width() / 2, window.height() / 2);
            return (middle - centre).manhattanLength() <= 10;  // within a few pixels of rounding
        };
        // These two buttons open modal dialogs, so the check and the Escape run inside the handler
        // while the click is still in progress.
        for (const char* button : {"cmdTenantUpdate", "cmdPostingHistory"}) {
            bool centred = false;
            QRect placed;
            ExpectModalDialog screen([&](QWidget& dialog) {
                centred = centredOverMenu(dialog);
                placed = dialog.geometry();
                QTest::keyClick(&dialog, Qt::Key_Escape);
            });
            click(button);
            // On failure the message prints the dialog's and the menu's position and size to show
            // how far off it was.
            QVERIFY2(centred, qPrintable(QString("%1 at %2,%3 %4x%5 over the menu at %6,%7 %8x%9")
                                             .arg(button)
                                             .arg(placed.x())
                                             .arg(placed.y())
                                             .arg(placed.width())
                                             .arg(placed.height())
                                             .arg(menu->x())
                                             .arg(menu->y())
                                             .arg(menu->width())
                                             .arg(menu->height())));
        }
        // The viewer and the payments screen are windows the menu keeps and reuses, so they are
        // checked through the menu's accessors.
        for (QWidget* window : std::initializer_list<QWidget*>{&menu->viewerScreen(), &menu->makePaymentsScreen()}) {
            click(window == &menu->viewerScreen() ? "cmdViewFiles" : "cmdMakePayments");
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QVERIFY2(centredOverMenu(*window), qPrintable(window->objectName()));
            QTest::keyClick(window, Qt::Key_Escape);
            // Closing after Escape may be processed later, so visibility is polled until it turns
            // false.
            QTRY_VERIFY2(!window->isVisible(), qPrintable(window->objectName()));
        }
    }

    void withoutLoginEveryServiceButtonShowsOnlyTheLoginMessage() {
        // LoginMissing is set on the globals directly, with no login screen involved.
        g->Login.LoginMissing = true;
        for (const char* name : {"cmdUploadAll", "cmdDownloadPayment", "cmdMakePayments", "cmdTenantUpdate",
                                 "cmdOwnerUpdate", "cmdVendorUpdate"}) {
            messenger->shown.clear();
            click(name);
            // Each of the six buttons must show exactly one message, the login one, and nothing
            // else.
            QCOMPARE(messenger->lines(), std::vector<std::string>{LoginLine});
        }
        // The setup file is not written, so none of the buttons went as far as building upload
        // files.
        QVERIFY(!std::filesystem::exists(folder / "HX_Pelwin_Setup_HXOR.txt"));

        messenger->shown.clear();
        // The file viewer needs no login: it opens and shows no message.
        click("cmdViewFiles");
        QVERIFY(menu->viewerScreen().isVisible());
        menu->viewerScreen().close();
        QVERIFY(messenger->shown.empty());
    }

    void uploadAllAgainstTheStandInReportsSuccessAndFocusesExit() {
        SimServer sim;
        loggedInAt(sim.url());
        menu->show();
        click("cmdUploadAll");
        QCOMPARE(messenger->lines(),
                 std::vector<std::string>{"[Hestora Orvanta] Successful connection to Pelwin Payment Services!"});
        // After a successful upload the focus is put on the Exit button.
        QCOMPARE(menu->focusWidget(), menu->findChild<QPushButton*>("cmdExit"));
        // The service's HTTP status from the last exchange is kept in the globals.
        QCOMPARE(g->Last.LastStatus, std::int16_t(200));
    }

    void uploadAllWithTheServiceUnreachableShowsTheDefaultMessage() {
        loggedInAt(tp::test::unreachableUrl());
        click("cmdUploadAll");
        // The message ends with the connection check text built for the same address.
        QCOMPARE(messenger->lines(),
                 std::vector<std::string>{"[Orvanta error] The action could not be performed because of the "
                                          "following error: 9999\r\rPlease notify us of this error.\r\r" +
                                          connectionCheckText(tp::test::unreachableUrl())});
        // The setup and tenant list files are written before the send fails and are left in place.
        QVERIFY(std::filesystem::exists(folder / g->Files.SetupFileName));
        QVERIFY(std::filesystem::exists(folder / g->Files.TenantListFileName));
        // The busy state is cleared even though the upload failed.
        QVERIFY(!messenger->busy);
    }

    void anUnexpectedErrorInACommandIsReportedAndTheMenuStaysUsable() {
        loggedInAt(tp::test::unreachableUrl());
        // Replacing the menu gives it a factory that throws, so the error comes from inside the
        // command.
        menu = std::make_unique<FrmOrvantaMain>(*g, *messenger, *program->store, [] {
            throw std::runtime_error("the component table is broken");
            // Never reached; it gives the lambda the return type
            // std::unique_ptr<UploaderComponent> the factory needs instead of void.
            return std::unique_ptr<UploaderComponent>();
        });
        const std::string reported = "[Orvanta Error Message] 51 - Internal error: the component table is broken";
        click("cmdUploadAll");
        QCOMPARE(messenger->lines(), std::vector<std::string>{reported});
        QVERIFY(!messenger->busy);
        // A second click gives the same report again, so the failed command left the menu able to
        // run commands.
        click("cmdUploadAll");
        QCOMPARE(messenger->lines(), (std::vector<std::string>{reported, reported}));
    }

    void startUpLoginCancelShowsTheLoginMessageAndStoresNothing() {
        auto cancel = whenLoginShows([](FrmLogin& login) { test::click(login, "cmdCancel"); });
        // Cancel at the login screen leaves LoginMissing set, derives no file names and never
        // creates the store file.
        QCOMPARE(menu->startUp(), StartUpOutcome::LoginMissing);
        QCOMPARE(messenger->lines(), std::vector<std::string>{LoginLine});
        QVERIFY(g->Login.LoginMissing);
        QVERIFY(g->Files.SetupFileName.empty());
        QVERIFY(!std::filesystem::exists(program->store->path()));
    }

    void startUpLoginSaveStoresTheTrimmedValuesEncodedAndRunsThePaymentCheck() {
        auto save = whenLoginShows([](FrmLogin& login) {
            QVERIFY(login.findChild<QLineEdit*>("txtUserName")->text().isEmpty());
            // The user name and URL are typed with spaces around them, to show the stored values
            // are trimmed.
            typeAndSave(login, "  jo ", "abc", " http://127.0.0.1:9/x ");
        });
        // The login is saved and startUp goes on to the payment check, which fails to connect.
        QCOMPARE(menu->startUp(), StartUpOutcome::Ready);
        // The payment check downloads at once; nothing answers on that address.
        QCOMPARE(messenger->lines(),
                 (std::vector<std::string>{"[Orvanta error] The action could not be performed because of the "
                                           "following error: 9999\r\rPlease notify us of this error.\r\r" +
                                           connectionCheckText("http://127.0.0.1:9/x")}));
        // The store holds the user name and password in their stored form, compared as fixed
        // strings, while the globals hold the trimmed user name as typed.
        QCOMPARE(program->store->read("username"), std::string("mr"));
        QCOMPARE(program->store->read("password"), std::string("def"));
        QCOMPARE(g->Login.ServiceUser, std::string("jo"));
        QCOMPARE(g->Login.ServiceURL, std::string("http://127.0.0.1:9/x"));
        // A complete login derives the exchange file names, such as this setup file name.
        QCOMPARE(g->Files.SetupFileName, std::string("HX_Pelwin_Setup_HXOR.txt"));
        QCOMPARE(g->Accounts.RentIncomeDefault, std::string("Rent Income;B-4000"));  // the ID file was loaded
        // The label shows the version alone; its tooltip the component's too.
        QCOMPARE(menu->findChild<QLabel*>("labVersion")->text(), QString(TP_VERSION));
        // The tooltip adds the component's version in parentheses after the program's.
        QCOMPARE(menu->findChild<QLabel*>("labVersion")->toolTip(), QString(TP_VERSION " (component " TP_VERSION ")"));
    }

    // Cancel in the chooser ends the program; a folder chosen without the data file is followed by
    // the message and the chooser again; the folder that holds it is started on and stored.
    void aFolderWithoutTheDataFileOffersAChooserAndStartsOnTheFolderChosen() {
        // A temporary folder that holds no data file, so the start must look elsewhere.
        test::TemporaryFolder empty("tallyport-start");
        // The message names the folder searched, and why it was searched.
        const std::string notFoundText =
            "[Orvanta] Hestora data file not found - be sure that the Orvanta Program is copied into the same "
            "directory or folder as the main Hestora Program.\r\rLooked for hxdatafl.mdb in " +
            empty.path().string();
        // The message ends with where the folder came from: the current folder here, the folder
        // chosen later on.
        const std::string notFound = notFoundText + " (the current folder).";
        const std::string chooser = "[" + std::string(ProgramStart::ChooserTitle) + "] " + empty.path().string();
        ProgramStart cancelled(*messenger, *program->store, defaultUploaderFactory());
        // No folder is queued for the chooser, so it returns as cancelled and start returns false.
        QVERIFY(!cancelled.start({empty.path(), ProgramFolderChoice::Source::Current}));
        QCOMPARE(messenger->lines(), (std::vector<std::string>{notFound, chooser}));
        QCOMPARE(messenger->shown[1].kind, test::Shown::Kind::FolderChooser);
        // A cancelled start stores no program folder.
        QVERIFY(program->store->read(ProgramFolderSetting).empty());

        messenger->shown.clear();
        // Two answers are queued in order: the empty folder again, which fails and brings back the
        // chooser, then the program folder, which holds the data file.
        messenger->chooseNext(empty.path());
        messenger->chooseNext(folder);
        auto cancel = whenLoginShows([](FrmLogin& login) { test::click(login, "cmdCancel"); });
        ProgramStart start(*messenger, *program->store, defaultUploaderFactory());
        // Start succeeds on the chosen folder; Cancel at the login screen then adds the login
        // message as the last line.
        QVERIFY(start.start({empty.path(), ProgramFolderChoice::Source::Current}));
        QCOMPARE(start.globals()->ProgramFolder, folder);
        const std::string notFoundChosen = notFoundText + " (the folder chosen).";
        QCOMPARE(messenger->lines(), (std::vector<std::string>{notFound, chooser, notFoundChosen, chooser, LoginLine}));
        QCOMPARE(program->store->read(ProgramFolderSetting), folder.string());
        // With no folder given, choose falls back to the folder stored by the successful start.
        QCOMPARE(ProgramFolderChoice::choose(std::nullopt, *program->store).folder, folder);
    }

    void startUpFinishesAPaymentRunAnsweredButNotPostedFirst() {
        program->logIn();
        // Records a payment run the service answered but that was never posted, so startUp finds
        // it before anything else.
        test::recordAnsweredRun(*g, {5}, "O%1,B5,0\n");
        auto save = whenLoginShows([](FrmLogin& login) { typeAndSave(login, "jo", "abc", "http://127.0.0.1:9/x"); });
        QCOMPARE(menu->startUp(), StartUpOutcome::Ready);
        QVERIFY(messenger->lines().size() >= 1);
        // The run's identity in the middle of the notice is not compared, only how the line begins
        // and ends.
        QVERIFY2(messenger->lines()[0].starts_with("[Payment Distribution Notice] A payment run of "),
                 messenger->lines()[0].c_str());
        QVERIFY(messenger->lines()[0].ends_with(
            " was answered by the service but not yet posted; its 1 accepted checks are now posted."));
        // The finished run wrote one check row for its single accepted payee.
        QCOMPARE(test::tableRows(*g, "SELECT CkPayee FROM CheckDepPrinted"), std::vector<std::string>{"Tom Lee"});
    }

    // Asked with the journal missing and one deposit of this program in the ledgers; No leaves the
    // journal absent, Yes creates it.
    void startUpAsksBeforeStartingANewJournalBesideDepositsOfThisProgram() {
        // A deposit a posting wrote, and no journal to tell which payments it held.
        program->logIn();
        storeCredentials(g->Login, *program->store);
        // The deposit is written with SQL so that the ledgers hold a deposit with no journal
        // recording it.
        program->sql("INSERT INTO CheckDepPrinted (CkPayee, CkAmount, CkDate, CkRemark, CkType) VALUES "
                     "('DEPOSIT', 1250, '12/1/2026', 'Orvanta DEPOSIT', 'D')");
        const std::filesystem::path journal = folder / PostingJournal::FileName;
        // No comes first: the journal still does not exist afterwards, so the second startUp asks
        // the same question again.
        for (const Answer answer : {Answer::No, Answer::Yes}) {
            messenger->shown.clear();
            messenger->answerNext(answer);
            QCOMPARE(menu->startUp(), StartUpOutcome::Ready);
            QVERIFY(!messenger->shown.empty());
            const test::Shown& asked = messenger->shown[0];
            QCOMPARE(asked.kind, test::Shown::Kind::Question);
            QCOMPARE(asked.title, std::string("Orvanta Posting Journal"));
            // The question's default answer is No.
            QCOMPARE(asked.defaultAnswer, Answer::No);
            QCOMPARE(asked.text,
                     "The posting journal " + journal.string() +
                         " cannot be used: it is missing, and the archive folder holds no copy of it, while the "
                         "Hestora ledgers hold 1 Orvanta deposit that postings of this program wrote, the latest "
                         "dated 12/1/2026. It was not started anew: payments already posted could be posted again. "
                         "Please restore tallyport-journal.db to the program folder from a backup of the folder.\r\r" +
                         StartNewJournalQuestion);
            // The journal file exists only after a Yes.
            QCOMPARE(std::filesystem::exists(journal), answer == Answer::Yes);
            if (answer == Answer::Yes) {
                QVERIFY(messenger->shown.size() >= 2);
                QCOMPARE(messenger->shown[1].text, std::string(NewJournalStartedText));
            }
        }
    }

    // The real QtMessenger with a real message box, answered inside the handler.
    void qtMessengerShowsTheTextWithLineBreaksAndTheReasonVisibleBelowIt() {
        QtMessenger qt;
        QString title, text, reason;
        bool okHasFocus = false;
        ExpectModalDialog box([&](QWidget& dialog) {
            auto* messageBox = qobject_cast<QMessageBox*>(&dialog);
            QVERIFY(messageBox);
            title = messageBox->windowTitle();
            text = messageBox->text();
            reason = messageBox->informativeText();
            // OK must both have the focus and be the default button, so Enter closes the box.
            okHasFocus = messageBox->focusWidget() == messageBox->button(QMessageBox::Ok) &&
                         messageBox->defaultButton() == messageBox->button(QMessageBox::Ok);
            // Clicking OK ends the modal box, so qt.message returns and the captured values can be
            // compared.
            QTest::mouseClick(messageBox->button(QMessageBox::Ok), Qt::LeftButton);
        });
        qt.message("error: 9999\r\rPlease notify us of this error.", "Orvanta error", MessageIcon::Information,
                   "Couldn't connect to server");
        QCOMPARE(title, QString("Orvanta error"));
        // Each \r in the text becomes \n in the box, so "\r\r" shows as one empty line.
        QCOMPARE(text, QString("error: 9999\n\nPlease notify us of this error."));
        QCOMPARE(reason, QString("Couldn't connect to server"));
        QVERIFY(okHasFocus);
    }

    void resetLoginStoresCompleteValuesAndRefusesAnEmptyUrl() {
        // With an empty URL, Save is refused with the login message and no store file is created.
        auto first = whenLoginShows([](FrmLogin& login) { typeAndSave(login, "ann", "pw", ""); });
        click("cmdLogin");
        QCOMPARE(messenger->lines(), std::vector<std::string>{LoginLine});
        QVERIFY(!std::filesystem::exists(program->store->path()));

        messenger->shown.clear();
        auto second = whenLoginShows([](FrmLogin& login) { typeAndSave(login, "ann", "pw", "http://h/upload.php"); });
        click("cmdLogin");
        QVERIFY(messenger->shown.empty());
        // The user name is compared in its stored form, not as typed.
        QCOMPARE(program->store->read("username"), std::string("dqq"));
        QVERIFY(!g->Login.LoginMissing);
        // The credentials became complete: the names are derived and the ID file is read.
        QCOMPARE(g->Files.TenantListFileName, std::string("HX_Pelwin_Tenant_HXOR.txt"));
        QCOMPARE(g->Accounts.LateFeeRemarkDefault, std::string("MONTH Late Fee"));
        // loginScreen() returns the menu's child widget named frmLogin.
        QCOMPARE(&menu->loginScreen(), menu->findChild<FrmLogin*>("frmLogin"));
    }

    // After a complete login the ID file is not read again: Cancel and Save say nothing about it,
    // even when it is gone.
    void resetLoginAfterACompleteLoginSaysNothingAboutAMissingIdFile() {
        program->logIn("http://127.0.0.1:9/x");
        storeCredentials(g->Login, *program->store);
        // The ID file is removed only after the complete login, so only a later read of it could
        // notice.
        std::filesystem::remove(folder / "IDFILE.DAT");
        auto cancel = whenLoginShows([](FrmLogin& login) { test::click(login, "cmdCancel"); });
        click("cmdLogin");
        auto save = whenLoginShows([](FrmLogin& login) { typeAndSave(login, "ann", "pw", "http://h/upload.php"); });
        click("cmdLogin");
        // Neither Cancel nor Save shows a message, so the ID file was not read again.
        QCOMPARE(messenger->lines(), std::vector<std::string>{});
        QCOMPARE(program->store->read("username"), std::string("dqq"));
    }

    // An address typed without http:// is stored as typed, with a warning that says how it must begin.
    void resetLoginWarnsThatTheUrlMustBeginWithHttp() {
        auto save = whenLoginShows([](FrmLogin& login) { typeAndSave(login, "ann", "pw", "127.0.0.1:8080/upload"); });
        click("cmdLogin");
        QCOMPARE(messenger->lines(),
                 std::vector<std::string>{
                     "[Login Message] The URL \"127.0.0.1:8080/upload\" is not an http:// or https:// address with "
                     "a host name, so no exchange with Orvanta can reach the service. It was stored as entered; "
                     "please enter the login again with Reset Log in, with a URL that begins with http:// or "
                     "https://."});
        // The address is kept as typed, without a scheme added.
        QCOMPARE(g->Login.ServiceURL, std::string("127.0.0.1:8080/upload"));
        // The URL is stored despite the warning.
        QVERIFY(!program->store->read("url").empty());
    }

    void viewerShowsLongLinesWholeWithAHorizontalScrollBar() {
        loggedInAt("http://127.0.0.1:9/upload.php");
        // A 400 x line with text around it, far wider than the list.
        const std::string longLine = "HXOR|O1|" + std::string(400, 'x') + "|end";
        // Written in binary with CRLF endings, so the list items keep a trailing \r.
        std::ofstream(folder / g->Files.SetupFileName, std::ios::binary) << "short\r\n" << longLine << "\r\n";
        FrmViewFiles& viewer = menu->viewerScreen();
        viewer.open();
        // The first option shows the setup file's lines.
        test::click(viewer, "optFiles_0");
        auto* list = viewer.findChild<QListWidget*>("lstFileContents");
        // The file's text split at each \n gives "short\r", the long line with \r, and an empty
        // item after the last \n: three items.
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(1)->text(), QString::fromStdString(longLine + "\r"));
        QCOMPARE(list->textElideMode(), Qt::ElideNone);
        const int textWidth = list->fontMetrics().horizontalAdvance(QString::fromStdString(longLine));
        // Without eliding, each item's rect must be at least as wide as the text; the scroll bar
        // maximum above 0 shows the list scrolls sideways.
        QVERIFY2(list->visualItemRect(list->item(1)).width() >= textWidth, "the long line is cut");
        QVERIFY(list->horizontalScrollBar()->maximum() > 0);
        viewer.close();
    }

    void viewerShowsAFileAndDeletesItAfterYesWhileTheMenuStaysUsable() {
        loggedInAt("http://127.0.0.1:9/upload.php");
        std::ofstream(folder / g->Files.SetupFileName, std::ios::binary) << "one\r\ntwo\r\n";
        menu->show();
        click("cmdViewFiles");
        FrmViewFiles& viewer = menu->viewerScreen();
        QVERIFY(viewer.isVisible());
        // No modal widget is active, so the viewer is an ordinary window and the menu still takes
        // clicks.
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(viewer.windowTitle(), QString("Orvanta Files"));

        auto options = viewer.findChildren<QRadioButton*>();
        QCOMPARE(options.size(), 9);
        // The options all begin unchecked; only a click loads a file.
        QVERIFY(!options[0]->isChecked());
        test::click(viewer, "optFiles_0");
        auto* list = viewer.findChild<QListWidget*>("lstFileContents");
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(1)->text(), QString("two\r"));

        // The Yes is queued before the click, so the delete question receives it.
        messenger->answerNext(Answer::Yes);
        test::click(viewer, "cmdDelete");
        // Two messages: the question, then the result.
        QCOMPARE(messenger->lines().size(), 2u);
        QCOMPARE(messenger->lines()[0],
                 std::string("[Delete File] Are you SURE you want to delete the file: HX_Pelwin_Setup_HXOR.txt?"));
        // Only the start of the archived name is compared; the rest is the dated part.
        QVERIFY(messenger->lines()[1].starts_with(
            "[Delete File] File Deleted!\r\rIts dated copy is kept in the archive folder: archive/HX_Pelwin_Setup_HXOR_"));
        QVERIFY(!std::filesystem::exists(folder / g->Files.SetupFileName));
        // Deleting does not clear the list.
        QCOMPARE(list->count(), 3);  // the list keeps the deleted file's lines

        // The menu still answers while the viewer is open, and the viewer is reused.
        messenger->shown.clear();
        // LoginMissing makes the upload show the login message, showing the menu handles the click
        // while the viewer is open.
        g->Login.LoginMissing = true;
        click("cmdUploadAll");
        QCOMPARE(messenger->lines(), std::vector<std::string>{LoginLine});
        click("cmdViewFiles");
        // Clicking again brings back the same viewer object rather than making a new one.
        QCOMPARE(&menu->viewerScreen(), &viewer);
        viewer.close();
    }
};

// QTEST_MAIN creates the application and runs every private slot as a test; the .moc include is
// needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(MainMenuTest)
#include "MainMenuTest.moc"
