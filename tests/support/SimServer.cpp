#include "SimServer.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#ifndef TP_PELWIN_SIM
#error "TP_PELWIN_SIM must name the stand-in's executable"
#endif

namespace tp::test {
namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A new empty file in the temporary folder; returns its path and an open descriptor.
std::string temporaryOutput(int& fd) {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelwin-sim-XXXXXX").string();
    // mkstemp writes the unique name into pattern in place, so the pattern is returned as the
    // file's path.
    fd = ::mkstemp(pattern.data());
    if (fd < 0) throw std::runtime_error("cannot create the stand-in's output file");
    return pattern;
}

// Starts pelwin-sim with the arguments, its standard output and error going to `outputFd`.
int spawn(std::vector<std::string> args, int outputFd) {
    args.insert(args.begin(), TP_PELWIN_SIM);
    const int pid = ::fork();
    if (pid == 0) {
        ::dup2(outputFd, STDOUT_FILENO);
        ::dup2(outputFd, STDERR_FILENO);
        std::vector<char*> argv;
        // args is this function's own copy, so these pointers stay valid until execv.
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (pid < 0) throw std::runtime_error("cannot start pelwin-sim");
    return pid;
}

}  // namespace

SimServer::SimServer(const std::vector<std::string>& extraArgs) {
    std::vector<std::string> args = {"--port", "0", "--user", "demo", "--password", "secret"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    int fd = -1;
    outputFile_ = temporaryOutput(fd);
    // The child holds its own copy of the descriptor, so the parent closes its copy right after
    // the fork.
    pid_ = spawn(args, fd);
    ::close(fd);
    static const std::regex listening(R"(listening on 127\.0\.0\.1:(\d+))");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (port_ == 0) {
        std::smatch m;
        const std::string text = log();
        if (std::regex_search(text, m, listening)) {
            port_ = std::stoi(m[1]);
            continue;
        }
        // With WNOHANG the pid comes back only once the child has exited and been reaped, so pid_
        // is cleared and stop() neither signals nor waits for it.
        const bool exited = ::waitpid(pid_, nullptr, WNOHANG) == pid_;
        if (exited) pid_ = -1;
        if (exited || std::chrono::steady_clock::now() > deadline) {
            const std::string output = stop();
            // The destructor does not run when the constructor throws, so the output file is
            // removed here.
            std::filesystem::remove(outputFile_);
            throw std::runtime_error("pelwin-sim did not start: " + output);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

SimServer::~SimServer() {
    stop();
    std::error_code ignored;
    std::filesystem::remove(outputFile_, ignored);
}

std::string SimServer::url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/integration/upload.php";
}

std::string SimServer::log() const { return readAll(outputFile_); }

bool SimServer::waitForLog(const std::string& text, int seconds) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (log().find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::string SimServer::stop() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        // Cleared so that later calls and the destructor only reread the log.
        pid_ = -1;
    }
    return log();
}

std::string unreachableUrl() { return "http://127.0.0.1:9/integration/upload.php"; }

SimCommandResult runSimCommand(const std::vector<std::string>& args) {
    int fd = -1;
    const std::string file = temporaryOutput(fd);
    const int pid = spawn(args, fd);
    ::close(fd);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal gives -1 as its exit code.
    SimCommandResult result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, readAll(file)};
    std::filesystem::remove(file);
    return result;
}

}  // namespace tp::test
