// PaymentLock: one program at a time on a folder's payments. The program folder is often shared
// (two desks, or the screen and a scheduled command line), and two copies must never download or
// post the same payments twice: a download, a posting and the archiving of the payment file hold
// this exclusive lock for as long as they work. It is an operating-system lock on the file
// "tallyport-payments.lock" in the program folder (an open-file-description lock, which also holds
// between two openings in one process and is released by the system when its holder ends, even
// after a crash), and the file names its holder: host, process and the time it took the lock.
// Released when the object goes out of scope.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tp {

class Messenger;

struct PaymentLockHolder {
    std::string host;
    std::string process;
    std::string since;  // M/D/YYYY h:mm:ss AM/PM, local time
};

class PaymentLock {
public:
    static constexpr const char* FileName = "tallyport-payments.lock";

    // Takes the lock; nothing when another holds it (`holder`, if given, then names it). A lock
    // file that cannot be opened is error 75.
    static std::optional<PaymentLock> tryAcquire(const std::filesystem::path& programFolder,
                                                 PaymentLockHolder* holder = nullptr);
    // Takes the lock, or tells the user who holds it (title "Hestora Orvanta") and gives nothing.
    static std::optional<PaymentLock> acquireOrSay(const std::filesystem::path& programFolder, Messenger& messenger);

    PaymentLock(PaymentLock&& other) noexcept;
    PaymentLock& operator=(PaymentLock&& other) noexcept;
    ~PaymentLock();

private:
    explicit PaymentLock(int fd) : fd_(fd) {}
    void release();
    int fd_ = -1;
};

// "Another Tallyport is working on the payments in this folder (HOST, process PID, since TIME).
// Please try again when it has finished."
std::string paymentLockBusyText(const PaymentLockHolder& holder);

}  // namespace tp
