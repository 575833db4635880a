/*
 * Compares what a test wrote with its stored golden file and, on a mismatch, fails the test with
 * the first differing line of both texts. With TP_UPDATE_GOLDEN=1 it rewrites the golden file
 * instead of comparing. firstDifference only builds the failure message.
 */
#include "GoldenFile.h"

#include "ExchangeFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#ifndef TP_GOLDEN_DIR
#error "TP_GOLDEN_DIR must name the folder of the golden files"
#endif

namespace tp::test {
namespace {

// "line 3: expected ... / written ..." for the first line that differs.
std::string firstDifference(const std::string& expected, const std::string& written) {
    std::size_t at = 0, line = 1;
    while (at < expected.size() && at < written.size() && expected[at] == written[at]) {
        if (expected[at] == '\n') ++line;
        ++at;
    }
    auto lineAround = [&](const std::string& text) {
        std::size_t start = text.rfind('\n', at == 0 ? 0 : at - 1);
        start = start == std::string::npos || at == 0 ? 0 : start + 1;
        std::size_t end = text.find('\n', at);
        return text.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
    };
    return "first difference at byte " + std::to_string(at) + " (line " + std::to_string(line) +
           ")\n  golden:  " + lineAround(expected) + "\n  written: " + lineAround(written);
}

}  // namespace

void expectMatchesGolden(const std::string& name, const std::string& bytes) {
    const std::filesystem::path file = std::filesystem::path(TP_GOLDEN_DIR) / name;
    // Update mode writes and returns without comparing, so the test passes; the parent folders are
    // created for names with subfolders.
    if (const char* update = std::getenv("TP_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::filesystem::create_directories(file.parent_path());
        writeFileAtomically(file, bytes);
        return;
    }
    if (!fileExists(file)) {
        ADD_FAILURE() << "no golden file " << file.string() << " (run the test with TP_UPDATE_GOLDEN=1 to make it)";
        return;
    }
    const std::string golden = readFileBytes(file);
    if (golden != bytes) ADD_FAILURE() << name << " differs from its golden file: " << firstDifference(golden, bytes);
}

}  // namespace tp::test
