// QtMessenger: the desktop program's Messenger: modal message boxes and Yes/No questions over the
// active window (each CR shown as a line break), the busy pointer as an override cursor, and long
// steps on a worker thread under the modal progress window (frmProgress), with the busy pointer
// that still takes clicks meanwhile, so that Cancel answers; the folder chooser is the system's.
#pragma once

#include "Messenger.h"

namespace tp {

class QtMessenger : public Messenger {
public:
    void showMessage(const Message& message) override;
    Answer ask(const std::string& text, const std::string& title, MessageIcon icon, Answer defaultAnswer) override;
    void setBusy(bool busy) override;
    void runLongStep(LongStep& step) override;
    std::optional<std::filesystem::path> chooseFolder(const std::string& title,
                                                      const std::filesystem::path& start) override;

private:
    bool busy_ = false;
};

}  // namespace tp
