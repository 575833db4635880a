// TemporaryFolder: a new empty folder under the system's temporary folder for one test, removed
// with everything in it when it goes out of scope.
#pragma once

#include <filesystem>
#include <string>

namespace tp::test {

class TemporaryFolder {
public:
    // The folder's name is `prefix` and a unique ending.
    explicit TemporaryFolder(const std::string& prefix = "tallyport-test");
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace tp::test
