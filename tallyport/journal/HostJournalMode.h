// HostJournalMode: whether a posting (or an undo) can commit the host database and the posting
// journal together. SQLite commits a transaction over several files atomically only while every
// file keeps a rollback journal (journal mode DELETE, TRUNCATE or PERSIST). In write-ahead-log
// mode (WAL), or with no journal on disk (MEMORY, OFF), the files are committed one after the
// other: a crash between the two would leave the ledgers posted and the journal without the
// posting, and the payment file pending, to be posted a second time. The host file's mode is
// Hestora's setting and is never changed here; a posting or undo is refused while it is unsafe.
#pragma once

#include "Messenger.h"

#include <optional>
#include <string>

namespace tp {

class HostDatabase;
struct Globals;

inline constexpr const char* SafeJournalModeAdvice =
    "Please have the database set back to its rollback journal (journal mode DELETE), for example with the program "
    "that changed it, and try again.";

// Why the host database cannot be committed together with the journal, or nothing when it can.
std::optional<std::string> unsafeHostJournalMode(HostDatabase& db);

// The stop of a posting while the host database's journal mode is unsafe, or nothing.
std::optional<Message> unsafeModeStop(Globals& g);

}  // namespace tp
