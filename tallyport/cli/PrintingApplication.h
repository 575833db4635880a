// PrintingApplication: the GUI application object that fonts and painting need, for a command that
// prints to a PDF file; it draws on no screen (the offscreen platform), and its remarks about the
// environment (no runtime folder) are kept from the user. Made only when none exists yet.
#pragma once

#include <QGuiApplication>

#include <optional>

namespace tp::cli {

class PrintingApplication {
public:
    PrintingApplication();

private:
    std::optional<QGuiApplication> application_;
};

}  // namespace tp::cli
