// tallyport-cli: runs the program's routines without a screen, for scripting, scheduled work and
// tests. The global options come anywhere; the first other word names the command, which the
// features register in CliCommandTable. `tallyport-cli --help` prints the usage.
#include "CliCommandTable.h"
#include "CliContext.h"
#include "CliMessenger.h"
#include "FreedesktopNotifier.h"

#include "CredentialStore.h"
#include "Globals.h"
#include "Messenger.h"
#include "ProgramFolderChoice.h"
#include "ProgramVersion.h"

#include <filesystem>
#include <iomanip>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using tp::cli::CliCommandTable;

constexpr const char* Synopsis = "usage: tallyport-cli [--folder DIR] [--yes | --no] COMMAND [ARGUMENTS]";

// One line a command: its call, then its summary in a column of its own, at least two blanks
// after the call; a call too long for the column has its summary on the next line.
std::string commandList(const CliCommandTable& table) {
    constexpr std::size_t CallWidth = 28;
    std::ostringstream text;
    text << "commands:\n";
    for (const tp::cli::CliCommand& command : table.commands()) {
        const std::string call = command.name + (command.arguments.empty() ? "" : " " + command.arguments);
        if (call.size() + 2 > CallWidth) text << "  " << call << "\n" << std::string(2 + CallWidth, ' ');
        else text << "  " << std::left << std::setw(CallWidth) << call;
        text << command.summary << "\n";
    }
    return text.str();
}

void printHelp(const CliCommandTable& table) {
    std::cout << Synopsis << "\n\n"
              << "Runs Tallyport's routines without a screen, on the program folder (the folder of the host "
                 "database\nhxdatafl.mdb and the ID file IDFILE.DAT).\n\n"
              << commandList(table) << "\n"
              << "options:\n"
                 "  --folder DIR   the program folder; the default is the current folder when it holds "
                 "hxdatafl.mdb,\n"
                 "                 else the folder the last run stored in the settings file (ProgramFolder), else\n"
                 "                 the current folder; here that is "
              << tp::ProgramFolderChoice::choose(std::nullopt, tp::CredentialStore()).folder.string()
              << "\n"
                 "  --yes, --no    answer every Yes/No question in advance\n"
                 "  --help         print this text\n"
                 "  --version      print the version and the component's version\n\n"
                 "The service login is kept shift-encoded in the settings file $XDG_CONFIG_HOME/Hestora/Hestora.ini\n"
                 "(~/.config when XDG_CONFIG_HOME is not set; here: "
              << tp::CredentialStore::userStorePath().string()
              << ").\n\n"
                 "Messages print as [Title] text. Exit codes: 0 the command did its job, 1 it stopped with a "
                 "message,\n2 wrong usage.\n\n"
                 "During an exchange with the service a progress bar shows on standard error when it is a "
                 "terminal,\nand Ctrl-C cancels the exchange (what the service already handed out is kept; a request still\n"
                 "waiting for its answer gets 5 seconds, and a second Ctrl-C ends it at once).\n";
}

int usageError(const std::string& problem, const CliCommandTable& table) {
    std::cerr << "tallyport-cli: " << problem << "\n"
              << Synopsis << "\n"
              << commandList(table) << "Run tallyport-cli --help for more.\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const CliCommandTable table = tp::cli::allCommands();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::optional<std::filesystem::path> folder;
    std::optional<tp::Answer> preset;
    std::vector<std::string> words;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--folder") {
            if (++i >= args.size()) return usageError("--folder needs a folder", table);
            folder = args[i];
        } else if (args[i] == "--yes" || args[i] == "--no") {
            preset = args[i] == "--yes" ? tp::Answer::Yes : tp::Answer::No;
        } else if (args[i] == "--help" || args[i] == "-h") {
            printHelp(table);
            return 0;
        } else if (args[i] == "--version") {
            std::cout << "tallyport-cli " << tp::programVersionText() << "\n";
            return 0;
        } else {
            words.push_back(args[i]);
        }
    }
    if (words.empty()) return usageError("no command given", table);
    const tp::cli::CliCommand* command = table.find(words[0]);
    if (!command)
        return usageError((words[0].rfind("-", 0) == 0 ? "unknown option '" : "unknown command '") + words[0] + "'",
                          table);

    // The progress bar of long steps only on a terminal: scripts and scheduled jobs get clean output.
    tp::CliMessenger messenger(std::cout, std::cin, preset, ::isatty(STDERR_FILENO) ? &std::cerr : nullptr);
    try {
        tp::CredentialStore store;
        const tp::ProgramFolderChoice choice = tp::ProgramFolderChoice::choose(folder, store);
        // A command that works on another folder than the one it was started in says so first.
        if (const std::string note = choice.storedNote(store); !note.empty()) std::cerr << note << std::endl;
        // init-db makes the folder it is to fill, with its parents.
        if (command->name == "init-db") {
            std::error_code ec;
            std::filesystem::create_directories(choice.folder, ec);
        }
        tp::Globals g(tp::enterProgramFolder(choice.folder));
        const tp::cli::CommandHints hints(g.ProgramFolder, folder.has_value());
        messenger.setHints(hints);
        tp::cli::CliContext context(g, messenger, store, std::cout, std::cin, hints);
        context.folderNote = choice.lookedIn(store);
        tp::cli::FreedesktopNotifier notifier;
        context.notifier = &notifier;
        const int code = command->run(context, tp::cli::CliArguments(words.begin() + 1, words.end()));
        tp::rememberProgramFolder(store, g.ProgramFolder);
        return messenger.unanswered() ? 1 : code;
    } catch (const tp::cli::UsageError& e) {
        std::cerr << "tallyport-cli: " << e.what() << "\n"
                  << "usage: tallyport-cli [OPTIONS] " << command->name
                  << (command->arguments.empty() ? "" : " " + command->arguments) << "\n"
                  << "Run tallyport-cli --help for more.\n";
        return 2;
    } catch (const std::exception& e) {
        tp::reportError(messenger, e);
        return 1;
    }
}
