// ScriptedMessenger: the tests' Messenger. It records every message box and question (title,
// text, icon, details) and folder chooser in order, answers questions from a script (No when the
// script is empty) and folder choosers from another (Cancel when it is empty), and
// records the busy pointer's changes. Long steps run directly on the test's thread; a test may have
// the next one cancelled at a chosen point (cancelStepWhen), as a user's Cancel would.
#pragma once

#include "Messenger.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace tp::test {

struct Shown {
    enum class Kind { Message, Question, FolderChooser } kind;
    std::string title;
    std::string text;
    MessageIcon icon;
    bool busyWhenShown;
    std::string details;
    Answer defaultAnswer = Answer::Yes;  // of a question
};

class ScriptedMessenger : public Messenger {
public:
    void showMessage(const Message& message) override;
    Answer ask(const std::string& text, const std::string& title, MessageIcon icon, Answer defaultAnswer) override;
    void setBusy(bool busy) override;
    void runLongStep(LongStep& step) override;
    // Recorded with the chooser's title and, as its text, the folder it opened on.
    std::optional<std::filesystem::path> chooseFolder(const std::string& title,
                                                      const std::filesystem::path& start) override;

    void answerNext(Answer answer) { answers_.push_back(answer); }
    // The next folder chooser's choice (nothing: Cancel, as when no choice is scripted).
    void chooseNext(std::optional<std::filesystem::path> folder) { folders_.push_back(std::move(folder)); }
    // The next long step is cancelled as soon as `when` holds (it is checked every few
    // milliseconds on a helper thread while the step runs).
    void cancelStepWhen(std::function<bool()> when) { cancelWhen_ = std::move(when); }

    std::vector<Shown> shown;
    // Called with every box and question as it is shown (to look at a screen at that moment).
    std::function<void(const Shown&)> whenShown;
    std::vector<bool> busyChanges;
    bool busy = false;

    // "[Title] text" of every box, in order: handy for exact comparisons.
    std::vector<std::string> lines() const;

private:
    std::deque<Answer> answers_;
    std::deque<std::optional<std::filesystem::path>> folders_;
    std::function<bool()> cancelWhen_;
};

}  // namespace tp::test
