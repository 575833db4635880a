// CommandHints: the command-line words for a message that names a screen. The message stays as the
// program shows it; the command line prints one "Hint:" line after it with the command to run
// instead: a message that sends the user to the review screen ("delete them from the next screen")
// names review, post and delete-all; one that says to reset the login "from the main Orvanta
// screen" names login; one that sends the user to 'Download and Post Rent Payments' names review
// then post; the missing host database names the folder looked in, --folder and init-db. Every
// command named carries the --folder option when the command was given one.
#pragma once

#include <filesystem>
#include <string>

namespace tp::cli {

class CommandHints {
public:
    // `folder`: the program folder in use; `folderGiven`: whether --folder named it.
    CommandHints(std::filesystem::path folder, bool folderGiven);

    // The "Hint: ..." line for a message's text, or "" when the text names no screen.
    std::string hintFor(const std::string& text) const;

    // "tallyport-cli COMMAND", with the --folder option when it was given (or `withFolder` asks for it).
    std::string command(const std::string& words, bool withFolder = false) const;

private:
    std::filesystem::path folder_;
    bool folderGiven_;
};

}  // namespace tp::cli
