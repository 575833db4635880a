/*
 * Reads the host database's journal mode and, when the mode is unsafe, turns it into the text of a
 * message that stops a posting.
 */
#include "HostJournalMode.h"

#include "Globals.h"
#include "HostDatabase.h"
#include "PostingPlanner.h"

#include <SQLiteCpp/Database.h>

#include <algorithm>
#include <cctype>

namespace tp {

std::optional<std::string> unsafeHostJournalMode(HostDatabase& db) {
    std::string mode = db.connection().execAndGet("PRAGMA main.journal_mode").getString();
    std::transform(mode.begin(), mode.end(), mode.begin(), [](unsigned char c) { return std::tolower(c); });
    if (mode == "delete" || mode == "truncate" || mode == "persist") return std::nullopt;
    std::transform(mode.begin(), mode.end(), mode.begin(), [](unsigned char c) { return std::toupper(c); });
    // WAL gets its own wording; any other mode outside the three, such as MEMORY or OFF, is
    // described as keeping no journal on disk.
    const std::string how = mode == "WAL" ? "keeps its changes in a write-ahead log" : "keeps no rollback journal on disk";
    return "The Hestora database " + db.path().filename().string() + " " + how + " (journal mode " + mode +
           "). In this mode the ledgers and the posting journal cannot be committed together, so a posting cut off "
           "at the wrong moment could be posted a second time.";
}

std::optional<Message> unsafeModeStop(Globals& g) {
    const std::optional<std::string> unsafe = unsafeHostJournalMode(g.database());
    if (!unsafe) return std::nullopt;
    return Message{*unsafe + " " + NothingPostedText + "\r\r" + SafeJournalModeAdvice, PostingStopTitle,
                   MessageIcon::Exclamation, {}};
}

}  // namespace tp
