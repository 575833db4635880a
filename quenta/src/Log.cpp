// Log: the time-stamped diagnostic log (see Log.h).
#include "Log.h"

#include "WireText.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

namespace quenta {

void Log::writeLog(std::string_view message) {
    // Never through a link planted where the log is expected.
    const int fd = ::open(kFileName, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        return;
    }
    // fdopen takes over fd, so the descriptor is closed by hand only when fdopen fails; the fclose
    // at the end flushes the line and closes both.
    std::FILE* file = ::fdopen(fd, "a");
    if (file == nullptr) {
        ::close(fd);
        return;
    }
    // Stays empty, so the line is written without a time stamp, when the clock or local time
    // cannot be read or when strftime finds 128 bytes too few (it returns 0 then).
    char stamp[128] = "";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now != static_cast<std::time_t>(-1) && localtime_r(&now, &local) != nullptr) {
        if (std::strftime(stamp, sizeof stamp, "[%Y-%m-%d %H:%M:%S%Z] ", &local) == 0) {
            stamp[0] = '\0';
        }
    }
    std::string line(stamp);
    line.append(message);
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), file);
    std::fclose(file);
}

void Log::writeLog(std::u16string_view message) { writeLog(WireText::toUtf8(message)); }

// Hides the value of every token= that begins a parameter: "/p?a=1&token=abc&b=2" becomes
// "/p?a=1&token=" plus kMask plus "&b=2", while "mytoken=abc" is kept because its key follows a
// letter; a token with no & after it is masked to the end.
std::string Log::maskToken(std::string_view target) {
    std::string out(target);
    const std::string key = "token=";
    std::size_t pos = 0;
    while ((pos = out.find(key, pos)) != std::string::npos) {
        const bool startsParameter = pos == 0 || out[pos - 1] == '?' || out[pos - 1] == '&';
        pos += key.size();
        if (!startsParameter) {
            continue;
        }
        const std::size_t end = out.find('&', pos);
        const std::size_t count = end == std::string::npos ? std::string::npos : end - pos;
        out.replace(pos, count, kMask);
        // Resumes after the inserted mask, so the search never looks into the text it has just
        // written.
        pos += std::string(kMask).size();
    }
    return out;
}

} // namespace quenta
