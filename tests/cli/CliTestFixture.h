// The fixture of the tallyport-cli tests (CliTest): a temporary program folder with its own
// settings file, and the binary run in it as a user runs it, its output and exit code collected;
// the demo portfolio logged in, and a payment file pending review.
#pragma once

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace tp {

struct CliRun {
    int exitCode;
    std::string output;  // stdout and stderr together
};

class CliTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(folder); }

    // Runs the binary with the given (shell-safe) arguments, its settings kept under `root`, with
    // `input` on its standard input.
    CliRun cli(const std::string& args, const std::string& input = "") {
        const std::string command = "cd '" + folder.string() + "' && printf '%s' '" + input + "' | XDG_CONFIG_HOME='" +
                                    (root / "config").string() + "' '" TP_CLI_BINARY "' " + args + " 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        std::string output;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
        int status = ::pclose(pipe);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
    }
    std::filesystem::path settingsFile() const { return root / "config" / "Hestora" / "Hestora.ini"; }
    // The demo portfolio in the program folder, logged in at `url`.
    void demoLoggedInAt(const std::string& url) {
        for (const std::string& args : {std::string("init-db --demo"), "login demo secret " + url}) {
            const CliRun step = cli(args);
            ASSERT_EQ(step.exitCode, 0) << step.output;
        }
    }
    // `records` pending as the payment file under review.
    void pend(const std::string& records) {
        std::ofstream(folder / "HX_Pelwin_PaymentFile.txt", std::ios::binary) << records << "\r\n";
    }

    test::TemporaryFolder temporary{"tallyport-cli"};
    std::filesystem::path root = temporary.path(), folder = root / "program";
};

}  // namespace tp
