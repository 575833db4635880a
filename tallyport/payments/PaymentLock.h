// PaymentLock: one program at a time on a folder's payments. The program folder is often shared
// (two desks, or the screen and a scheduled command line), and two copies must never download or
// post the same payments twice: a download, a posting and the archiving of the payment file hold
// this exclusive lock for as long as they work. It is an operating-system lock on the file
// "tallyport-payments.lock" in the program folder (an open-file-description lock, which also holds
// between two openings in one process and is released by the system when its holder ends, even
// after a crash), and the file names its holder: host, process and the time it took the lock. The
// program folder itself is locked too, so that a lock file removed under a working run lets no
// second run in; the lock file is opened without following a link and never truncated unless it
// is a plain file of its own. Released when the object goes out of scope.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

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
    // file that cannot be opened, or that is a link or another file's second name, is error 75.
    static std::optional<PaymentLock> tryAcquire(const std::filesystem::path& programFolder,
                                                 PaymentLockHolder* holder = nullptr);
    // Takes the lock, or tells the user who holds it (title "Hestora Orvanta") and gives nothing.
    static std::optional<PaymentLock> acquireOrSay(const std::filesystem::path& programFolder, Messenger& messenger);

    // Whether the lock file at the folder's lock path is still the one this lock holds.
    bool stillHeld() const;
    // When the lock file was removed or replaced under this lock, tells the user so (title
    // "Hestora Orvanta") and gives true.
    bool sayIfGone(Messenger& messenger) const;

    PaymentLock(PaymentLock&& other) noexcept;
    PaymentLock& operator=(PaymentLock&& other) noexcept;
    ~PaymentLock();

private:
    PaymentLock(int fd, int folderFd, std::filesystem::path file)
        : fd_(fd), folderFd_(folderFd), file_(std::move(file)) {}
    void release();
    int fd_ = -1;
    int folderFd_ = -1;
    std::filesystem::path file_;
};

// "Another Tallyport is working on the payments in this folder (HOST, process PID, since TIME).
// Please try again when it has finished."
std::string paymentLockBusyText(const PaymentLockHolder& holder);
// What a run whose lock file was removed under it says.
std::string paymentLockGoneText();

}  // namespace tp
