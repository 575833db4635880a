/*
 * Reads and writes whole files without following symbolic links, and reports each failure as error
 * 75 naming the file and the system's reason. readFileBytes checks the name for a link and a
 * regular file, then checks again on the opened descriptor. writeFileAtomically writes a hidden
 * temporary file beside the target, flushes it and renames it over the target. The exchange-file
 * wrappers convert between Windows-1252 on disk and UTF-8 in memory around these two.
 */
#include "ExchangeFiles.h"

#include "AppError.h"
#include "Globals.h"
#include "encoding/Windows1252.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace tp {
namespace {

[[noreturn]] void throwFileError(const std::filesystem::path& file, int error) {
    throw pathFileAccessError(file, std::strerror(error));
}

mode_t currentUmask() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

}  // namespace

AppError pathFileAccessError(const std::filesystem::path& file, const std::string& reason) {
    return AppError(err::PathFileAccess, "Path/File access error: " + file.string() + ": " + reason);
}

bool fileExists(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

AppError linkRefusedError(const std::filesystem::path& file) {
    return pathFileAccessError(file, "it is a symbolic link, which this program does not follow");
}

void refuseLink(const std::filesystem::path& file) {
    struct stat status {};
    if (::lstat(file.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) throw linkRefusedError(file);
}

std::string readFileBytes(const std::filesystem::path& file, unsigned* permissions) {
    refuseLink(file);
    if (!fileExists(file)) throw AppError(err::FileNotFound, "File not found: " + file.string());
    // O_NOFOLLOW catches a link put in place after refuseLink (ELOOP), and O_NONBLOCK keeps the
    // open from waiting if the name is now a FIFO; fstat then rejects anything but a regular file.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ELOOP) throw linkRefusedError(file);
        throwFileError(file, errno);
    }
    auto fail = [&](int error) {
        ::close(fd);
        throwFileError(file, error);
    };
    struct stat status {};
    if (::fstat(fd, &status) != 0) fail(errno);
    if (!S_ISREG(status.st_mode)) fail(EINVAL);
    // Only the permission bits are kept, not the file type: mode 0100644 gives 0644.
    if (permissions) *permissions = status.st_mode & 07777;
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

std::string ReadExchangeFile(const Globals& g, const std::string& name) {
    std::filesystem::path file = g.pathOf(name);
    refuseLink(file);
    if (!fileExists(file)) throw AppError(err::FileNotFound, "File not found: " + file.string());
    std::error_code ec;
    // An empty file is returned as "" without being read or converted; a size that cannot be read
    // falls through to readFileBytes.
    if (std::filesystem::file_size(file, ec) == 0 && !ec) return {};
    return cp1252::toUtf8(readFileBytes(file));
}

void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         std::optional<unsigned> permissions) {
    if (!file.has_filename()) throw AppError(err::PathFileAccess, "No file name was given for " + file.string());
    std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    // The temporary file sits in the target's own folder so the rename stays within one file
    // system; the leading dot and mkstemp's unique suffix keep it apart from the target, e.g.
    // "pay.txt" becomes ".pay.txt.AbC123".
    std::string pattern = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) throwFileError(file, errno);
    auto fail = [&](int error) {
        ::close(fd);
        ::unlink(pattern.c_str());
        throwFileError(file, error);
    };
    for (std::size_t done = 0; done < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    // mkstemp creates the file readable by its owner only, so the mode is set explicitly: the
    // given bits, or 0666 less the mask (0644 under a mask of 022). fsync puts the content on disk
    // before the rename makes it the file.
    if (::fchmod(fd, permissions ? *permissions & 0777 : 0666 & ~currentUmask()) != 0 || ::fsync(fd) != 0) fail(errno);
    if (::close(fd) != 0) {
        int error = errno;
        ::unlink(pattern.c_str());
        throwFileError(file, error);
    }
    // rename replaces whatever is at the target, a symbolic link included, in one step, so a
    // reader sees either the old file or the whole new one.
    if (std::rename(pattern.c_str(), file.c_str()) != 0) {
        int error = errno;
        ::unlink(pattern.c_str());
        throwFileError(file, error);
    }
    // The new name itself reaches the disk with its folder.
    if (int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void deleteFileIfPresent(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
    // A missing file counts as already deleted.
    if (ec && ec != std::errc::no_such_file_or_directory) throwFileError(file, ec.value());
}

void writeExchangeFile(const std::filesystem::path& file, std::string_view utf8Text) {
    if (cp1252::isAscii(utf8Text)) writeFileAtomically(file, utf8Text);  // the same bytes, without a copy
    else writeFileAtomically(file, cp1252::fromUtf8(utf8Text));
}

}  // namespace tp
