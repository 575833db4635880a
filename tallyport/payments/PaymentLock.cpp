/*
 * Takes and keeps the exclusive payment lock. tryAcquire first takes a non-blocking flock on the
 * program folder, then opens the lock file without following a link and refuses it unless it is a
 * regular file with a single link. It then takes an open-file-description write lock on the file,
 * checks that the locked file is still the one at the path, and writes the host, process ID and
 * time into it. When another holder has either lock, it reads that holder's lines from the lock
 * file and gives nothing. A PaymentLock owns both descriptors: a move hands them over, and
 * release, called by the destructor and by move assignment, empties the file and closes them.
 */
#include "PaymentLock.h"

#include "AppError.h"
#include "ExchangeFiles.h"
#include "HostName.h"
#include "LocalTime.h"
#include "Messenger.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <sstream>
#include <utility>

namespace tp {
namespace {

[[noreturn]] void throwLockError(const std::filesystem::path& file, int error) {
    throw pathFileAccessError(file, std::strerror(error));
}

// Uses a 12-hour clock with no leading zeros on month, day and hour: tm_hour 0 shows as 12 AM, 12
// as 12 PM, and 13 as 1 PM.
std::string nowText() {
    const std::tm local = localNow();
    const int hour = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    char text[64];
    std::snprintf(text, sizeof text, "%d/%d/%d %d:%02d:%02d %s", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900,
                  hour, local.tm_min, local.tm_sec, local.tm_hour < 12 ? "AM" : "PM");
    return text;
}

// The holder's three lines; a holder that has not written them yet reads as unknown.
PaymentLockHolder readHolder(int fd) {
    std::string content;
    char buffer[512];
    // pread reads from offset 0 to the end, or to the first error, and leaves the file position
    // alone. Called with -1, the first pread fails, so all three fields stay unknown.
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n <= 0) break;
        content.append(buffer, static_cast<std::size_t>(n));
        at += n;
    }
    PaymentLockHolder holder{"unknown host", "unknown", "an unknown time"};
    std::istringstream lines(content);
    std::string line;
    // A missing or empty line leaves that field's unknown text; any line after the third is
    // ignored.
    if (std::getline(lines, line) && !line.empty()) holder.host = line;
    if (std::getline(lines, line) && !line.empty()) holder.process = line;
    if (std::getline(lines, line) && !line.empty()) holder.since = line;
    return holder;
}

// The holder named in the lock file at `file`, read without following a link; unknown when there is
// none.
PaymentLockHolder readHolderOf(const std::filesystem::path& file) {
    // O_NONBLOCK keeps the open from waiting on a FIFO left at the path; the fstat check then
    // turns away anything that is not a regular file.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        if (fd >= 0) ::close(fd);
        return readHolder(-1);
    }
    PaymentLockHolder holder = readHolder(fd);
    ::close(fd);
    return holder;
}

// The zero l_start and l_len cover the whole file, however large it grows. F_OFD_SETLK fails at
// once, setting errno, when another open file description holds a conflicting lock.
bool lockWhole(int fd) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

}  // namespace

std::string paymentLockBusyText(const PaymentLockHolder& holder) {
    return "Another Tallyport is working on the payments in this folder (" + holder.host + ", process " +
           holder.process + ", since " + holder.since + "). Please try again when it has finished.";
}

std::optional<PaymentLock> PaymentLock::tryAcquire(const std::filesystem::path& programFolder,
                                                   PaymentLockHolder* holder) {
    const std::filesystem::path file = programFolder / FileName;
    // The folder itself is locked first: a lock file removed under a working run cannot let a
    // second run lock a new file of the same name. A file system that cannot lock folders leaves
    // the lock file alone to hold it.
    int folderFd = ::open(programFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) throwLockError(programFolder, errno);
    // EWOULDBLOCK means another run holds the folder. Any other failure gives up the folder lock
    // and continues with the lock file alone.
    if (::flock(folderFd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            ::close(folderFd);
            if (holder) *holder = readHolderOf(file);
            return std::nullopt;
        }
        ::close(folderFd);
        folderFd = -1;
    }
    // Loops when the file is replaced between opening and locking it; attempts 0 to 8 give at most
    // nine tries.
    for (int attempt = 0;; ++attempt) {
        // O_CREAT with mode 0666 (reduced by the umask) creates the file on first use. O_NOFOLLOW
        // makes a symbolic link at the path fail with ELOOP, which is reported as a refused link.
        const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
        if (fd < 0) {
            const int error = errno;
            if (folderFd >= 0) ::close(folderFd);
            if (error == ELOOP) throw linkRefusedError(file);
            throwLockError(file, error);
        }
        // No PaymentLock owns the descriptors yet, so fail closes both of them before throwing.
        auto fail = [&](const AppError& e) {
            ::close(fd);
            if (folderFd >= 0) ::close(folderFd);
            throw e;
        };
        struct stat status {};
        if (::fstat(fd, &status) != 0) fail(pathFileAccessError(file, std::strerror(errno)));
        // Truncating another file through a second name of it would destroy that file.
        if (!S_ISREG(status.st_mode) || status.st_nlink != 1)
            fail(pathFileAccessError(file, "it is not a plain file of its own (a link or a second name of "
                                           "another file), which this program does not use as its lock"));
        if (!lockWhole(fd)) {
            const int error = errno;
            // EAGAIN or EACCES means another description holds the lock; its holder is read
            // through this same descriptor before it is closed.
            if (error == EAGAIN || error == EACCES) {
                if (holder) *holder = readHolder(fd);
                ::close(fd);
                if (folderFd >= 0) ::close(folderFd);
                return std::nullopt;
            }
            fail(pathFileAccessError(file, std::strerror(error)));
        }
        // From here on, `lock` owns both descriptors, so every exit, thrown or returned, releases
        // them through it.
        PaymentLock lock(fd, folderFd, file);
        // A file removed or replaced between opening and locking it locks nothing: lock the one
        // now at the path instead.
        if (!lock.stillHeld()) {
            // Clearing folderFd_ means destroying `lock` at the continue closes only the file
            // descriptor, so the next attempt still holds the folder lock.
            lock.folderFd_ = -1;
            if (attempt < 8) continue;
            ::close(folderFd);
            throw pathFileAccessError(file, "it keeps being replaced");
        }
        // The holder text is written only after the lock is held and checked. ftruncate first
        // removes a longer text left by an earlier holder; if writing fails, the throw destroys
        // `lock`, which releases both locks.
        const std::string text = hostName() + "\n" + std::to_string(::getpid()) + "\n" + nowText() + "\n";
        if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size()))
            throwLockError(file, errno);
        return lock;
    }
}

// Compares the device and inode of the open descriptor with lstat of the path. A path that now
// names another file, a link or nothing gives false, and so does a moved-from lock (fd_ is -1).
bool PaymentLock::stillHeld() const {
    struct stat locked {}, atPath {};
    if (fd_ < 0 || ::fstat(fd_, &locked) != 0 || ::lstat(file_.c_str(), &atPath) != 0) return false;
    return locked.st_dev == atPath.st_dev && locked.st_ino == atPath.st_ino;
}

bool PaymentLock::sayIfGone(Messenger& messenger) const {
    if (stillHeld()) return false;
    messenger.message(paymentLockGoneText(), "Hestora Orvanta", MessageIcon::Exclamation);
    return true;
}

std::string paymentLockGoneText() {
    return std::string("The payment lock file ") + PaymentLock::FileName +
           " was removed or replaced in the program folder while this Tallyport was working on the payments. "
           "This run went on under its lock of the folder, and no other Tallyport was let in; please find out "
           "who removed it.";
}

std::optional<PaymentLock> PaymentLock::acquireOrSay(const std::filesystem::path& programFolder, Messenger& messenger) {
    PaymentLockHolder holder;
    std::optional<PaymentLock> lock = tryAcquire(programFolder, &holder);
    if (!lock) messenger.message(paymentLockBusyText(holder), "Hestora Orvanta", MessageIcon::Information);
    return lock;
}

// Leaves `other` holding -1 descriptors, so its destructor releases nothing.
PaymentLock::PaymentLock(PaymentLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), folderFd_(std::exchange(other.folderFd_, -1)), file_(std::move(other.file_)) {}

PaymentLock& PaymentLock::operator=(PaymentLock&& other) noexcept {
    if (this != &other) {
        // The target's own locks are released before it takes over; a self-move does nothing.
        release();
        fd_ = std::exchange(other.fd_, -1);
        folderFd_ = std::exchange(other.folderFd_, -1);
        file_ = std::move(other.file_);
    }
    return *this;
}

PaymentLock::~PaymentLock() { release(); }

// Closing fd_ drops the open-file-description lock and closing folderFd_ drops the flock. Setting
// both to -1 makes a second call do nothing, and the ftruncate result is ignored.
void PaymentLock::release() {
    if (fd_ >= 0) {
        // The file stays (removing it could let two holders lock two different files); it no
        // longer names anyone.
        [[maybe_unused]] const int truncated = ::ftruncate(fd_, 0);
        ::close(fd_);
        fd_ = -1;
    }
    if (folderFd_ >= 0) ::close(folderFd_);
    folderFd_ = -1;
}

}  // namespace tp
