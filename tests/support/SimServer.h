// SimServer: the service stand-in (pelwin-sim) run as a child process on a free port of 127.0.0.1
// for one test or benchmark, and stopped when it goes out of scope. Everything the stand-in prints
// (its listening line, one line per request, its errors) goes to a temporary file that log() reads.
#pragma once

#include <string>
#include <vector>

namespace tp::test {

class SimServer {
public:
    // Starts pelwin-sim with user "demo", password "secret" and the given extra arguments (a
    // --user or --password among them replaces the default). Throws std::runtime_error holding the
    // stand-in's output when it does not start.
    explicit SimServer(const std::vector<std::string>& extraArgs = {});
    ~SimServer();
    SimServer(const SimServer&) = delete;
    SimServer& operator=(const SimServer&) = delete;

    int port() const { return port_; }
    // The service address as users enter it.
    std::string url() const;
    // What the stand-in printed so far (one line per request).
    std::string log() const;
    // Waits until the log holds `text`; false when it does not within `seconds`.
    bool waitForLog(const std::string& text, int seconds = 30) const;
    // Stops the stand-in (SIGTERM) and returns its whole output, the "stopped: requests=N
    // connections=M" line included. Later calls return the same output.
    std::string stop();

private:
    int pid_ = -1;
    int port_ = 0;
    std::string outputFile_;
};

// A URL on which nothing listens.
std::string unreachableUrl();

// Runs pelwin-sim with the arguments to its end and returns its exit code and everything it printed.
struct SimCommandResult {
    int exitCode = -1;
    std::string output;
};
SimCommandResult runSimCommand(const std::vector<std::string>& args);

}  // namespace tp::test
