#include "ServiceExchange.h"

#include "Globals.h"
#include "Messenger.h"
#include "ServiceResult.h"
#include "UploaderComponent.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace tp {
namespace {

// The component's operation as a long step: its progress is the component's count of answered
// lines, and Cancel asks the component to stop.
class ExchangeStep : public LongStep {
public:
    ExchangeStep(UploaderComponent& uploader, const std::function<bool(UploaderComponent&)>& operation)
        : uploader_(uploader), operation_(operation) {}

    void run() override { result_ = operation_(uploader_); }
    StepProgress progress() const override { return uploader_.progress(); }
    void cancel() override {
        cancelledAt_ = std::chrono::steady_clock::now().time_since_epoch().count();
        cancelRequested_ = true;
        uploader_.cancel();
    }
    std::string title() const override { return ExchangeProgressTitle; }
    std::string describe(StepProgress p) const override {
        const std::string sent = "Sent " + std::to_string(p.done) + " of " + std::to_string(p.total) + " lines";
        if (!cancelRequested_) return sent;
        // The seconds left of the grace a request in flight is given, counting down.
        const auto waited = std::chrono::steady_clock::now() -
                            std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(cancelledAt_));
        const auto left = std::chrono::ceil<std::chrono::seconds>(
            std::chrono::seconds(UploaderComponent::CancelGraceSeconds) - waited);
        return sent + ". Cancelling: waiting for the answer to the request in flight, at most " +
               std::to_string(std::max<std::int64_t>(0, left.count())) + " s more";
    }
    std::string unit() const override { return "lines"; }

    bool result() const { return result_; }
    bool cancelRequested() const { return cancelRequested_; }

private:
    UploaderComponent& uploader_;
    const std::function<bool(UploaderComponent&)>& operation_;
    bool result_ = false;
    std::atomic<std::chrono::steady_clock::rep> cancelledAt_{0};
    std::atomic<bool> cancelRequested_{false};
};

bool startsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

std::string cancelledExchangeText(StepProgress reached) {
    return "The exchange was cancelled after " + std::to_string(reached.done) + " of " +
           std::to_string(reached.total) + " lines.";
}

ExchangeOutcome RunExchange(Globals& g, Messenger& messenger, BusyPointer& busy, UploaderComponent& uploader,
                            const std::function<bool(UploaderComponent&)>& operation, ExchangeReport report) {
    ExchangeStep step(uploader, operation);
    messenger.runLongStep(step);

    ExchangeOutcome outcome;
    outcome.result = step.result();
    outcome.status = uploader.status();
    outcome.reached = uploader.progress();
    const std::string payments = uploader.payments();
    // A cancel the user asked for shows as the component's cancelled text; a network error that
    // came first is reported as the error it is.
    outcome.cancelled = !outcome.result && startsWith(payments, UploaderComponent::cancelledText());
    // A cancel or a broken connection puts its text first and the answers received before it after
    // the first line feed; a refusal (401) leaves the answers received before it.
    const std::size_t lineEnd = payments.find('\n');
    if (outcome.result || outcome.status == 401) {
        outcome.payments = payments;
    } else if (startsWith(payments, UploaderComponent::answerCutText())) {
        // A payment request whose answer did not arrive whole: nothing of it is taken as payments,
        // and the message says what that means.
        outcome.reason = payments;
        outcome.answerCut = true;
    } else {
        if (lineEnd != std::string::npos) outcome.payments = payments.substr(lineEnd + 1);
        if (!outcome.cancelled) outcome.reason = payments.substr(0, lineEnd);
    }

    g.Last.store(outcome.result, outcome.status);
    busy.restore();
    if (report == ExchangeReport::Now) ReportExchange(g, messenger, outcome);
    return outcome;
}

void ReportExchange(Globals& g, Messenger& messenger, const ExchangeOutcome& outcome, const std::string& addition) {
    if (outcome.cancelled)
        messenger.message(cancelledExchangeText(outcome.reached) + (addition.empty() ? "" : "\r\r" + addition),
                          "Hestora Orvanta", MessageIcon::Information);
    else if (outcome.answerCut)
        messenger.message(PaymentAnswerCutText, "Hestora Orvanta", MessageIcon::Exclamation,
                          outcome.reason.substr(outcome.reason.find('\n') + 1));
    else ReportServiceResult(g.Last, messenger, outcome.reason, addition, g.Login.ServiceURL);
}

}  // namespace tp
