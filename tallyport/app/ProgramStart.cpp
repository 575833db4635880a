#include "ProgramStart.h"

#include "CredentialStore.h"
#include "FrmOrvantaMain.h"
#include "Globals.h"
#include "Messenger.h"

namespace tp {

ProgramStart::ProgramStart(Messenger& messenger, CredentialStore& settings, UploaderFactory makeUploader)
    : messenger_(messenger), settings_(settings), makeUploader_(std::move(makeUploader)) {}

ProgramStart::~ProgramStart() { menu_.reset(); }

FrmOrvantaMain* ProgramStart::start(ProgramFolderChoice choice) {
    for (;;) {
        std::filesystem::path folder;
        try {
            folder = enterProgramFolder(choice.folder);
        } catch (const std::exception& e) {
            // Shown like every other start-up error: the program ends after the message.
            reportError(messenger_, e);
            return nullptr;
        }
        menu_.reset();
        g_ = std::make_unique<Globals>(folder);
        menu_ = std::make_unique<FrmOrvantaMain>(*g_, messenger_, settings_, makeUploader_);
        if (menu_->startUp(choice.lookedIn(settings_)) != StartUpOutcome::EndProgram) {
            rememberProgramFolder(settings_, folder);
            return menu_.get();
        }
        // A database that is there but unusable is no matter of the folder: the program ends.
        std::error_code ec;
        if (std::filesystem::exists(g_->DatabasePath, ec)) return nullptr;
        const std::optional<std::filesystem::path> chosen = messenger_.chooseFolder(ChooserTitle, folder);
        if (!chosen) return nullptr;
        choice = {*chosen, ProgramFolderChoice::Source::Chosen};
    }
}

}  // namespace tp
