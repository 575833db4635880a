// CliProcess: tallyport-cli as a child process in a program folder, with its settings under a
// folder of the test's own, for the tests that act while it runs (send it Ctrl-C) or give its
// standard error a terminal. Standard input is empty; standard output and error are read back
// together, or standard error alone from a pseudo-terminal in raw mode.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

namespace tp::test {

class CliProcess {
public:
    enum class ErrorTo { Output, Terminal };
    struct Ended {
        int exitCode = -1;  // -1 when a signal ended it
        std::string output;
        std::string terminal;  // what it wrote on the terminal (ErrorTo::Terminal)
    };

    CliProcess(const std::filesystem::path& folder, const std::filesystem::path& settings,
               const std::vector<std::string>& args, ErrorTo error = ErrorTo::Output);
    // Kills a process still running.
    ~CliProcess();
    CliProcess(const CliProcess&) = delete;
    CliProcess& operator=(const CliProcess&) = delete;

    void signal(int number);
    // Reads everything it writes until it ends.
    Ended wait();

private:
    pid_t pid_ = -1;
    int output_ = -1;
    int terminal_ = -1;
};

}  // namespace tp::test
