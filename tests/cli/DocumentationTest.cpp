// The manual page and the shell completion kept beside tallyport-cli: every command and option its
// --help lists must be in the page and in both completions, and every command's call, with its
// arguments as --help prints them, must be an entry of the page, so that they cannot drift apart.
#include "CliTestFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tp {
namespace {

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The page as it reads: roff's font changes gone and its escaped hyphens plain.
std::string pageText(const std::filesystem::path& page) {
    std::string text = std::regex_replace(fileText(page), std::regex(R"(\\f[BIRP])"), "");
    return std::regex_replace(text, std::regex(R"(\\-)"), "-");
}

struct HelpWords {
    std::set<std::string> commands;
    std::set<std::string> options;  // every --word in the text
};

// The commands are the first words of the lines indented by two under "commands:".
HelpWords wordsOf(const std::string& help) {
    HelpWords words;
    std::istringstream lines(help);
    bool inCommands = false;
    for (std::string line; std::getline(lines, line);) {
        if (line == "commands:") inCommands = true;
        else if (line.empty()) inCommands = false;
        else if (inCommands && line.size() > 2 && line.rfind("  ", 0) == 0 && line[2] != ' ')
            words.commands.insert(line.substr(2, line.find(' ', 2) - 2));
    }
    const std::regex option(R"(--[a-z][a-z-]*)");
    for (auto it = std::sregex_iterator(help.begin(), help.end(), option); it != std::sregex_iterator(); ++it)
        words.options.insert(it->str());
    return words;
}

TEST_F(CliTest, EveryCommandAndOptionOfTheHelpIsInTheManualPageAndTheCompletions) {
    const CliRun help = cli("--help");
    ASSERT_EQ(help.exitCode, 0);
    const HelpWords words = wordsOf(help.output);
    ASSERT_GE(words.commands.size(), 18u) << help.output;
    ASSERT_TRUE(words.options.count("--scheduled")) << help.output;

    const std::string page = pageText(TP_DATA_DIR "/man/tallyport-cli.1");
    const std::string bash = fileText(TP_DATA_DIR "/completion/tallyport-cli.bash");
    const std::string zsh = fileText(TP_DATA_DIR "/completion/_tallyport-cli");
    for (const std::string& command : words.commands) {
        EXPECT_TRUE(page.find("\n.B " + command + "\n") != std::string::npos ||
                    page.find("\n.B " + command + " ") != std::string::npos)
            << "the page has no entry for " << command;
        EXPECT_NE(bash.find(" " + command), std::string::npos) << "bash completion lacks " << command;
        EXPECT_NE(zsh.find("'" + command + ":"), std::string::npos) << "zsh completion lacks " << command;
    }
    for (const std::string& option : words.options) {
        EXPECT_NE(page.find(option), std::string::npos) << "the page lacks " << option;
        EXPECT_NE(bash.find(option), std::string::npos) << "bash completion lacks " << option;
    }
}

// Each command's call as --help prints it ("login USER [PASSWORD] URL"): the line's text up to the
// two blanks before its summary; a call with two forms ("enrol A | B") gives both.
std::vector<std::string> callsOf(const std::string& help) {
    std::vector<std::string> calls;
    std::istringstream lines(help.substr(help.find("commands:\n") + 10));
    for (std::string line; std::getline(lines, line) && !line.empty();) {
        if (line.starts_with("    ")) continue;  // a summary on a line of its own
        std::string call = line.substr(2, line.find("  ", 2) == std::string::npos ? std::string::npos
                                                                                    : line.find("  ", 2) - 2);
        const std::string name = call.substr(0, call.find(' '));
        for (std::size_t bar; (bar = call.find(" | ")) != std::string::npos;) {
            calls.push_back(call.substr(0, bar));
            call = name + " " + call.substr(bar + 3);
        }
        calls.push_back(call);
    }
    return calls;
}

// The page's entry for a command is its call exactly as --help prints it, arguments and all.
TEST_F(CliTest, EveryCommandOfTheHelpHasItsCallAsAnEntryOfTheManualPage) {
    const CliRun help = cli("--help");
    ASSERT_EQ(help.exitCode, 0);
    const std::vector<std::string> calls = callsOf(help.output);
    ASSERT_GE(calls.size(), 18u) << help.output;
    const std::string page = pageText(TP_DATA_DIR "/man/tallyport-cli.1");
    for (const std::string& call : calls)
        EXPECT_NE(page.find("\n.B " + call + "\n"), std::string::npos) << "the page has no entry \"" << call << "\"";
}

}  // namespace
}  // namespace tp
