#include "Messenger.h"

#include "AppError.h"

#include <new>

namespace tp {

BusyPointer::BusyPointer(Messenger& messenger) : messenger_(messenger) { messenger_.setBusy(true); }

BusyPointer::~BusyPointer() { restore(); }

void BusyPointer::restore() {
    if (busy_) messenger_.setBusy(false);
    busy_ = false;
}

void reportError(Messenger& messenger, const std::exception& error) {
    std::string text;
    if (const auto* appError = dynamic_cast<const AppError*>(&error)) text = appError->numberAndDescription();
    else if (dynamic_cast<const std::bad_alloc*>(&error)) text = "7 - Out of memory";
    else text = std::to_string(err::InternalError) + " - Internal error: " + error.what();
    messenger.setBusy(false);
    messenger.message(text, "Orvanta Error Message", MessageIcon::Information);
}

}  // namespace tp
