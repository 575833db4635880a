// archivedPaymentFiles: what a program folder's archive folder holds, for the payment tests (Google
// Test and Qt Test alike): the contents of its dated copies of the payment file, sorted; any other
// file shows as "unexpected file NAME", so that a comparison with the expected contents fails.
#pragma once

#include "ExchangeFiles.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace tp::test {

inline std::vector<std::string> archivedPaymentFiles(const std::filesystem::path& programFolder) {
    std::vector<std::string> contents;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(programFolder / "archive", ec)) {
        const std::string name = entry.path().filename().string();
        const bool datedCopy = name.starts_with("HX_Pelwin_PaymentFile_20") && name.ends_with(".txt");
        contents.push_back(datedCopy ? readFileBytes(entry.path()) : "unexpected file " + name);
    }
    std::sort(contents.begin(), contents.end());
    return contents;
}

}  // namespace tp::test
