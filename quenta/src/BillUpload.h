// BillUpload is the UploadBills operation: every recipient line with code
// "v", then every payment line and every pending-payment line with code "b".
// The answers to "b" lines answered with 200 are collected, unseparated, and
// become Payments when they hold at least one character. Status ends as the
// first status other than 200 that any request got (200 when all got 200); a
// network error ends the operation with Status 9999 and its text in Payments,
// followed, after a line feed, by the answers received before it. So do the
// answers of the operation growing past 64 MB together (each answer's own
// limit), kept as they were before the answer that went past it.
// The first answer 401 stops it (Status 401, nothing more sent, the answers
// collected so far kept), and so does a cancel (see OperationStop). Its
// progress counts the recipient, payment and pending-payment lines sent.
// Returns the Result: true when the operation ran to its end.
#pragma once

#include "OperationControl.h"
#include "UploaderState.h"

#include <string>

namespace quenta {

class BillUpload {
public:
    static bool run(UploaderState& state, OperationControl& control,
                    const std::u16string& recipients, const std::u16string& payments,
                    const std::u16string& pending);
};

} // namespace quenta
