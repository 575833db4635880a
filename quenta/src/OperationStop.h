// OperationStop is how an operation ends before its last line: at a cancel (CancelRequested,
// thrown where the operation sees the request) or at the first answer 401 (CredentialsRefused).
// A cancel leaves Status 9999 and Payments holding the cancel text, then, after a line feed, the
// answers received before the stop; a refusal leaves Status 401. Both write a log line; the
// operation's Result stays false.
#pragma once

#include "OperationControl.h"
#include "UploaderState.h"

#include <exception>
#include <string>

namespace quenta {

struct CancelRequested : std::exception {
    const char* what() const noexcept override { return "cancelled"; }
};

struct CredentialsRefused : std::exception {
    const char* what() const noexcept override { return "refused with status 401"; }
};

class OperationStop {
public:
    static void cancelled(UploaderState& state, const OperationControl& control,
                          const std::u16string& received);
    static void refused(UploaderState& state);
};

} // namespace quenta
