// Golden files: files the program writes, kept under tests/golden and compared byte for byte. Set
// TP_UPDATE_GOLDEN=1 when running a test to write the golden files anew from what the program
// wrote (then review the difference with git diff before committing).
#pragma once

#include <string>

namespace tp::test {

// Compares `bytes` with tests/golden/<name>; a difference fails the test at the first line that
// differs. With TP_UPDATE_GOLDEN=1 the golden file is written instead.
void expectMatchesGolden(const std::string& name, const std::string& bytes);

}  // namespace tp::test
