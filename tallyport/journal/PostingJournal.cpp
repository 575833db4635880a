#include "PostingJournal.h"

#include "AppError.h"
#include "Archive.h"
#include "DatabaseError.h"
#include "ExchangeFiles.h"
#include "Globals.h"
#include "HostDatabase.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <optional>
#include <utility>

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

// How many postings and payment runs the journal file `file` holds: 0 when it is missing, empty or
// without its schema; nothing when it cannot be read (opening it says why). A journal that holds
// only payment runs holds their held checks: it is not empty.
std::optional<std::int64_t> postingsIn(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec) || std::filesystem::file_size(file, ec) == 0) return 0;
    try {
        SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
        db.setBusyTimeout(5000);
        const int version = db.execAndGet("PRAGMA user_version").getInt();
        if (version == 0) return 0;
        return db.execAndGet(version >= 2 ? "SELECT (SELECT count(*) FROM Batches) + (SELECT count(*) FROM PaymentRuns)"
                                          : "SELECT count(*) FROM Batches")
            .getInt64();
    } catch (const SQLite::Exception&) {
        return std::nullopt;
    }
}

// A journal that holds no postings while the archive folder holds a copy of it that does was lost
// or cut short: it is reported, never started anew (its postings would be forgotten, and payments
// already posted could be posted again).
void refuseToStartAnew(const std::filesystem::path& programFolder, const std::filesystem::path& file) {
    if (postingsIn(file) != std::optional<std::int64_t>(0)) return;
    std::optional<std::pair<DatedName, std::filesystem::path>> latest;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(programFolder / ArchiveFolderName, ec))
        if (auto dated = datedNameOf(entry.path().filename().string(), PostingJournal::FileName))
            if (!latest || latest->first < *dated) latest.emplace(std::move(*dated), entry.path());
    if (!latest) return;
    const std::optional<std::int64_t> postings = postingsIn(latest->second);
    if (!postings || *postings == 0) return;
    const std::string copy = std::string(ArchiveFolderName) + "/" + latest->second.filename().string();
    throwJournalError(file, std::string(std::filesystem::exists(file, ec) ? "it holds no postings" : "it is missing") +
                                ", while the archive folder holds an earlier copy of it with " +
                                std::to_string(*postings) +
                                (*postings == 1 ? " posting or payment run" : " postings and payment runs") + " (" +
                                copy + "). It was not started anew: the postings on record would be lost, and "
                                "payments already posted could be posted again. Please copy " + copy + " to " +
                                PostingJournal::FileName + " in the program folder to restore it (or move the "
                                "copies out of the archive folder to start a new journal on purpose).");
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

PostingJournal PostingJournal::open(Globals& g) {
    HostDatabase& host = g.database();
    SQLite::Database& db = host.connection();
    if (isAttached(db)) return PostingJournal(host);
    const std::filesystem::path file = g.ProgramFolder / FileName;
    // The journal, and the rollback journal the database engine keeps beside it, are never opened
    // through a link.
    refuseLink(file);
    refuseLink(std::filesystem::path(file.string() + "-journal"));
    refuseToStartAnew(g.ProgramFolder, file);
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
    return PostingJournal(host);
}

}  // namespace tp
