// OperationControl: progress and stop requests of an operation (see OperationControl.h).
#include "OperationControl.h"

namespace quenta {

// Storing total also zeroes the answered half: begin(5) stores 5, which progress splits into 0
// answered of 5.
void OperationControl::begin(uint32_t total) {
    std::lock_guard<std::mutex> lock(mutex_);
    running_ = true;
    progress_ = total;
}

// Needs no mutex because progress_ is atomic; after two of five lines it holds (2 << 32) | 5.
void OperationControl::lineAnswered() { progress_ += uint64_t{1} << 32; }

void OperationControl::end() {
    std::lock_guard<std::mutex> lock(mutex_);
    running_ = false;
    // Clears the cancel count so a cancel does not outlast the operation it stopped.
    cancel_ = 0;
}

void OperationControl::setWaker(std::function<void()> waker) {
    std::lock_guard<std::mutex> lock(mutex_);
    waker_ = std::move(waker);
}

// The request is counted even when nothing runs; a waker, when one is set, rouses a waiting
// request at once instead of at its next poll timeout.
bool OperationControl::requestCancel() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++cancel_;
    if (waker_) {
        waker_();
    }
    return running_;
}

void OperationControl::progress(uint32_t& answered, uint32_t& total) const {
    const uint64_t both = progress_.load();
    answered = static_cast<uint32_t>(both >> 32);
    total = static_cast<uint32_t>(both & 0xFFFFFFFFu);
}

} // namespace quenta
