// PdfText: what a printed PDF file holds, for the tests of the printed review list: its text as
// pdftotext lays it out, and its fonts as pdffonts lists them (Debian package poppler-utils).
#pragma once

#include <filesystem>
#include <string>

namespace tp::test {

std::string pdfText(const std::filesystem::path& pdf);
std::string pdfFonts(const std::filesystem::path& pdf);

}  // namespace tp::test
