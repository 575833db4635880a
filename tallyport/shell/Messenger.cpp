/*
 * Turns exceptions into the numbered text of the error message, and clears the busy pointer when a
 * scope ends.
 */
#include "Messenger.h"

#include "AppError.h"

#include <new>

namespace tp {

BusyPointer::BusyPointer(Messenger& messenger) : messenger_(messenger) { messenger_.setBusy(true); }

BusyPointer::~BusyPointer() { restore(); }

void BusyPointer::restore() {
    // After a restore busy_ is false, so the destructor does not call setBusy again.
    if (busy_) messenger_.setBusy(false);
    busy_ = false;
}

std::string errorText(const std::exception& error) {
    // An AppError keeps its own number; other exceptions get the out-of-memory or internal-error
    // number.
    if (const auto* appError = dynamic_cast<const AppError*>(&error)) return appError->numberAndDescription();
    if (dynamic_cast<const std::bad_alloc*>(&error)) return std::to_string(err::OutOfMemory) + " - Out of memory";
    return std::to_string(err::InternalError) + " - Internal error: " + error.what();
}

void reportError(Messenger& messenger, const std::exception& error) {
    messenger.setBusy(false);
    messenger.message(errorText(error), ErrorMessageTitle, MessageIcon::Information);
}

}  // namespace tp
