/*
 * Names and makes dated copies of files in the archive folder. datedNameOf reads a name back into
 * its stamp and number. datedArchivePath uses it to scan the folder and choose the next number
 * within the current second. archiveCopy reads a file and writes it under that name with the
 * file's permissions. Because the stamp runs from year to second with fixed widths, names with the
 * same stem sort in date order.
 */
#include "Archive.h"

#include "ExchangeFiles.h"
#include "LocalTime.h"

#include <algorithm>

namespace tp {
namespace {

// The date and time in a dated copy's name: 2026-12-01_142530 (a 9 stands for any digit).
constexpr const char* StampFormat = "%Y-%m-%d_%H%M%S";
// A mask for the stamp: each '9' accepts any digit and every other character must match exactly,
// which makes StampLength 17.
constexpr std::string_view StampShape = "9999-99-99_999999";
constexpr std::size_t StampLength = StampShape.size();

}  // namespace

std::optional<DatedName> datedNameOf(std::string_view name, const std::filesystem::path& fileName) {
    const std::string prefix = fileName.stem().string() + "_";
    const std::string extension = fileName.extension().string();
    // This length check comes first, so the substr calls below can never go past the end of the
    // name.
    if (name.size() < prefix.size() + StampLength + extension.size() || !name.starts_with(prefix) ||
        !name.ends_with(extension))
        return std::nullopt;
    const std::string_view dated = name.substr(prefix.size(), name.size() - prefix.size() - extension.size());
    const std::string_view stamp = dated.substr(0, StampLength);
    for (std::size_t i = 0; i < StampLength; ++i) {
        const char expected = StampShape[i];
        // For example 2026-12-01_142530 passes, while 2026-1a-01_142530 fails at the seventh
        // character.
        if (expected == '9' ? stamp[i] < '0' || stamp[i] > '9' : stamp[i] != expected) return std::nullopt;
    }
    const std::string_view number = dated.substr(StampLength);
    if (number.empty()) return DatedName{std::string(stamp), 1};
    // The suffix must be "_" and one to eight digits: "_3" gives 3, a bare "_" is refused, and the
    // cap keeps std::stoi within int.
    if (number.size() < 2 || number.size() > 9 || number[0] != '_' ||
        number.find_first_not_of("0123456789", 1) != std::string_view::npos)
        return std::nullopt;
    return DatedName{std::string(stamp), std::stoi(std::string(number.substr(1)))};
}

std::filesystem::path datedArchivePath(const std::filesystem::path& programFolder,
                                       const std::filesystem::path& fileName) {
    const std::filesystem::path folder = programFolder / ArchiveFolderName;
    refuseLink(folder);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) throw pathFileAccessError(folder, ec.message());
    // The stamp is read once, so the scan below and the chosen name share the same second.
    const std::string stamp = localTimeText(StampFormat);
    // After every copy of the same second, also one that has gone since, so that names keep the
    // order in which the copies were made.
    int last = 0;
    // If the folder cannot be listed, the loop runs zero times and the plain name is chosen.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (auto dated = datedNameOf(entry.path().filename().string(), fileName); dated && dated->stamp == stamp)
            last = std::max(last, dated->number);
    const std::string stem = fileName.stem().string() + "_" + stamp;
    const std::string extension = fileName.extension().string();
    // For example, with X_stamp.txt (number 1) and X_stamp_3.txt present, last is 3 and the name
    // is X_stamp_4.txt; with neither present it is X_stamp.txt.
    return folder / (last == 0 ? stem + extension : stem + "_" + std::to_string(last + 1) + extension);
}

std::filesystem::path archiveCopy(const std::filesystem::path& programFolder, const std::filesystem::path& file) {
    unsigned permissions = 0;
    // The file is read before a name is chosen, so a file that cannot be read fails before the
    // archive folder is made.
    const std::string bytes = readFileBytes(file, &permissions);
    const std::filesystem::path copy = datedArchivePath(programFolder, file.filename());
    writeFileAtomically(copy, bytes, permissions);
    return copy;
}

}  // namespace tp
