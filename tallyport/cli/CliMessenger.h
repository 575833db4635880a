// CliMessenger: message boxes printed as "[Title] text" (each CR as a line break), followed by a
// line "Details: ..." when the message carries details; Yes/No questions asked on the terminal or
// answered in advance by --yes or --no; the busy pointer is ignored. A long step runs on a worker
// thread while this thread waits: Ctrl-C meanwhile cancels it, as the Cancel button does, and
// with a progress stream (standard error when it is a terminal) a one-line bar ending in
// "N/M lines" is redrawn there; without one nothing extra is printed.
#pragma once

#include "Messenger.h"

#include <iosfwd>
#include <optional>

namespace tp {

class CliMessenger : public Messenger {
public:
    CliMessenger(std::ostream& out, std::istream& in, std::optional<Answer> presetAnswer,
                 std::ostream* progress = nullptr);

    void showMessage(const Message& message) override;
    Answer ask(const std::string& text, const std::string& title, MessageIcon icon) override;
    void setBusy(bool) override {}
    void runLongStep(LongStep& step) override;

private:
    std::ostream& out_;
    std::istream& in_;
    std::optional<Answer> preset_;
    std::ostream* progress_;
};

}  // namespace tp
