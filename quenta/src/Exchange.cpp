// Exchange: requests of one operation (see Exchange.h).
#include "Exchange.h"

#include "Answer.h"
#include "Base64Text.h"
#include "Log.h"
#include "OperationStop.h"
#include "NetworkError.h"
#include "WireText.h"
#include "quenta.h"

namespace quenta {
namespace {

// How much of a payment answer that did not arrive whole goes to the log.
constexpr std::size_t kLoggedPartial = std::size_t{1} << 20;

} // namespace

// The initialisers run in member declaration order, and transport_ is built from url_, so url_
// must stay declared before transport_.
Exchange::Exchange(const UploaderState& state, OperationControl& control)
    : control_(control), url_(UrlSplitter::split(WireText::toWire(state.url))),
      transport_(std::make_unique<Transport>(url_, control)) {
    Log::writeLog("Connection opened");
    // The token is made once here and reused in every request of the operation.
    token_ = Base64Text::makeToken(state.user, state.password);
}

std::string Exchange::lineParameters(char code, std::u16string_view line) const {
    std::string text = "op=";
    text.push_back(code);
    text += "&data=";
    text += Base64Text::encodeText(line);
    text += "&token=";
    text += token_;
    return text;
}

std::string Exchange::wireTarget(std::string_view parameterText) {
    std::string target = kScriptPath;
    target.push_back('?');
    // Only CR and LF are escaped; the Base64 data has CR LF after every 76 characters.
    for (char c : parameterText) {
        if (c == '\r') {
            target += "%0D";
        } else if (c == '\n') {
            target += "%0A";
        } else {
            target.push_back(c);
        }
    }
    return target;
}

void Exchange::stopIfCancelled() const {
    if (control_.cancelRequested()) {
        throw CancelRequested();
    }
}

Reply Exchange::send(const std::string& parameterText, bool abortable, bool logTarget) {
    const std::string target = wireTarget(parameterText);
    if (logTarget) {
        Log::writeLog(Log::maskToken(target));
    }
    // The target is logged before this check, so it shows in the log even when a cancel stops the
    // request.
    stopIfCancelled();
    Reply reply = transport_->send(target, parameterText, abortable);
    // The request counts as answered whatever its status, before the 401 check, so a refused line
    // still counts.
    control_.lineAnswered();
    // firstRejection_ stays 0 until the first answer other than 200, and later ones never replace
    // it.
    if (reply.status != 200 && firstRejection_ == 0) {
        firstRejection_ = reply.status;
    }
    if (reply.status == 401) {
        throw CredentialsRefused();
    }
    return reply;
}

Reply Exchange::sendLine(char code, std::u16string_view line, bool logTarget) {
    // A bill line in flight is completed: the service may have accepted it.
    return send(lineParameters(code, line), code != 'b', logTarget);
}

Reply Exchange::sendPaymentRequest() {
    // A cancel asked for before the request is thrown here, outside the try, so the handler below
    // never sees it.
    stopIfCancelled();
    try {
        return send("op=p&token=" + token_, false, false);
    } catch (const CredentialsRefused&) {
        // A 401 passes on unchanged, so the operation ends as refused, not as a cut answer.
        throw;
    } catch (const std::exception& error) {
        // The service may have handed out payments with an answer that did not arrive whole.
        if (!transport_->requestWentOut()) {
            // A failure before the request left cannot have handed out payments, so it goes on
            // unchanged.
            throw;
        }
        const std::string& partial = transport_->partialAnswer();
        Log::writeLog("Partial answer (" + std::to_string(partial.size()) + " bytes) before the stop:");
        Log::writeLog(Answer::wholeText(std::string_view(partial).substr(0, kLoggedPartial)));
        // When a cancel ended the wait, the cancelled text follows the cut text instead of the
        // error's own message.
        const bool cancelled = dynamic_cast<const CancelRequested*>(&error) != nullptr;
        throw NetworkError(std::string(QUENTA_ANSWER_CUT_TEXT) + "\n" +
                           (cancelled ? QUENTA_CANCELLED_TEXT : error.what()));
    }
}

} // namespace quenta
