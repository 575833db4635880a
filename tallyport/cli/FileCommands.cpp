// The exchange files, as the viewer shows them: files lists the nine with whether each exists and
// its line count, show prints one file's lines, delete removes one after the question.
#include "CliCommandTable.h"
#include "CliContext.h"
#include "FileLines.h"

#include "ExchangeFileViewer.h"
#include "Globals.h"

#include <iomanip>
#include <ostream>

namespace tp::cli {
namespace {

// The N of show N and delete N.
int fileNumber(const std::string& command, const CliArguments& args) {
    expectArgumentCount(command, args, 1, 1);
    const std::string& word = args[0];
    const std::size_t count = ExchangeFileNames::All.size();
    // With a count of nine, only the one-character words '0' to '8' pass; "9", "-1" and "10" fail
    // the range or the length check, and the message takes its upper bound from the same count.
    if (word.size() != 1 || word[0] < '0' || word[0] >= static_cast<char>('0' + count))
        throw UsageError(command + " " + word + ": the exchange files are numbered 0 to " + std::to_string(count - 1) +
                         " (tallyport-cli files lists them)");
    return word[0] - '0';
}

int files(CliContext& ctx, const CliArguments& args) {
    expectArgumentCount("files", args, 0, 0);
    if (!ctx.startUp(false)) return 1;
    ExchangeFileViewer viewer(ctx.g, ctx.messenger);
    int index = 0;
    for (const ExchangeFileViewer::Entry& entry : viewer.entries()) {
        // An entry without an opened name cannot be counted, so it shows "no name" instead of a
        // line count.
        const std::string state = entry.openedName.empty() ? "no name" : fileLinesText(ctx.g.pathOf(entry.openedName));
        // The state is padded to 11 characters with left alignment so the captions line up in one
        // column.
        ctx.out << index++ << "  " << std::left << std::setw(11) << state << entry.caption << "\n";
    }
    if (!ctx.g.Files.derived())
        ctx.out << "Files 0 to 4 and 6 are named once the service login is stored (tallyport-cli login USER URL).\n";
    ctx.out << std::flush;
    return 0;
}

int show(CliContext& ctx, const CliArguments& args) {
    const int index = fileNumber("show", args);
    if (!ctx.startUp(false)) return 1;
    ExchangeFileViewer viewer(ctx.g, ctx.messenger);
    std::vector<std::string> lines = viewer.choose(index);
    // Each line is a copy so that a trailing CR from CRLF line ends can be dropped before
    // printing.
    for (std::string line : lines) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ctx.out << line << "\n";
    }
    ctx.out << std::flush;
    // No lines from choose ends with 1, so an empty file also counts as a failure.
    return lines.empty() ? 1 : 0;
}

int remove(CliContext& ctx, const CliArguments& args) {
    const int index = fileNumber("delete", args);
    if (!ctx.startUp(false)) return 1;
    ExchangeFileViewer viewer(ctx.g, ctx.messenger);
    viewer.select(index);
    // Exit 0 only when deleteChosen reports true, whatever select did.
    return viewer.deleteChosen() ? 0 : 1;
}

}  // namespace

void registerFileCommands(CliCommandTable& table) {
    table.add({"files", "", "list the exchange files, numbered 0 to 8, with their line counts", files});
    table.add({"show", "N", "show the lines of exchange file N", show});
    table.add({"delete", "N", "delete exchange file N (asks first; --yes/--no answer)", remove});
}

}  // namespace tp::cli
