#include "PaymentLock.h"

#include "AppError.h"
#include "ExchangeFiles.h"
#include "HostName.h"
#include "LocalTime.h"
#include "Messenger.h"

#include <fcntl.h>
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
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n <= 0) break;
        content.append(buffer, static_cast<std::size_t>(n));
        at += n;
    }
    PaymentLockHolder holder{"unknown host", "unknown", "an unknown time"};
    std::istringstream lines(content);
    std::string line;
    if (std::getline(lines, line) && !line.empty()) holder.host = line;
    if (std::getline(lines, line) && !line.empty()) holder.process = line;
    if (std::getline(lines, line) && !line.empty()) holder.since = line;
    return holder;
}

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
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) throwLockError(file, errno);
    if (!lockWhole(fd)) {
        const int error = errno;
        if (error == EAGAIN || error == EACCES) {
            if (holder) *holder = readHolder(fd);
            ::close(fd);
            return std::nullopt;
        }
        ::close(fd);
        throwLockError(file, error);
    }
    PaymentLock lock(fd);
    const std::string text = hostName() + "\n" + std::to_string(::getpid()) + "\n" + nowText() + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size()))
        throwLockError(file, errno);
    return lock;
}

std::optional<PaymentLock> PaymentLock::acquireOrSay(const std::filesystem::path& programFolder, Messenger& messenger) {
    PaymentLockHolder holder;
    std::optional<PaymentLock> lock = tryAcquire(programFolder, &holder);
    if (!lock) messenger.message(paymentLockBusyText(holder), "Hestora Orvanta", MessageIcon::Information);
    return lock;
}

PaymentLock::PaymentLock(PaymentLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

PaymentLock& PaymentLock::operator=(PaymentLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

PaymentLock::~PaymentLock() { release(); }

void PaymentLock::release() {
    if (fd_ < 0) return;
    // The file stays (removing it could let two holders lock two different files); it no longer
    // names anyone.
    [[maybe_unused]] const int truncated = ::ftruncate(fd_, 0);
    ::close(fd_);
    fd_ = -1;
}

}  // namespace tp
