// OperationStop: the end of a cancelled or refused operation (see OperationStop.h).
#include "OperationStop.h"

#include "CaughtError.h"
#include "Log.h"
#include "quenta.h"

namespace quenta {

void OperationStop::cancelled(UploaderState& state, const OperationControl& control,
                              const std::u16string& received) {
    uint32_t answered = 0;
    uint32_t total = 0;
    // Read only for the log line below, e.g. "Cancelled after 3 of 6 lines".
    control.progress(answered, total);
    state.payments = u"" QUENTA_CANCELLED_TEXT;
    // The answers received before the stop follow the cancel text on a line of their own; with
    // none, Payments holds the cancel text alone.
    if (!received.empty()) {
        state.payments += u'\n';
        state.payments += received;
    }
    state.status = CaughtError::kStatus;
    Log::writeLog("Cancelled after " + std::to_string(answered) + " of " + std::to_string(total) +
                  " lines");
}

void OperationStop::refused(UploaderState& state) {
    // Payments is left as it was; only Status changes.
    state.status = 401;
    Log::writeLog("Status 401: the user name or password was refused; nothing more is sent");
}

} // namespace quenta
