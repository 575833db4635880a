/*
 * Runs the command-line binary as a child process for tests: the constructor builds the
 * environment and argument arrays, sets up a pipe and optionally a raw pseudo-terminal, then forks
 * and executes the binary in the given folder. wait reads the pipe and the terminal until both
 * close, then reaps the child and reports its exit code. The destructor kills and reaps a child
 * that wait never collected. Calls are expected in the order constructor, optional signal, wait.
 */
#include "CliProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

extern char** environ;

namespace tp::test {

CliProcess::CliProcess(const std::filesystem::path& folder, const std::filesystem::path& settings,
                       const std::vector<std::string>& args, ErrorTo error) {
    // Everything the child needs is made before the fork.
    std::vector<std::string> env{"XDG_CONFIG_HOME=" + settings.string()};
    // The parent's environment is copied except any XDG_CONFIG_HOME entry; rfind with position 0
    // is a prefix test, so only entries that begin with that name are dropped.
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("XDG_CONFIG_HOME=", 0) != 0) env.emplace_back(*e);
    // The pointers in argv and envp point into env and words, which must outlive the execve call;
    // building them before the fork keeps allocation out of the child.
    std::vector<char*> envp, argv{const_cast<char*>(TP_CLI_BINARY)};
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> words = args;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const std::string dir = folder.string();

    int pipeFds[2];
    // The pipe's write end becomes the child's standard output, and its standard error too unless
    // a terminal is asked for.
    if (::pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
    int terminalSide = -1;
    if (error == ErrorTo::Terminal) {
        // terminal_ keeps the master side for reading; terminalSide is the child's end and becomes
        // its standard error.
        if (::openpty(&terminal_, &terminalSide, nullptr, nullptr, nullptr) != 0)
            throw std::runtime_error("openpty failed");
        termios raw{};
        ::tcgetattr(terminalSide, &raw);
        ::cfmakeraw(&raw);  // the bytes as written, no CR added before LF
        ::tcsetattr(terminalSide, TCSANOW, &raw);
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        // Standard input is /dev/null, so any read by the child sees end of file at once.
        const int nothing = ::open("/dev/null", O_RDONLY);
        ::dup2(nothing, 0);
        ::dup2(pipeFds[1], 1);
        ::dup2(terminalSide >= 0 ? terminalSide : pipeFds[1], 2);
        // Exit code 126 marks a failed change of folder and 127 a failed execve, so a test can
        // tell these apart from the program's own codes.
        if (::chdir(dir.c_str()) != 0) ::_exit(126);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    // The parent closes its copies of the child's ends; otherwise the pipe would never report end
    // of file and the terminal would never report EIO, and wait would block for ever.
    if (terminalSide >= 0) ::close(terminalSide);
    output_ = pipeFds[0];
}

CliProcess::~CliProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    // Each descriptor is closed only if wait has not already closed it and set it to -1.
    if (output_ >= 0) ::close(output_);
    if (terminal_ >= 0) ::close(terminal_);
}

void CliProcess::signal(int number) { ::kill(pid_, number); }

CliProcess::Ended CliProcess::wait() {
    Ended ended;
    // Both are read together, so that neither fills up while the other is waited for. The
    // terminal reports an error (EIO) once the child's side is closed.
    struct Source {
        int& fd;
        std::string& text;
    } sources[] = {{output_, ended.output}, {terminal_, ended.terminal}};
    for (;;) {
        std::vector<pollfd> fds;
        std::vector<Source*> sourceOf;
        for (Source& s : sources) {
            if (s.fd < 0) continue;
            fds.push_back({s.fd, POLLIN, 0});
            sourceOf.push_back(&s);
        }
        // The loop ends only once both sources have reached end of file or an error.
        if (fds.empty()) break;
        // An interrupted poll is retried; any other poll failure stops reading and goes on to reap
        // the child.
        if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) break;
        for (std::size_t i = 0; i < fds.size(); ++i) {
            // revents also holds POLLHUP and POLLERR, which lead here to a read returning 0 or -1,
            // so a closed source is dropped on this pass.
            if (!fds[i].revents) continue;
            Source& s = *sourceOf[i];
            char buffer[4096];
            const ssize_t n = ::read(s.fd, buffer, sizeof buffer);
            if (n > 0) {
                s.text.append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(s.fd);
                s.fd = -1;
            }
        }
    }
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // Setting pid_ to -1 keeps the destructor from killing or waiting for a process already
    // reaped.
    pid_ = -1;
    ended.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ended;
}

}  // namespace tp::test
