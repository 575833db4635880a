/*
 * Creates the folder with mkdtemp, which fills in the unique ending in place. The destructor
 * removes the whole tree and ignores errors, so it never throws.
 */
#include "TemporaryFolder.h"

#include <cstdlib>
#include <stdexcept>

namespace tp::test {

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder " + pattern);
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace tp::test
