/*
 * Runs a command so that every error is reported through the messenger instead of escaping.
 */
#include "ReportedCommand.h"

#include "Messenger.h"

#include <stdexcept>

namespace tp {

bool runReported(Messenger& messenger, const std::function<void()>& command) {
    try {
        command();
        return true;
    } catch (const std::exception& e) {
        reportError(messenger, e);
    } catch (...) {
        // A throw that is no std::exception gets a generic text.
        reportError(messenger, std::runtime_error("an error of unknown kind"));
    }
    return false;
}

}  // namespace tp
