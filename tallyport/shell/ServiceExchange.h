// ServiceExchange: one exchange with the service, as every command runs it. The component's
// operation runs as a long step through the messenger (off the user's thread in the front ends,
// with "Sent N of M lines" and a Cancel button), and afterwards the steps every exchange ends with
// follow: LastResult and LastStatus stored, the busy pointer restored, and the user told the
// outcome: "The exchange was cancelled after N of M lines." after a cancel (the user's own
// choice, not a fault), PaymentAnswerCutText when a payment request's answer did not arrive
// whole, otherwise the result message, which carries the component's reason as its details when
// the operation failed. After a cancel the progress says that it waits for the answer in flight.
#pragma once

#include "LongStep.h"

#include <cstdint>
#include <functional>
#include <string>

namespace tp {

struct Globals;
class BusyPointer;
class Messenger;
class UploaderComponent;

inline constexpr const char* ExchangeProgressTitle = "Orvanta - Exchange in progress";

struct ExchangeOutcome {
    bool result = false;
    std::int32_t status = 0;
    bool cancelled = false;
    // Lines answered, and lines the operation held, when it ended.
    StepProgress reached;
    // What the service handed out: the component's Payments after the call. After a cancel, a
    // refusal or a broken connection, the answers received before it (the component's own line
    // removed).
    std::string payments;
    // The reason a failed operation gave (its Payments text), "" otherwise.
    std::string reason;
    // A payment request went out but its answer did not arrive whole: the service may have handed
    // out payments that are not here (the user was told so).
    bool answerCut = false;

    bool succeeded() const { return result && status == 200; }
};

// What the user is told when the answer to a payment request did not arrive whole.
inline constexpr const char* PaymentAnswerCutText =
    "The answer to the payment request did not arrive whole (it was cancelled, it stalled or the connection "
    "dropped). The service may already have handed out payments with it, and it will not send them again: they are "
    "not in a payment file. Please contact Orvanta support before the next download and ask for the payments of "
    "this request; the component's log QuentaDLL.log in the program folder holds the part that arrived.";

// A cut answer's message (title "Orvanta error"): the result message of a failed exchange with the
// status `status`, then PaymentAnswerCutText under it.
std::string paymentAnswerCutMessage(std::int16_t status);

// The text shown after a cancel.
std::string cancelledExchangeText(StepProgress reached);

// Whether RunExchange tells the user the outcome itself, or leaves it to the caller's
// ReportExchange (a download that says what it kept, once it has kept it).
enum class ExchangeReport { Now, ByCaller };

// Runs `operation` on `uploader` as a long step and ends the exchange as described above; `busy`
// is the caller's busy pointer, restored before the user is told. Errors (a component that
// fails, a step that throws) propagate to the caller. In the front ends `operation` runs on a
// worker thread while the user's thread shows the progress: it must only call the component
// (read the files and build its texts before, keep what comes back after); no messenger, no
// database, no Globals.
ExchangeOutcome RunExchange(Globals& g, Messenger& messenger, BusyPointer& busy, UploaderComponent& uploader,
                            const std::function<bool(UploaderComponent&)>& operation,
                            ExchangeReport report = ExchangeReport::Now);

// Tells the user an exchange's outcome: the cancelled text or the result message. `addition`, when
// not empty, follows the text of a success or a cancel after an empty line (what the exchange brought).
void ReportExchange(Globals& g, Messenger& messenger, const ExchangeOutcome& outcome, const std::string& addition = {});

}  // namespace tp
