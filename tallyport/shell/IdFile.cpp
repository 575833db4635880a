/*
 * Reads the ID file into six account defaults, walking its lines by position and copying only
 * those whose index has a target.
 */
#include "IdFile.h"

#include "AccountDefaults.h"
#include "AppError.h"
#include "ExchangeFiles.h"
#include "encoding/Windows1252.h"

#include <string_view>

namespace tp {

void LoadIDFile(const std::filesystem::path& programFolder, AccountDefaults& defaults) {
    const std::filesystem::path file = programFolder / IdFileName;
    if (!fileExists(file))
        throw AppError(err::FileNotFound, std::string("File not found: ") + IdFileName +
                                              " (the host's ID file) in the folder " + programFolder.string());
    const std::string text = cp1252::toUtf8(readFileBytes(file));
    // Indexed by line number; a null entry marks a line that is read past and not kept.
    std::string* targets[19] = {};
    targets[9] = &defaults.RentIncomeDefault;
    targets[10] = &defaults.RentRemarkDefault;
    targets[15] = &defaults.MgmtFeeDefault;
    targets[16] = &defaults.MgmtFeeRemarkDefault;
    targets[17] = &defaults.LateFeeDefault;
    targets[18] = &defaults.LateFeeRemarkDefault;

    std::size_t lineNumber = 0;
    for (std::size_t start = 0; start < text.size() && lineNumber < 19; ++lineNumber) {
        std::size_t end = text.find('\n', start);
        std::string_view line(text.data() + start, (end == std::string::npos ? text.size() : end) - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (targets[lineNumber]) *targets[lineNumber] = std::string(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

}  // namespace tp
