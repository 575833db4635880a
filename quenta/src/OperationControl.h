// OperationControl is what another thread may see of, and do to, the operation an Uploader runs:
// how many of its lines have been answered and how many it holds, and a request to stop. The
// operation announces its start and end and each answered line; the transport lends it a way to
// wake a request that is waiting for its answer, so that a stop takes effect at once. Everything
// here is safe to call from any thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>

namespace quenta {

class OperationControl {
public:
    // Marks an operation of `total` lines as running for its own lifetime.
    class Running {
    public:
        Running(OperationControl& control, std::size_t total) : control_(control) {
            control_.begin(static_cast<uint32_t>(total));
        }
        ~Running() { control_.end(); }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        OperationControl& control_;
    };

    // Called by the operation.
    void begin(uint32_t total);
    void lineAnswered();
    void end();
    bool cancelRequested() const { return cancel_.load() > 0; }
    // How many times a cancel was asked for (a second one ends a wait at once).
    int cancelCount() const { return cancel_.load(); }
    // The transport's way to wake a waiting request; an empty function withdraws it.
    void setWaker(std::function<void()> waker);

    // Called from any thread. Returns whether an operation was running.
    bool requestCancel();
    void progress(uint32_t& answered, uint32_t& total) const;

private:
    std::atomic<uint64_t> progress_{0}; // answered in the high half, total in the low half
    std::atomic<int> cancel_{0};
    mutable std::mutex mutex_; // guards running_ and waker_
    bool running_ = false;
    std::function<void()> waker_;
};

} // namespace quenta
