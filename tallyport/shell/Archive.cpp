#include "Archive.h"

#include "AppError.h"
#include "ExchangeFiles.h"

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
    if (ec) throw AppError(err::PathFileAccess, "Path/File access error: " + folder.string() + ": " + ec.message());
    const std::string stem = fileName.stem().string() + "_" + nowText();
    std::filesystem::path copy = folder / (stem + fileName.extension().string());
    for (int n = 2; std::filesystem::exists(copy, ec); ++n)
        copy = folder / (stem + "_" + std::to_string(n) + fileName.extension().string());
    return copy;
}

std::filesystem::path archiveCopy(const std::filesystem::path& programFolder, const std::filesystem::path& file) {
    const std::filesystem::path copy = datedArchivePath(programFolder, file.filename());
    writeFileAtomically(copy, readFileBytes(file));
    return copy;
}

}  // namespace tp
