// ProgramStart: the desktop program's way to its main menu. It enters the program folder and runs
// start-up on a main menu there. When the folder holds no host database, start-up's message is
// followed by a folder chooser, and the program starts again on the folder chosen, until a folder
// holds the database; Cancel ends the program. A start-up that opened the database stores its
// folder in the settings file, so the next run finds it without being told.
#pragma once

#include "ProgramFolderChoice.h"
#include "UploaderComponent.h"

#include <memory>

namespace tp {

struct Globals;
class Messenger;
class CredentialStore;
class FrmOrvantaMain;

class ProgramStart {
public:
    ProgramStart(Messenger& messenger, CredentialStore& settings, UploaderFactory makeUploader);
    ~ProgramStart();

    // The main menu after its start-up, ready to show; null when the program ends (the reason
    // was shown).
    FrmOrvantaMain* start(ProgramFolderChoice choice);
    Globals* globals() const { return g_.get(); }

    static constexpr const char* ChooserTitle = "Orvanta - Choose the folder of the Hestora data file";

private:
    Messenger& messenger_;
    CredentialStore& settings_;
    UploaderFactory makeUploader_;
    std::unique_ptr<Globals> g_;
    std::unique_ptr<FrmOrvantaMain> menu_;  // works on *g_, so it goes first
};

}  // namespace tp
