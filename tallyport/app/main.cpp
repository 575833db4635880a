// tallyport: the desktop program. It makes the program folder (--folder DIR, or the current
// folder) its working directory, runs start-up on the main menu and shows it.
#include "CredentialStore.h"
#include "FrmOrvantaMain.h"
#include "Globals.h"
#include "Messenger.h"
#include "QtMessenger.h"
#include "Screenshots.h"

#include <QApplication>
#include <QTimer>

#include <filesystem>
#include <iostream>
#include <memory>

#include <cstdlib>

int main(int argc, char** argv) {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if ((!platform || !*platform) && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::cerr << "No display is available: the desktop program needs one (use tallyport-cli instead).\n";
        return 3;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("Orvanta");

    std::filesystem::path folder = std::filesystem::current_path();
    QString screenshot;    // --screenshot FILE: save a picture of the menu and quit (for the docs)
    QString exchangeShot;  // --screenshot-exchange FILE: the same of an exchange's progress window
    QString reviewShot;    // --screenshot-review FILE: the same of the review screen
    const QStringList args = QApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--folder" && i + 1 < args.size()) folder = args[++i].toStdString();
        else if (args[i] == "--screenshot" && i + 1 < args.size()) screenshot = args[++i];
        else if (args[i] == "--screenshot-exchange" && i + 1 < args.size()) exchangeShot = args[++i];
        else if (args[i] == "--screenshot-review" && i + 1 < args.size()) reviewShot = args[++i];
        else {
            std::cerr << "usage: tallyport [--folder DIR]\n";
            return 2;
        }
    }
    tp::QtMessenger messenger;
    std::filesystem::path programFolder;
    try {
        programFolder = tp::enterProgramFolder(folder);
    } catch (const std::exception& e) {
        // Shown like every other start-up error: the program ends after the message.
        tp::reportError(messenger, e);
        return 1;
    }

    tp::Globals g(programFolder);
    tp::CredentialStore store;
    tp::FrmOrvantaMain menu(g, messenger, store, tp::defaultUploaderFactory());
    // A picture for the docs is taken unattended: the start-up's notices are answered meanwhile.
    std::unique_ptr<QTimer> startUpNotices;
    if (!screenshot.isEmpty() || !exchangeShot.isEmpty() || !reviewShot.isEmpty())
        startUpNotices = tp::answerMessageBoxes();
    if (menu.startUp() == tp::StartUpOutcome::EndProgram) return 1;
    startUpNotices.reset();
    menu.show();
    if (!screenshot.isEmpty()) tp::pictureMenu(menu, screenshot);
    if (!exchangeShot.isEmpty()) tp::pictureExchange(menu, exchangeShot);
    if (!reviewShot.isEmpty()) tp::pictureReview(menu, reviewShot);
    return app.exec();
}
