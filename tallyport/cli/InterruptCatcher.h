// InterruptCatcher: while it lives, Ctrl-C (SIGINT) no longer ends tallyport-cli but is only
// noted, for the thread that waits for a long step to read with count() and turn into a cancel.
// Before and after, SIGINT keeps the action it had (by default: the program ends). One at a time.
#pragma once

#include <csignal>

namespace tp::cli {

class InterruptCatcher {
public:
    InterruptCatcher();
    ~InterruptCatcher();
    InterruptCatcher(const InterruptCatcher&) = delete;
    InterruptCatcher& operator=(const InterruptCatcher&) = delete;

    // How many times SIGINT came since the catcher was made.
    int count() const;

private:
    struct sigaction before_ {};
};

}  // namespace tp::cli
