// Messenger: the one way the program talks to the user. Every message box, Yes/No question, folder
// chooser, busy pointer and long step with its progress goes through it: the screens implement it with Qt, the
// command-line front end on the terminal, and the tests with a script of answers and a record of
// what was shown.
#pragma once

#include "LongStep.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <string>

namespace tp {

enum class MessageIcon { None, Information, Exclamation, Critical };
// Button codes of a Yes/No question, as the program keeps them in LastAnswer.
enum class Answer { Yes = 6, No = 7 };

// One message box. `details` carries what lies behind the message (the reason an exchange
// failed): the desktop program shows it below the text, the command line prints it as a
// "Details:" line after the text. The text itself stays exactly as the user is meant to read it.
struct Message {
    std::string text;
    std::string title;
    MessageIcon icon = MessageIcon::Information;
    std::string details;
};

class Messenger {
public:
    virtual ~Messenger() = default;

    // A modal message box with an OK button.
    virtual void showMessage(const Message& message) = 0;
    // A modal Yes/No question; `defaultAnswer` is the button Enter presses (Yes unless a question
    // that takes something back asks for No).
    virtual Answer ask(const std::string& text, const std::string& title, MessageIcon icon = MessageIcon::None,
                       Answer defaultAnswer = Answer::Yes) = 0;
    // Whether a question found nobody to answer it (the command line with no --yes or --no and
    // nothing to read): it was answered No, and work that would go on after it is to stop.
    virtual bool questionUnanswered() const { return false; }
    // The busy (hourglass) pointer on or off.
    virtual void setBusy(bool busy) = 0;
    // Runs a long step to its end and returns then. A front end runs it off the user's thread and
    // shows its progress meanwhile, with a way to cancel it; an error the step throws is thrown
    // again here, on the caller's thread. This base runs the step directly, as the tests do.
    virtual void runLongStep(LongStep& step) { step.run(); }
    // A modal folder chooser opened on `start`; nothing when the user cancels it. A front end
    // without one (the command line) offers nothing.
    virtual std::optional<std::filesystem::path> chooseFolder(const std::string& title,
                                                              const std::filesystem::path& start) {
        (void)title;
        (void)start;
        return std::nullopt;
    }

    void message(const std::string& text, const std::string& title, MessageIcon icon = MessageIcon::Information) {
        showMessage({text, title, icon, {}});
    }
    void message(const std::string& text, const std::string& title, MessageIcon icon, const std::string& details) {
        showMessage({text, title, icon, details});
    }
};

// Shows the busy pointer while it lives; restore() puts the default pointer back earlier.
class BusyPointer {
public:
    explicit BusyPointer(Messenger& messenger);
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
    void restore();

private:
    Messenger& messenger_;
    bool busy_ = true;
};

inline constexpr const char* ErrorMessageTitle = "Orvanta Error Message";

// An error no routine handled, reported as the program reports such errors: "number -
// description" under the title "Orvanta Error Message", after the busy pointer is restored. An
// error that is no AppError is reported as 51 (internal error) with its own text.
void reportError(Messenger& messenger, const std::exception& error);
// The text reportError shows for an error: "number - description".
std::string errorText(const std::exception& error);

}  // namespace tp
