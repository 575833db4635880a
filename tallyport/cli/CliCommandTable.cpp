/*
 * Builds the command table that tallyport-cli looks commands up in, by calling each feature's
 * register routine in turn, and holds the argument checks that commands share. Commands are kept
 * in the order they were added and found by a linear scan, so when two commands share a name, find
 * returns the one added first.
 */
#include "CliCommandTable.h"

namespace tp::cli {

void registerSetupCommands(CliCommandTable& table);
void registerUploadCommands(CliCommandTable& table);
void registerFileCommands(CliCommandTable& table);
void registerPaymentCommands(CliCommandTable& table);
void registerEnrolCommands(CliCommandTable& table);
void registerDisburseCommands(CliCommandTable& table);
void registerJournalCommands(CliCommandTable& table);
void registerRemittanceCommands(CliCommandTable& table);

CliCommandTable allCommands() {
    CliCommandTable table;
    registerSetupCommands(table);
    registerUploadCommands(table);
    // The order of these calls, not of the declarations above, sets the order of the list; here
    // payments come before files.
    registerPaymentCommands(table);
    registerFileCommands(table);
    registerEnrolCommands(table);
    registerDisburseCommands(table);
    registerJournalCommands(table);
    registerRemittanceCommands(table);
    return table;
}

void CliCommandTable::add(CliCommand command) { commands_.push_back(std::move(command)); }

const CliCommand* CliCommandTable::find(const std::string& name) const {
    for (const CliCommand& command : commands_)
        if (command.name == name) return &command;
    return nullptr;
}

void expectArgumentCount(const std::string& command, const CliArguments& args, std::size_t least, std::size_t most) {
    if (args.size() < least) throw UsageError(command + ": missing argument");
    // args[most] is the first word past the limit: with least 0 and most 1, the words "a" "b" are
    // rejected naming 'b'.
    if (args.size() > most) throw UsageError(command + ": unexpected argument '" + args[most] + "'");
}

bool optionalFlag(const std::string& command, const CliArguments& args, const std::string& flag) {
    expectArgumentCount(command, args, 0, 1);
    // A single word must be exactly the flag; no words at all gives false.
    if (args.size() == 1 && args[0] != flag) throw UsageError(command + ": unknown option '" + args[0] + "'");
    return args.size() == 1;
}

}  // namespace tp::cli
