// PostingJournal: the program's own record of every posting of rent payments, the SQLite file
// "tallyport-journal.db" in the program folder (the host database's schema is never extended). It
// is attached to the host database's connection as "journal", so that a posting writes its ledger
// rows and its journal rows in one transaction: SQLite commits a transaction over several files
// atomically (through a super-journal) as long as every file keeps a rollback journal, so after a
// crash both files hold the posting or neither does.
//
// The file is made, with its schema, the first time it is needed; its schema version is kept in
// PRAGMA user_version. The tables, with money as text in its shortest plain form (exact) and times
// as local YYYY-MM-DD HH:MM:SS:
//   Batches   one row per posting: when, by whom (user and host), the payment file's SHA-256 and
//             the name of its dated copy in the archive folder, the number of payments and their
//             total as the deposit counts it, the deposit's number and CkID, the choices made
//             (remark choice and text, fees, deposit), and when and by whom it was undone;
//   Payments  one row per payment posted (review row): its line in the file and what the
//             repeated-payment check compares (property, unit and tenant numbers, the amount with
//             its sign, the payment date in ISO form, the check number as posted, "" for none);
//   Writes    one row per row the posting added or balance it changed, in the order written, with
//             the review row it was written for: an added row's table, rowid and every field as
//             written (so that an undo can tell whether it changed since); a balance's table,
//             rowid, key, balance field and the amount added, with the balance before and after;
//   PaymentRuns  (from version 2) one row per payment run to owners and vendors, from before its
//             first bill line until its accepted checks are posted (JournalPaymentRun reads it);
//   RunChecks  (from version 2) one row per check of a run, in the order of its bill lines, as it
//             was sent, so that a run can be posted after a restart, and once posted its outcome
//             (StoredRunCheck reads it);
//   Returns   (from version 3) one row per returned payment posted (a payment of a posting with a
//             negative amount): the payment it reverses (its posting and record, none when there was
//             none on record), the reason code and the return's date.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tp {

struct Globals;
class HostDatabase;

// Follows the text of a journal that is not started anew when it is refused.
inline constexpr const char* StartAnewText =
    "To start a new journal on purpose instead, answer Yes when the program asks (tallyport-cli: --yes); payments "
    "posted before it cannot then be caught when they are presented again.";

class PostingJournal {
public:
    static constexpr const char* FileName = "tallyport-journal.db";
    // The name under which it is attached to the host database's connection.
    static constexpr const char* Schema = "journal";
    // The name under which a journal that could not be read is kept in the archive folder.
    static constexpr const char* UnreadableFileName = "tallyport-journal-unreadable.db";
    static constexpr int SchemaVersion = 4;

    // The journal of the program folder, attached to the open host database (made first when
    // missing). Outside a transaction only. A journal of a newer schema, or a file that is no
    // journal, is error 3000; a file that cannot be made is error 75.
    static PostingJournal open(Globals& g);
    // Why the program folder's journal is not made (anew) when it is opened, or nothing: it is
    // missing, empty, without postings or unreadable, while the newest copy of it in the archive
    // folder holds postings or payment runs, or while the archive folder holds no copy of it and
    // the ledgers hold deposits that postings of this program wrote (its postings would be
    // forgotten, and a payment file posted before could be posted again); a journal that cannot be
    // read is never made anew silently. The text names what to restore, and what it lacks. Opening
    // the journal then is error 3000 with this text and StartAnewText.
    static std::optional<std::string> lost(Globals& g);
    // Starts a new journal on purpose, whatever lost() says (a file that cannot be read is moved to
    // the archive folder first, as tallyport-journal-unreadable_DATE.db), and keeps a copy of it in
    // the archive folder: the newest copy holding nothing records the decision. Outside a
    // transaction only; error 75 when the file cannot be moved or copied.
    static void startAnew(Globals& g);
    // Whether the program folder has a journal yet.
    static bool exists(const Globals& g);

    HostDatabase& database() const { return *db_; }

private:
    explicit PostingJournal(HostDatabase& db) : db_(&db) {}
    // Makes the journal file when it is missing (or brings it to this version) and attaches it.
    static void attach(Globals& g);
    HostDatabase* db_;
};

}  // namespace tp
