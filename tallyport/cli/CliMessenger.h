// CliMessenger: message boxes printed as "[Title] text" (each CR as a line break), followed by a
// line "Details: ..." when the message carries details; Yes/No questions asked on the terminal or
// answered in advance by --yes or --no (a question with neither and nothing to read on standard
// input, before any exchange, is answered No with NoAnswerText, and the command exits with 1); a
// message that names a screen is followed by a "Hint:" line with the command to run instead; the
// busy pointer is ignored. A long step runs on a worker
// thread while this thread waits: Ctrl-C meanwhile cancels it, as the Cancel button does, and
// with a progress stream (standard error when it is a terminal) a one-line bar ending in
// "N/M lines" is redrawn there; without one nothing extra is printed.
#pragma once

#include "CommandHints.h"
#include "Messenger.h"

#include <iosfwd>
#include <optional>

namespace tp {

inline constexpr const char* NoAnswerText = "No answer was given (use --yes or --no); nothing was changed.";

class CliMessenger : public Messenger {
public:
    CliMessenger(std::ostream& out, std::istream& in, std::optional<Answer> presetAnswer,
                 std::ostream* progress = nullptr);

    void showMessage(const Message& message) override;
    Answer ask(const std::string& text, const std::string& title, MessageIcon icon, Answer defaultAnswer) override;
    void setBusy(bool) override {}
    void runLongStep(LongStep& step) override;

    // Whether a question found no answer to read (no --yes or --no, and nothing on standard input)
    // before any exchange: it was answered No, said so, and the command is to exit with 1.
    bool unanswered() const { return unanswered_; }
    bool questionUnanswered() const override { return unanswered_; }
    // The hints printed after messages that name a screen (none until set).
    void setHints(cli::CommandHints hints) { hints_ = std::move(hints); }

private:
    std::ostream& out_;
    std::istream& in_;
    std::optional<Answer> preset_;
    std::ostream* progress_;
    std::optional<cli::CommandHints> hints_;
    bool exchanged_ = false;
    bool unanswered_ = false;
};

}  // namespace tp
