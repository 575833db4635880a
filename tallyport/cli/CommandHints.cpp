/*
 * Turns a message's text into a command-line hint by looking for fixed phrases in a set order, so
 * the first phrase found picks the hint. Each command named goes through command(), which adds the
 * --folder option, with the folder quoted for the shell, when --folder was given.
 */
#include "CommandHints.h"

namespace tp::cli {
namespace {

bool holds(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// A folder as the shell takes it back: in single quotes when it holds anything but plain characters.
std::string shellWord(const std::string& word) {
    // An empty word, or one with any character outside this set, is quoted: "/tmp/a b" becomes
    // '/tmp/a b'.
    if (!word.empty() && word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                                                "/._-+:,@%=") == std::string::npos)
        return word;
    std::string quoted = "'";
    // A single quote inside closes the quoting, is escaped and reopens it: it's becomes 'it'\''s'.
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

CommandHints::CommandHints(std::filesystem::path folder, bool folderGiven)
    : folder_(std::move(folder)), folderGiven_(folderGiven) {}

std::string CommandHints::command(const std::string& words, bool withFolder) const {
    // Either flag adds the option; its trailing blank separates it from the command's words.
    return "tallyport-cli " +
           (folderGiven_ || withFolder ? "--folder " + shellWord(folder_.string()) + " " : std::string()) + words;
}

std::string CommandHints::hintFor(const std::string& text) const {
    if (holds(text, "from the next screen"))
        return "Hint: see them with " + command("review") + ", then post them with " + command("post") +
               " or remove them with " + command("delete-all") + ".";
    if (holds(text, "can be reached from this computer"))
        return "Hint: when the address is wrong, store the login again with " + command("login USER URL") +
               "; when it is right, the service is not answering there (is it running, is the network up?).";
    if (holds(text, "from the main Orvanta screen"))
        return "Hint: store the login again with " + command("login USER URL") + ".";
    if (holds(text, "'Download and Post Rent Payments'"))
        return "Hint: see them with " + command("review") + ", then post them with " + command("post") + ".";
    if (holds(text, "Hestora data file not found"))
        return "Hint: there is no hxdatafl.mdb in " + folder_.string() +
               "; name the program folder with tallyport-cli --folder DIR, or create the database there with " +
               command("init-db") + ".";
    return {};
}

}  // namespace tp::cli
