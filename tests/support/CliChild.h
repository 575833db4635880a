// CliChild: tallyport-cli started as a child process the way the crash tests need it: on a program
// folder, with its settings under a folder of the test's own, its standard input empty and its
// output dropped, so that the test can kill it at a chosen moment and wait for it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace tp::test {

// Starts `binary --folder FOLDER ARGS...` with XDG_CONFIG_HOME set to `configHome`; its process id.
pid_t startCliChild(const std::string& binary, const std::filesystem::path& folder,
                    const std::filesystem::path& configHome, std::vector<std::string> args);

// Where a child is to be held: a moment after its start, after `file` appears, or the first moment
// after `file`, once there, is gone again.
enum class HoldAim { FromStart, FromFileThere, AtFileGone };

// Waits as `aim` says (looking every `poll`), then `delay`, and holds the child with SIGSTOP: true
// when it is held, false when it had ended first. `status` is its wait status either way.
bool holdChild(pid_t pid, HoldAim aim, const std::filesystem::path& file, std::chrono::microseconds poll,
               std::chrono::steady_clock::duration delay, int& status);

}  // namespace tp::test
