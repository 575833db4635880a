#include "PostingJournal.h"

#include "AppError.h"
#include "Archive.h"
#include "DatabaseBackup.h"
#include "DatabaseError.h"
#include "ExchangeFiles.h"
#include "Globals.h"
#include "HostDatabase.h"
#include "JournalStamp.h"
#include "PostingPlanner.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tp {
namespace {

constexpr const char* SchemaSql = R"SQL(
CREATE TABLE Batches (
  BatchID INTEGER PRIMARY KEY,
  PostedAt TEXT NOT NULL, PostedBy TEXT NOT NULL, PostedOnHost TEXT NOT NULL,
  PaymentFileSha256 TEXT NOT NULL, PaymentFileCopy TEXT NOT NULL,
  PaymentCount INTEGER NOT NULL, Total TEXT NOT NULL,
  CreateDeposit INTEGER NOT NULL, DepositNumber, DepositID INTEGER,
  RemarkChoice INTEGER NOT NULL, RemarkText TEXT, ManagementFees INTEGER NOT NULL,
  UndoneAt TEXT, UndoneBy TEXT, UndoneOnHost TEXT);
CREATE INDEX BatchesByPaymentFile ON Batches (PaymentFileSha256);

CREATE TABLE Payments (
  BatchID INTEGER NOT NULL REFERENCES Batches, Record INTEGER NOT NULL, FileLine INTEGER NOT NULL,
  PropertyID TEXT NOT NULL, UnitID TEXT NOT NULL, TenantID TEXT NOT NULL,
  Amount TEXT NOT NULL, PaymentDate TEXT NOT NULL, CheckNumber TEXT NOT NULL,
  PRIMARY KEY (BatchID, Record));
CREATE INDEX PaymentsByTenant ON Payments (TenantID, PaymentDate, Amount);

CREATE TABLE Writes (
  BatchID INTEGER NOT NULL REFERENCES Batches, Step INTEGER NOT NULL, Record INTEGER,
  Kind TEXT NOT NULL, TableName TEXT NOT NULL, RowID INTEGER NOT NULL,
  RowValues TEXT,
  KeyField TEXT, KeyValue, BalanceField TEXT, AmountAdded TEXT, BalanceBefore TEXT, BalanceAfter TEXT,
  PRIMARY KEY (BatchID, Step));
)SQL";

// Added in version 2: the payment runs to owners and vendors.
constexpr const char* PaymentRunsSql = R"SQL(
CREATE TABLE PaymentRuns (
  RunID INTEGER PRIMARY KEY,
  SentAt TEXT NOT NULL, SentBy TEXT NOT NULL, SentOnHost TEXT NOT NULL,
  DisbursementSha256 TEXT NOT NULL, CheckCount INTEGER NOT NULL, Total TEXT NOT NULL,
  State TEXT NOT NULL,
  AnsweredAt TEXT, ExchangeEnd TEXT, SentLines INTEGER, ReplySha256 TEXT, ReplyFile TEXT,
  PostedAt TEXT, PaidCount INTEGER, PaidTotal TEXT, RejectedCount INTEGER, UnansweredCount INTEGER);

CREATE TABLE RunChecks (
  RunID INTEGER NOT NULL REFERENCES PaymentRuns, Line INTEGER NOT NULL,
  CheckID TEXT NOT NULL, CheckRow INTEGER NOT NULL, IDField INTEGER NOT NULL, CheckNumber TEXT NOT NULL,
  Payee TEXT, CheckDate TEXT, Invoice TEXT, Remark TEXT, Amount TEXT NOT NULL, VendorFlag,
  Outcome TEXT, Reason TEXT, ReleasedAt TEXT, ReleasedBy TEXT,
  PRIMARY KEY (RunID, Line));
CREATE INDEX RunChecksUncertain ON RunChecks (CheckID) WHERE Outcome = 'uncertain' AND ReleasedAt IS NULL;
)SQL";

// Added in version 3: each returned payment with the payment it reverses (NULL when there was
// none on record), its reason code ("" for none) and the return's date (ISO). A return of a
// posting is a payment of that posting with a negative amount (BatchID, Record).
constexpr const char* ReturnsSql = R"SQL(
CREATE TABLE Returns (
  BatchID INTEGER NOT NULL REFERENCES Batches, Record INTEGER NOT NULL,
  ReturnedBatchID INTEGER, ReturnedRecord INTEGER, Reason TEXT NOT NULL, ReturnDate TEXT NOT NULL,
  PRIMARY KEY (BatchID, Record));
CREATE INDEX ReturnsOfPayment ON Returns (ReturnedBatchID, ReturnedRecord);
)SQL";

// Added in version 4: the payee key each check's bill line carried (O12, O%12, V3) and the register
// row (CheckDepPrinted.CkID) its posting wrote, for the remittance advices and the payouts.
constexpr const char* RunRegisterSql = R"SQL(
ALTER TABLE RunChecks ADD COLUMN PayeeKey TEXT;
ALTER TABLE RunChecks ADD COLUMN PrintedCheckID INTEGER;
)SQL";

[[noreturn]] void throwJournalError(const std::filesystem::path& file, const std::string& reason) {
    throw AppError(err::DatabaseFailure, "The posting journal " + file.string() + " cannot be used: " + reason);
}

// Makes the file with its schema when it is new (or empty), and brings a version 1 journal up to
// the current version; a newer schema is refused when the file is attached.
void makeJournal(const std::filesystem::path& file) {
    try {
        SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.setBusyTimeout(5000);
        db.exec("BEGIN IMMEDIATE");
        const int version = db.execAndGet("PRAGMA user_version").getInt();
        if (version == 0) db.exec(SchemaSql);
        if (version < 2) db.exec(PaymentRunsSql);
        if (version < 3) db.exec(ReturnsSql);
        if (version < 4) {
            db.exec(RunRegisterSql);
            db.exec("PRAGMA user_version = " + std::to_string(PostingJournal::SchemaVersion));
        }
        db.exec("COMMIT");
    } catch (const SQLite::Exception& e) {
        throwJournalError(file, e.what());
    }
}

// What a journal file holds, as far as it can be read.
struct Contents {
    enum class State {
        Missing,     // no file
        Empty,       // a file of no bytes
        NoPostings,  // a journal (or a database without its schema) without postings or payment runs
        Holds,       // postings or payment runs
        Unreadable,  // no database, or one that cannot be read (`reason` says why)
        NotJudged,   // held by another program's write, or of a newer schema: attaching it says
                     // what is wrong
    };
    State state = State::Missing;
    std::int64_t count = 0;  // postings and payment runs, when it holds some
    std::string latest;      // when the latest of them was posted or sent
    std::string reason;
};

// The contents of the journal file `file`, the program folder's own (`live`) or a copy. A journal that holds only
// payment runs holds their held checks: it is not empty.
Contents contentsOf(const std::filesystem::path& file, bool live) {
    using State = Contents::State;
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return Contents{State::Missing, 0, {}, {}};
    if (std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) == 0)
        return Contents{State::Empty, 0, {}, {}};
    try {
        // The live journal is opened for writing, as using it does: a run stopped in the middle of a
        // transaction left a rollback journal that is played back first (a read-only connection
        // could not, and would call the file unreadable).
        SQLite::Database db(file.string(),
                            (live ? SQLite::OPEN_READWRITE : SQLite::OPEN_READONLY) | SQLITE_OPEN_NOFOLLOW);
        db.setBusyTimeout(5000);
        const int version = db.execAndGet("PRAGMA user_version").getInt();
        if (version == 0) return Contents{State::NoPostings, 0, {}, {}};
        if (version > PostingJournal::SchemaVersion) return Contents{State::NotJudged, 0, {}, {}};
        SQLite::Statement held(db, version >= 2
                                       ? "SELECT (SELECT count(*) FROM Batches) + (SELECT count(*) FROM PaymentRuns), "
                                         "max(coalesce((SELECT max(PostedAt) FROM Batches), ''), "
                                         "coalesce((SELECT max(SentAt) FROM PaymentRuns), ''))"
                                       : "SELECT count(*), (SELECT max(PostedAt) FROM Batches) FROM Batches");
        held.executeStep();
        const std::int64_t count = held.getColumn(0).getInt64();
        if (count == 0) return Contents{State::NoPostings, 0, {}, {}};
        return Contents{State::Holds, count, held.getColumn(1).getString(), {}};
    } catch (const SQLite::Exception& e) {
        const int code = e.getErrorCode() & 0xff;
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED) return Contents{State::NotJudged, 0, {}, {}};
        return Contents{State::Unreadable, 0, {}, e.what()};
    }
}

std::string countText(std::int64_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The Orvanta deposits (and returned payments' entries) in the register that postings of this
// program wrote: how many, and the date of the latest written.
std::pair<std::int64_t, std::string> ledgerDeposits(Globals& g) {
    try {
        ResultSet rows = g.database().query(
            "SELECT count(*) AS Deposits, (SELECT CkDate FROM CheckDepPrinted WHERE CkType = 'D' AND CkRemark IN (?, "
            "?) "
            "ORDER BY CkID DESC LIMIT 1) AS Latest FROM CheckDepPrinted WHERE CkType = 'D' AND CkRemark IN (?, ?)",
            {std::string(DepositEntryRemark), std::string(ReturnEntryRemark), std::string(DepositEntryRemark),
             std::string(ReturnEntryRemark)});
        if (rows.next()) return {rows.integer("Deposits").value_or(0), rows.text("Latest")};
    } catch (const std::exception&) {
        // A host database without the register holds no deposits of ours.
    }
    return {0, ""};
}

bool isAttached(SQLite::Database& db) {
    SQLite::Statement attached(db, "SELECT 1 FROM pragma_database_list WHERE name = ?");
    attached.bind(1, PostingJournal::Schema);
    return attached.executeStep();
}

}  // namespace

bool PostingJournal::exists(const Globals& g) {
    std::error_code ec;
    return std::filesystem::is_regular_file(g.ProgramFolder / FileName, ec);
}

std::optional<std::string> PostingJournal::lost(Globals& g) {
    using State = Contents::State;
    const std::filesystem::path file = g.ProgramFolder / FileName;
    refuseLink(file);
    refuseLink(std::filesystem::path(file.string() + "-journal"));
    const Contents journal = contentsOf(file, true);
    if (journal.state == State::Holds || journal.state == State::NotJudged) return std::nullopt;
    std::string text = "The posting journal " + file.string() + " cannot be used: ";
    switch (journal.state) {
    case State::Missing: text += "it is missing"; break;
    case State::Empty: text += "it is empty (0 bytes)"; break;
    case State::NoPostings: text += "it holds no postings"; break;
    default: text += "it cannot be read (" + journal.reason + ")"; break;
    }
    // The newest copy that can be read tells what the journal held; one that holds nothing is a
    // journal started anew on purpose (or before anything was posted).
    const std::vector<std::filesystem::path> copies = backupsOf(g.ProgramFolder, FileName);
    for (auto copy = copies.rbegin(); copy != copies.rend(); ++copy) {
        const Contents held = contentsOf(*copy, false);
        if (held.state == State::Unreadable || held.state == State::NotJudged) continue;
        if (held.state != State::Holds && journal.state != State::Unreadable) return std::nullopt;
        if (held.state != State::Holds) break;
        const std::string name = std::string(ArchiveFolderName) + "/" + copy->filename().string();
        const std::string latest = journalTimeText(held.latest);
        return text + ", while the archive folder holds a copy of it with " +
               countText(held.count, "posting or payment run", "postings and payment runs") + ", the latest of " +
               (held.count == 1 ? "it" : "them") + " on " + latest + " (" + name +
               ", the newest copy). It was not started anew: the postings on record would be lost, and payments "
               "already posted could be posted again. Please copy " +
               name + " to " + FileName +
               " in the program folder to restore it. That copy lacks whatever was posted or paid after " + latest +
               ": look for it in the Hestora ledgers before posting a payment file of those days again.";
    }
    const auto [deposits, latestDeposit] = ledgerDeposits(g);
    if (deposits == 0 && journal.state != State::Unreadable) return std::nullopt;
    if (deposits > 0)
        text += ", and the archive folder holds no copy of it, while the Hestora ledgers hold " +
                countText(deposits, "Orvanta deposit", "Orvanta deposits") + " that postings of this program wrote" +
                (latestDeposit.empty() ? "" : ", the latest dated " + latestDeposit);
    return text + ". It was not started anew: payments already posted could be posted again. Please restore " +
           FileName + " to the program folder from a backup of the folder.";
}

void PostingJournal::startAnew(Globals& g) {
    SQLite::Database& db = g.database().connection();
    if (isAttached(db)) return;
    const std::filesystem::path file = g.ProgramFolder / FileName;
    refuseLink(file);
    refuseLink(std::filesystem::path(file.string() + "-journal"));
    // A file that cannot be read is kept in the archive folder, with its rollback journal.
    if (contentsOf(file, true).state == Contents::State::Unreadable) {
        const std::filesystem::path aside = datedArchivePath(g.ProgramFolder, UnreadableFileName);
        std::error_code ec;
        std::filesystem::rename(file, aside, ec);
        if (ec) throw pathFileAccessError(file, ec.message());
        const std::filesystem::path rollback(file.string() + "-journal");
        if (std::filesystem::exists(std::filesystem::symlink_status(rollback, ec)))
            std::filesystem::rename(rollback, std::filesystem::path(aside.string() + "-journal"), ec);
    }
    attach(g);
    // Its copy in the archive folder is now the newest: the journal holds nothing on purpose.
    backUpAttached(g.database(), g.ProgramFolder, Schema);
}

PostingJournal PostingJournal::open(Globals& g) {
    HostDatabase& host = g.database();
    if (isAttached(host.connection())) return PostingJournal(host);
    // The journal, and the rollback journal the database engine keeps beside it, are never opened
    // through a link (lost() refuses one).
    if (const std::optional<std::string> why = lost(g))
        throw AppError(err::DatabaseFailure, *why + " " + StartAnewText);
    attach(g);
    return PostingJournal(host);
}

void PostingJournal::attach(Globals& g) {
    HostDatabase& host = g.database();
    SQLite::Database& db = host.connection();
    const std::filesystem::path file = g.ProgramFolder / FileName;
    makeJournal(file);
    try {
        SQLite::Statement attach(db, std::string("ATTACH DATABASE ? AS ") + Schema);
        attach.bind(1, file.string());
        attach.exec();
    } catch (const SQLite::Exception& e) {
        throwJournalError(file, e.what());
    }
    try {
        const int version = db.execAndGet(std::string("PRAGMA ") + Schema + ".user_version").getInt();
        if (version != SchemaVersion)
            throwJournalError(file, "its schema is version " + std::to_string(version) + ", this program knows " +
                                        std::to_string(SchemaVersion) + ".");
        // A rollback journal, whatever the file was set to: a write-ahead log would break the
        // atomic commit of the posting and its journal rows.
        db.exec(std::string("PRAGMA ") + Schema + ".journal_mode = DELETE");
        // A posting of tens of thousands of payments writes tens of megabytes of journal rows in
        // one transaction, and an undo reads back every row it wrote in the host file: room to
        // hold the pages of both until the commit, instead of spilling them to the file on the
        // way or reading them again.
        db.exec(std::string("PRAGMA ") + Schema + ".cache_size = -65536");
        db.exec("PRAGMA main.cache_size = -65536");
    } catch (const SQLite::Exception& e) {
        db.exec(std::string("DETACH DATABASE ") + Schema);
        throwJournalError(file, e.what());
    } catch (const AppError&) {
        db.exec(std::string("DETACH DATABASE ") + Schema);
        throw;
    }
}

}  // namespace tp
