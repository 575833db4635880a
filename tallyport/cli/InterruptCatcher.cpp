#include "InterruptCatcher.h"

namespace tp::cli {
namespace {

// The one flag a signal handler can set safely. It is written only by the handler and reset when
// a catcher is made; the waiting thread polls it.
volatile std::sig_atomic_t interrupted = 0;

void noteInterrupt(int) {
    if (interrupted < 1000) interrupted = interrupted + 1;
}

}  // namespace

InterruptCatcher::InterruptCatcher() {
    interrupted = 0;
    struct sigaction action {};
    action.sa_handler = noteInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // a read or write the signal lands in goes on
    sigaction(SIGINT, &action, &before_);
}

InterruptCatcher::~InterruptCatcher() { sigaction(SIGINT, &before_, nullptr); }

int InterruptCatcher::count() const { return static_cast<int>(interrupted); }

}  // namespace tp::cli
