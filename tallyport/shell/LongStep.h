// LongStep: a long piece of work (an exchange with the service, a big file) that a front end runs
// off the user's thread while it shows how far the work got and offers to stop it. The work itself
// stays plain sequential code in run(); progress() and cancel() may be called from another thread
// while run() works. The messenger runs it (Messenger::runLongStep).
#pragma once

#include <cstdint>
#include <string>

namespace tp {

struct StepProgress {
    std::int64_t done = 0;
    std::int64_t total = 0;
};

class LongStep {
public:
    virtual ~LongStep() = default;

    // The work; runs on a worker thread in the front ends, directly in the tests.
    virtual void run() = 0;
    // How far run() got; safe from any thread.
    virtual StepProgress progress() const = 0;
    // Asks run() to stop as soon as it safely can; safe from any thread.
    virtual void cancel() = 0;

    // The progress window's title ("Orvanta - Exchange in progress"), its line for a progress
    // ("Sent 3 of 10 lines"), and the unit the command line prints after its counts ("lines").
    virtual std::string title() const = 0;
    virtual std::string describe(StepProgress progress) const = 0;
    virtual std::string unit() const = 0;
};

}  // namespace tp
