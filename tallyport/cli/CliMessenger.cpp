#include "CliMessenger.h"

#include "InterruptCatcher.h"
#include "StepThread.h"

#include <algorithm>
#include <istream>
#include <ostream>

namespace tp {
namespace {

std::string withLineBreaks(std::string text) {
    for (char& c : text)
        if (c == '\r') c = '\n';
    return text;
}

// "[#########...........] 45/100 lines", with "Cancelling " before it once Ctrl-C came.
std::string progressBar(StepProgress p, const std::string& unit, bool cancelling) {
    constexpr std::int64_t Width = 30;
    const std::int64_t filled = p.total > 0 ? std::clamp<std::int64_t>(p.done * Width / p.total, 0, Width) : 0;
    return std::string(cancelling ? "Cancelling " : "") + "[" + std::string(filled, '#') +
           std::string(Width - filled, '.') + "] " + std::to_string(p.done) + "/" + std::to_string(p.total) + " " +
           unit;
}

}  // namespace

CliMessenger::CliMessenger(std::ostream& out, std::istream& in, std::optional<Answer> presetAnswer,
                           std::ostream* progress)
    : out_(out), in_(in), preset_(presetAnswer), progress_(progress) {}

void CliMessenger::runLongStep(LongStep& step) {
    exchanged_ = true;
    cli::InterruptCatcher interrupt;
    StepThread worker(step);
    int cancels = 0;
    bool cancelled = false;
    std::string drawn;
    // Redraws the bar in place, padding over a longer line drawn before.
    auto draw = [&](bool ended) {
        if (!progress_) return;
        const std::string bar = progressBar(step.progress(), step.unit(), cancelled && !ended);
        if (bar == drawn) return;
        *progress_ << "\r" << bar << std::string(drawn.size() > bar.size() ? drawn.size() - bar.size() : 0, ' ')
                   << std::flush;
        drawn = bar;
    };
    for (;;) {
        const bool ended = worker.waitFor(std::chrono::milliseconds(100));
        // The first Ctrl-C cancels (a request in flight gets a short grace); a second ends it at once.
        if (!ended && cancels < 2 && interrupt.count() > cancels) {
            step.cancel();
            ++cancels;
            cancelled = true;
        }
        draw(ended);
        if (ended) break;
    }
    if (progress_) *progress_ << "\n" << std::flush;  // the last state stays on its own line
    worker.finish();
}

void CliMessenger::showMessage(const Message& message) {
    out_ << "[" << message.title << "] " << withLineBreaks(message.text) << "\n";
    if (!message.details.empty()) out_ << "Details: " << withLineBreaks(message.details) << "\n";
    if (hints_)
        if (const std::string hint = hints_->hintFor(message.text); !hint.empty()) out_ << hint << "\n";
    out_ << std::flush;
}

Answer CliMessenger::ask(const std::string& text, const std::string& title, MessageIcon, Answer) {
    out_ << "[" << title << "] " << withLineBreaks(text);
    if (preset_) {
        out_ << (*preset_ == Answer::Yes ? " Yes" : " No") << std::endl;
        return *preset_;
    }
    out_ << " [y/N] " << std::flush;
    std::string reply;
    if (!std::getline(in_, reply)) {
        out_ << std::endl;
        // Before any exchange a question comes before the change it asks about, and No changes
        // nothing; the command is to end with exit code 1. After an exchange (a notice about a
        // check that was not paid), the work goes on with No as the answer.
        if (!exchanged_) {
            out_ << NoAnswerText << std::endl;
            unanswered_ = true;
        }
        return Answer::No;
    }
    return !reply.empty() && (reply[0] == 'y' || reply[0] == 'Y') ? Answer::Yes : Answer::No;
}

}  // namespace tp
