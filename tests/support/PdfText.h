// PdfText: what a printed PDF file holds, for the tests of the printouts: its text as pdftotext
// lays it out, its fonts as pdffonts lists them, and its page size as pdfinfo gives it (Debian
// package poppler-utils).
#pragma once

#include <filesystem>
#include <string>

namespace tp::test {

std::string pdfText(const std::filesystem::path& pdf);
std::string pdfFonts(const std::filesystem::path& pdf);
// What pdfinfo says of it (its page size among others).
std::string pdfInfo(const std::filesystem::path& pdf);

}  // namespace tp::test
