#include "Archive.h"

#include "AppError.h"
#include "ExchangeFiles.h"

#include <algorithm>
#include <ctime>

namespace tp {
namespace {

std::string nowText() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d_%H%M%S", &local);
    return text;
}

}  // namespace

std::filesystem::path datedArchivePath(const std::filesystem::path& programFolder,
                                       const std::filesystem::path& fileName) {
    const std::filesystem::path folder = programFolder / ArchiveFolderName;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) throw pathFileAccessError(folder, ec.message());
    const std::string stem = fileName.stem().string() + "_" + nowText();
    const std::string extension = fileName.extension().string();
    // After every copy of the same second, also one that has gone since, so that names keep the
    // order in which the copies were made.
    int last = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(stem) || !name.ends_with(extension)) continue;
        const std::string number = name.substr(stem.size(), name.size() - stem.size() - extension.size());
        if (number.empty()) last = std::max(last, 1);
        else if (number.size() > 1 && number.size() < 10 && number[0] == '_' &&
                 number.find_first_not_of("0123456789", 1) == std::string::npos)
            last = std::max(last, std::stoi(number.substr(1)));
    }
    return folder / (last == 0 ? stem + extension : stem + "_" + std::to_string(last + 1) + extension);
}

std::filesystem::path archiveCopy(const std::filesystem::path& programFolder, const std::filesystem::path& file) {
    const std::filesystem::path copy = datedArchivePath(programFolder, file.filename());
    writeFileAtomically(copy, readFileBytes(file));
    return copy;
}

}  // namespace tp
