/*
 * Runs the poppler tools through a shell and returns what they print, errors included through
 * 2>&1, so a failing tool shows in the test's comparison instead of throwing. Paths are
 * single-quoted so that spaces survive the shell.
 */
#include "PdfText.h"

#include <cstdio>

namespace tp::test {
namespace {

// Standard output and standard error of a shell command.
std::string commandOutput(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return "cannot run: " + command;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    ::pclose(pipe);
    return output;
}

}  // namespace

std::string pdfText(const std::filesystem::path& pdf) {
    return commandOutput("pdftotext -layout '" + pdf.string() + "' -");
}

std::string pdfFonts(const std::filesystem::path& pdf) { return commandOutput("pdffonts '" + pdf.string() + "'"); }

std::string pdfInfo(const std::filesystem::path& pdf) { return commandOutput("pdfinfo '" + pdf.string() + "'"); }

}  // namespace tp::test
