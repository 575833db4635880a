// CaughtError: an operation's error handler (see CaughtError.h).
#include "CaughtError.h"

#include "Log.h"
#include "WireText.h"

namespace quenta {

void CaughtError::record(UploaderState& state, std::string_view message) {
    std::u16string text = WireText::fromWire(message.substr(0, kMaximumLength));
    if (text.empty()) {
        text = u"Unknown error.";
    }
    state.payments = text;
    Log::writeLog(u"EXCEPTION:" + text);
    state.status = kStatus;
}

} // namespace quenta
