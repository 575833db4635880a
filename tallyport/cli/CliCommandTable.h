// CliCommandTable: the commands of tallyport-cli. Each feature registers its commands from its own
// file (registerUploadCommands in UploadCommands.cpp, ...); allCommands() lists the features in the
// order --help shows them, so a new feature adds its file and one line there.
#pragma once

#include "CliCommand.h"

#include <string>
#include <vector>

namespace tp::cli {

class CliCommandTable {
public:
    void add(CliCommand command);
    // The command of that name, or nullptr.
    const CliCommand* find(const std::string& name) const;
    const std::vector<CliCommand>& commands() const { return commands_; }

private:
    std::vector<CliCommand> commands_;
};

CliCommandTable allCommands();

}  // namespace tp::cli
