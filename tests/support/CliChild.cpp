/*
 * Runs the CLI under test as a child process and pauses it at a chosen moment for the crash tests.
 * startCliChild spawns it with posix_spawn, its three standard streams on /dev/null and its
 * XDG_CONFIG_HOME pointed at the test's folder. holdChild takes that pid, polls for a file to
 * appear or vanish while checking that the child still runs, then sleeps and stops it with
 * SIGSTOP; the caller kills and reaps it afterwards.
 */
#include "CliChild.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

namespace tp::test {

pid_t startCliChild(const std::string& binary, const std::filesystem::path& folder,
                    const std::filesystem::path& configHome, std::vector<std::string> args) {
    // The test's XDG_CONFIG_HOME goes first and any inherited one is skipped, so the child sees
    // exactly one.
    std::vector<std::string> environment{"XDG_CONFIG_HOME=" + configHome.string()};
    for (char** e = environ; *e; ++e)
        if (!std::string(*e).starts_with("XDG_CONFIG_HOME=")) environment.emplace_back(*e);
    std::vector<char*> envp;
    // envp and argv point into the strings' own buffers, so the vectors must not grow or die
    // before posix_spawn.
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    // For args {"x"} the argv becomes binary, "--folder", folder, "x".
    args.insert(args.begin(), {binary, "--folder", folder.string()});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // posix_spawn returns an error number instead of setting errno, and does not search PATH, so
    // the binary must be a path.
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) throw std::runtime_error("cannot start " + binary);
    return pid;
}

bool holdChild(pid_t pid, HoldAim aim, const std::filesystem::path& file, std::chrono::microseconds poll,
               std::chrono::steady_clock::duration delay, int& status) {
    // With WNOHANG, waitpid returns 0 while the child runs; once it has ended it returns the pid
    // and fills status, which stops every wait loop.
    auto running = [&] { return ::waitpid(pid, &status, WNOHANG) == 0; };
    if (aim != HoldAim::FromStart)
        while (!std::filesystem::exists(file) && running()) std::this_thread::sleep_for(poll);
    if (aim == HoldAim::AtFileGone)
        while (std::filesystem::exists(file) && running()) std::this_thread::sleep_for(poll);
    std::this_thread::sleep_for(delay);
    ::kill(pid, SIGSTOP);
    // WUNTRACED makes waitpid report the stop; a child that exited first gives a non-stopped
    // status, and one already reaped makes waitpid fail, so both return false.
    return ::waitpid(pid, &status, WUNTRACED) == pid && WIFSTOPPED(status);
}

}  // namespace tp::test
