/*
 * Builds the GUI application object only when none exists yet. Its argument strings are static
 * because QGuiApplication keeps argc and argv by reference for its whole life.
 */
#include "PrintingApplication.h"

#include <iostream>

namespace tp::cli {

PrintingApplication::PrintingApplication() {
    static char name[] = "tallyport-cli", platformOption[] = "-platform", platform[] = "offscreen";
    static char* argv[] = {name, platformOption, platform, nullptr};
    static int argc = 3;
    if (QGuiApplication::instance()) return;
    // Only critical and fatal messages reach standard error; every other Qt message is dropped.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << text.toStdString() << std::endl;
    });
    application_.emplace(argc, argv);
}

}  // namespace tp::cli
