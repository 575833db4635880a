// Exchange is the context of one operation with the service: it splits the
// URL, opens the transport, makes the token of User and Password once and
// builds each request. The
// parameter text is "op=" + code + "&data=" + Base64 of the line + "&token=" +
// token (the payment request carries no data). It goes out unescaped as the
// body and, after "/integration/upload.php?", as the request target, where CR
// and LF (which cannot travel in a request line) become %0D and %0A. Exchange
// also keeps the operation's outcome status: the first status other than 200
// that any of its requests received, or 200 when all got 200. It counts every
// answered request in the operation's progress, throws CredentialsRefused at
// the first answer 401, and CancelRequested when a cancel has been asked for
// before a request (or while an "s", "t" or "v" line waits for its answer; a
// "p" or "b" request in flight is given a short grace to complete). A payment
// request that went out but whose answer did not arrive whole throws a
// NetworkError whose text starts with QUENTA_ANSWER_CUT_TEXT and a line feed,
// after logging the part of the answer that arrived.
#pragma once

#include "OperationControl.h"
#include "Transport.h"
#include "UploaderState.h"
#include "UrlSplitter.h"

#include <memory>
#include <string>
#include <string_view>

namespace quenta {

class Exchange {
public:
    static constexpr const char* kScriptPath = "/integration/upload.php";

    // Splits the URL and opens the connection, logs "Connection opened" and makes the token;
    // throws NetworkError.
    Exchange(const UploaderState& state, OperationControl& control);

    // Sends a line with an operation code; with logTarget, first logs the target as it goes on
    // the wire, its token masked.
    Reply sendLine(char code, std::u16string_view line, bool logTarget = false);
    Reply sendPaymentRequest();

    // 200 when every request so far got 200, else the first other status.
    long outcomeStatus() const { return firstRejection_ == 0 ? 200 : firstRejection_; }
    // Throws CancelRequested when a cancel has been asked for.
    void stopIfCancelled() const;

private:
    static std::string wireTarget(std::string_view parameterText);
    std::string lineParameters(char code, std::u16string_view line) const;
    Reply send(const std::string& parameterText, bool abortable, bool logTarget);

    OperationControl& control_;
    SplitUrl url_;
    std::unique_ptr<Transport> transport_;
    std::string token_;
    long firstRejection_ = 0;
};

} // namespace quenta
