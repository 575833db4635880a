// StepThread: a long step's run() on a worker thread of its own, as the front ends run it while
// they show its progress. The thread that started it waits for the end (waitFor, or the
// `finished` callback, which the worker calls as its last act and which must not throw), then
// calls finish(), which throws again, on that thread, whatever the step threw. The worker takes
// no interrupt signal (SIGINT): Ctrl-C always reaches a thread of the front end, never the step's
// work. Destroyed before the step ended (an error in the front end), it asks the step to stop and
// waits for it.
#pragma once

#include "LongStep.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace tp {

class StepThread {
public:
    explicit StepThread(LongStep& step, std::function<void()> finished = {});
    ~StepThread();
    StepThread(const StepThread&) = delete;
    StepThread& operator=(const StepThread&) = delete;

    // Waits at most `time` for the step's end; true once it ended.
    bool waitFor(std::chrono::milliseconds time);
    // Waits for the step's end and throws what the step threw.
    void finish();

private:
    void work();

    LongStep& step_;
    std::function<void()> finished_;
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::exception_ptr error_;
    std::thread thread_;
};

}  // namespace tp
