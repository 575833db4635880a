#include "StepThread.h"

#include <pthread.h>
#include <csignal>
#include <utility>

namespace tp {

StepThread::StepThread(LongStep& step, std::function<void()> finished) : step_(step), finished_(std::move(finished)) {
    // The new thread inherits the signal mask: with SIGINT blocked while it is created, the
    // interrupt never lands on the worker (nor on threads the component may start).
    sigset_t interrupt, before;
    sigemptyset(&interrupt);
    sigaddset(&interrupt, SIGINT);
    pthread_sigmask(SIG_BLOCK, &interrupt, &before);
    try {
        thread_ = std::thread([this] { work(); });
    } catch (...) {
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
        throw;
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

StepThread::~StepThread() {
    if (!thread_.joinable()) return;
    if (!waitFor(std::chrono::milliseconds(0))) step_.cancel();
    thread_.join();
}

void StepThread::work() {
    std::exception_ptr error;
    try {
        step_.run();
    } catch (...) {
        error = std::current_exception();
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        error_ = error;
        done_ = true;
    }
    ended_.notify_all();
    if (finished_) finished_();
}

bool StepThread::waitFor(std::chrono::milliseconds time) {
    std::unique_lock<std::mutex> lock(mutex_);
    return ended_.wait_for(lock, time, [this] { return done_; });
}

void StepThread::finish() {
    if (thread_.joinable()) thread_.join();
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

}  // namespace tp
