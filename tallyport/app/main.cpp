// tallyport: the desktop program. It makes the program folder (--folder DIR, else the folder the
// last run stored, else the current folder) its working directory, runs start-up on the main menu
// (offering a folder chooser when the folder holds no host database) and shows it.
#include "CredentialStore.h"
#include "FrmOrvantaMain.h"
#include "ProgramStart.h"
#include "ProgramVersion.h"
#include "QtMessenger.h"
#include "Screenshots.h"

#include <QApplication>
#include <QTimer>

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>

#include <cstdlib>

namespace {

constexpr const char* Usage = "usage: tallyport [--folder DIR] [--version] [--help]\n";

}  // namespace

int main(int argc, char** argv) {
    // Answered before anything needs a display.
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--version") {
            std::cout << "tallyport " << tp::programVersionText() << "\n";
            return 0;
        }
        if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") {
            std::cout << Usage
                      << "The desktop program on the program folder (the folder of hxdatafl.mdb): --folder DIR, "
                         "else the folder\nthe last run stored in the settings file, else the current folder. "
                         "See tallyport(1).\n";
            return 0;
        }
    }
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if ((!platform || !*platform) && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::cerr << "No display is available: the desktop program needs one (use tallyport-cli instead).\n";
        return 3;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("Orvanta");
    // The menu entry's name, so that the desktop matches the windows with it.
    QGuiApplication::setDesktopFileName("tallyport");

    std::optional<std::filesystem::path> folder;
    QString screenshot;    // --screenshot FILE: save a picture of the menu and quit (for the docs)
    QString exchangeShot;  // --screenshot-exchange FILE: the same of an exchange's progress window
    QString reviewShot;    // --screenshot-review FILE: the same of the review screen
    bool quitAtMenu = false;  // --quit-at-menu: quit once the main menu is painted (to time the start)
    const QStringList args = QApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--folder" && i + 1 < args.size()) folder = args[++i].toStdString();
        else if (args[i] == "--screenshot" && i + 1 < args.size()) screenshot = args[++i];
        else if (args[i] == "--screenshot-exchange" && i + 1 < args.size()) exchangeShot = args[++i];
        else if (args[i] == "--screenshot-review" && i + 1 < args.size()) reviewShot = args[++i];
        else if (args[i] == "--quit-at-menu") quitAtMenu = true;
        else {
            std::cerr << Usage;
            return 2;
        }
    }
    tp::QtMessenger messenger;
    tp::CredentialStore store;
    tp::ProgramStart program(messenger, store, tp::defaultUploaderFactory());
    // A picture for the docs is taken unattended: the start-up's notices are answered meanwhile.
    std::unique_ptr<QTimer> startUpNotices;
    if (!screenshot.isEmpty() || !exchangeShot.isEmpty() || !reviewShot.isEmpty())
        startUpNotices = tp::answerMessageBoxes();
    else if (quitAtMenu)
        startUpNotices = tp::answerMessageBoxes(5);  // at once, so that the time is the program's own
    tp::FrmOrvantaMain* menu = program.start(tp::ProgramFolderChoice::choose(folder, store));
    if (!menu) return 1;
    startUpNotices.reset();
    menu->show();
    if (!screenshot.isEmpty()) tp::pictureMenu(*menu, screenshot);
    if (!exchangeShot.isEmpty()) tp::pictureExchange(*menu, exchangeShot);
    if (!reviewShot.isEmpty()) tp::pictureReview(*menu, reviewShot);
    if (quitAtMenu)
        QTimer::singleShot(0, menu, [menu] {
            menu->repaint();
            QApplication::quit();
        });
    return app.exec();
}
