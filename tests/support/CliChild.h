// CliChild: tallyport-cli started as a child process the way the crash tests need it: on a program
// folder, with its settings under a folder of the test's own, its standard input empty and its
// output dropped, so that the test can kill it at a chosen moment and wait for it.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tp::test {

// Starts `binary --folder FOLDER ARGS...` with XDG_CONFIG_HOME set to `configHome`; its process id.
pid_t startCliChild(const std::string& binary, const std::filesystem::path& folder,
                    const std::filesystem::path& configHome, std::vector<std::string> args);

}  // namespace tp::test
