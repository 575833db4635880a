// CliCommand: one command of tallyport-cli as a feature registers it: its name, the arguments it
// takes and a line of help, and the routine that runs it. The routine gets the run's context and
// the words after the command's name; it returns the exit code (0 done, 1 stopped with a message)
// and throws UsageError for wrong arguments (exit 2).
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tp::cli {

class CliContext;

using CliArguments = std::vector<std::string>;

struct CliCommand {
    std::string name;       // "show"
    std::string arguments;  // "N"
    std::string summary;    // "show the lines of exchange file N"
    std::function<int(CliContext&, const CliArguments&)> run;
};

// Wrong usage: the message names the problem ("show: the exchange files are numbered 0 to 8").
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Checks the number of arguments a command was given (UsageError naming the command otherwise).
void expectArgumentCount(const std::string& command, const CliArguments& args, std::size_t least, std::size_t most);
// For a command whose only argument is an optional flag ("--demo"): whether it was given.
bool optionalFlag(const std::string& command, const CliArguments& args, const std::string& flag);

}  // namespace tp::cli
