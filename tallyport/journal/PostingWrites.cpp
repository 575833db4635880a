/*
 * Reads one posting batch's rows in journal.Writes and uses them to check, and then take back,
 * what the batch wrote to the host database. writeOf turns one journal row into a PostingWrite.
 * distinctOf and firstStep feed findChangedRow, which runs one comparison query per table, keeps
 * the lowest step that fails, and reads that step back to describe the row then and now.
 * takeBackWrites works in two phases: it first sums the amounts added to each balance from the
 * journal, then rewrites each balance less its sum and deletes the added rows table by table.
 * Every query assumes the journal is attached as "journal" on the same connection as "main".
 */
#include "PostingWrites.h"

#include "AppError.h"
#include "DatabaseError.h"
#include "HostDatabase.h"
#include "PostingJournal.h"
#include "PostingPlan.h"
#include "StoredBalance.h"
#include "StoredRows.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>

#include <map>
#include <tuple>
#include <vector>

namespace tp {
namespace {

// The order is fixed: writeOf reads these columns by position 0 to 9. The one exception is
// KeyValue (position 7), which it reads by name so that it keeps its stored type as a FieldValue.
constexpr const char* WriteColumns =
    "Step, Record, Kind, TableName, RowID, RowValues, KeyField, KeyValue, BalanceField, AmountAdded";

// A missing step or rowid becomes 0, and missing text becomes empty. A balance change, which has
// no RowValues, must hold an AmountAdded that parses as Money or a DatabaseFailure is thrown. An
// added row keeps the default amountAdded.
PostingWrite writeOf(const ResultSet& row) {
    PostingWrite write;
    write.step = row.integer(0).value_or(0);
    write.record = row.integer(1);
    write.kind = row.optionalText(2).value_or("");
    write.table = row.optionalText(3).value_or("");
    write.rowid = row.integer(4).value_or(0);
    write.rowValues = row.optionalText(5);
    write.keyField = row.optionalText(6).value_or("");
    write.keyValue = row.value("KeyValue");
    write.balanceField = row.optionalText(8).value_or("");
    if (!write.rowValues) {
        const std::string amount = row.optionalText(9).value_or("");
        const std::optional<Money> added = Money::parse(amount);
        if (!added)
            throw AppError(err::DatabaseFailure,
                           "The posting journal holds a balance change that is not an amount: " + amount);
        write.amountAdded = *added;
    }
    return write;
}

// The distinct values of `columns` (`count` of them) among the batch's writes of added rows or of
// balances.
std::vector<std::vector<std::string>> distinctOf(const PostingJournal& journal, std::int64_t batchID,
                                                 const std::string& columns, int count, bool addedRows) {
    // The column list is spliced into the SQL text, so it must only ever be Writes column names
    // given by this file. addedRows picks rows with RowValues; otherwise it picks balance changes.
    ResultSet rows = journal.database().query("SELECT DISTINCT " + columns +
                                                  " FROM journal.Writes WHERE BatchID = ? AND RowValues IS " +
                                                  (addedRows ? "NOT NULL" : "NULL"),
                                              {batchID});
    std::vector<std::vector<std::string>> found;
    while (rows.next()) {
        std::vector<std::string>& values = found.emplace_back();
        // NULL columns become empty text, so each entry always has exactly `count` values.
        for (int i = 0; i < count; ++i) values.push_back(rows.optionalText(i).value_or(""));
    }
    return found;
}

// The first step of `query` (its step first, bound to the batch and `params`), if any.
std::optional<std::int64_t> firstStep(const PostingJournal& journal, const std::string& query,
                                      const std::vector<FieldValue>& params) {
    // The batch ID must come first in `params`, because each query here places the batch
    // placeholder before the others.
    ResultSet rows = journal.database().query(query, params);
    // No row means nothing in that query failed the check; `consider` ignores the nullopt.
    if (!rows.next()) return std::nullopt;
    return rows.integer(0);
}

// For example, keyText("Units", "UTenantID", 101) gives "Units UTenantID=" followed by
// describeValue's text for 101.
std::string keyText(const std::string& table, const std::string& keyField, const FieldValue& key) {
    return table + " " + keyField + "=" + describeValue(key);
}

}  // namespace

std::string PostingWrite::description() const {
    // A write with no record reads as "payment 0".
    const std::string payment = "payment " + std::to_string(record.value_or(0));
    std::string what;
    // Any kind other than the five named here falls through to the deposit split text.
    if (kind == "Payment") what = "the ledger transaction of " + payment;
    else if (kind == "PaymentBalance") what = "the balance " + payment + " raised";
    else if (kind == "Fee") what = "the management fee of " + payment;
    else if (kind == "FeeBalance") what = "the balance the management fee of " + payment + " lowered";
    else if (kind == "Deposit") what = "the deposit";
    else what = "the deposit split of " + payment;
    return what + " (" + table + " row " + std::to_string(rowid) + ")";
}

PostingWrite readPostingWrite(const PostingJournal& journal, std::int64_t batchID, std::int64_t step) {
    ResultSet row = journal.database().query(
        std::string("SELECT ") + WriteColumns + " FROM journal.Writes WHERE BatchID = ? AND Step = ?", {batchID, step});
    if (!row.next()) throw AppError(err::NoCurrentRecord, "No current record: step " + std::to_string(step) + ".");
    return writeOf(row);
}

std::optional<ChangedRow> findChangedRow(const PostingJournal& journal, std::int64_t batchID) {
    HostDatabase& db = journal.database();
    StoredRows stored(db);
    std::optional<std::int64_t> first;
    // Keeps the smallest failing step across all tables, so the report names the earliest write,
    // not the first table checked. For example, step 7 from one table and step 3 from another
    // leave first = 3.
    auto consider = [&](const std::optional<std::int64_t>& step) {
        if (step && (!first || *step < *first)) first = step;
    };
    // Added rows: the text of the row now must be the text written (no row gives no text).
    for (const auto& found : distinctOf(journal, batchID, "TableName", 1, true)) {
        const std::string& table = found[0];
        // The LEFT JOIN keeps journal rows whose target row is gone. The CASE then gives NULL, and
        // the null-safe IS NOT counts NULL against the written text as a difference, so a deleted
        // row is caught.
        consider(firstStep(journal,
                           "SELECT w.Step FROM journal.Writes AS w LEFT JOIN main." + quoteIdentifier(table) +
                               " AS t ON t.rowid = w.RowID WHERE w.BatchID = ? AND w.TableName = ? AND w.RowValues "
                               "IS NOT NULL AND w.RowValues IS NOT (CASE WHEN t.rowid IS NULL THEN NULL ELSE " +
                               stored.rowText(table, "t") + " END) ORDER BY w.Step LIMIT 1",
                           {batchID, table}));
    }
    // Balance rows: still there, with the same key (compared in the form the journal tells it; a key
    // of the same type and the same bytes has that form without making it).
    for (const auto& found : distinctOf(journal, batchID, "TableName, KeyField", 2, false)) {
        const std::string& table = found[0];
        const std::string key = "t." + quoteIdentifier(found[1]);
        // The type-and-bytes test runs first, and only when it fails are the two keys compared
        // through tp_stored_row. A missing row (t.rowid IS NULL) always counts as changed.
        consider(firstStep(journal,
                           "SELECT w.Step FROM journal.Writes AS w LEFT JOIN main." + quoteIdentifier(table) +
                               " AS t ON t.rowid = w.RowID WHERE w.BatchID = ? AND w.TableName = ? AND w.KeyField = "
                               "? AND w.RowValues IS NULL AND (t.rowid IS NULL OR (NOT (typeof(" + key +
                               ") = typeof(w.KeyValue) AND " + key + " IS w.KeyValue COLLATE BINARY) AND "
                               "tp_stored_row('', '', " + key + ") IS NOT tp_stored_row('', '', w.KeyValue))) "
                               "ORDER BY w.Step LIMIT 1",
                           {batchID, table, found[1]}));
    }
    if (!first) return std::nullopt;

    // Only the earliest failing step is read back in full, to build the message.
    const PostingWrite write = readPostingWrite(journal, batchID, *first);
    // For an added row, both sides are the stored row text; "(no such row)" stands in when the
    // rowid now holds nothing.
    if (write.rowValues)
        return ChangedRow{write, *write.rowValues, stored.read(write.table, write.rowid).value_or("(no such row)")};
    // For a balance row, the key column is read again by rowid to show its current value.
    ResultSet now = db.query("SELECT " + quoteIdentifier(write.keyField) + " AS Key FROM main." +
                                 quoteIdentifier(write.table) + " WHERE rowid = ?",
                             {write.rowid});
    return ChangedRow{write, keyText(write.table, write.keyField, write.keyValue),
                      now.next() ? keyText(write.table, write.keyField, now.value("Key")) : "(no such row)"};
}

// Runs inside the caller's transaction and does no rollback itself: any throw leaves the partial
// updates for the caller to roll back.
void takeBackWrites(const PostingJournal& journal, std::int64_t batchID) {
    HostDatabase& db = journal.database();
    // Balance by balance, in the order the posting first changed them: the amounts the batch added
    // to it, summed exactly, and the first step that changed it (which names it in a message).
    struct Balance {
        std::size_t column;  // in `columns`: its table and balance field
        std::int64_t rowid;
        std::int64_t firstStep;
        Money added;
    };
    std::vector<std::pair<std::string, std::string>> columns;
    std::vector<Balance> balances;
    try {
        // Repeated changes to the same balance collapse into one entry. For example, step 4 adding
        // 100.00 and step 9 adding -5.00 to Units row 12 give one Balance with added 95.00 and
        // firstStep 4.
        std::map<std::pair<std::size_t, std::int64_t>, std::size_t> seen;  // to its index in `balances`
        SQLite::Statement rows(db.connection(),
                               "SELECT Step, TableName, BalanceField, RowID, AmountAdded FROM journal.Writes "
                               "WHERE BatchID = ? AND RowValues IS NULL ORDER BY Step");
        rows.bind(1, batchID);
        while (rows.executeStep()) {
            const std::string table = rows.getColumn(1).getString(), field = rows.getColumn(2).getString();
            std::size_t column = 0;
            while (column < columns.size() && columns[column] != std::pair(table, field)) ++column;
            if (column == columns.size()) columns.emplace_back(table, field);
            const std::string amount = rows.getColumn(4).getString();
            const std::optional<Money> added = Money::parse(amount);
            if (!added)
                throw AppError(err::DatabaseFailure,
                               "The posting journal holds a balance change that is not an amount: " + amount);
            const std::int64_t rowid = rows.getColumn(3).getInt64();
            // Because rows come ORDER BY Step, the first insertion records the lowest step that
            // touched this balance.
            const auto [at, isNew] = seen.try_emplace({column, rowid}, balances.size());
            if (isNew) balances.push_back({column, rowid, rows.getColumn(0).getInt64(), Money()});
            balances[at->second].added += *added;
        }
    } catch (const SQLite::Exception& e) {
        // Converts SQLite failures from the gathering phase into the program's database error;
        // AppErrors pass through unchanged.
        throwDatabaseError(e);
    }
    // "balance UCurrBal of Units UTenantID=101", looked up in the journal only for a message.
    auto nameOf = [&](const Balance& balance) {
        const PostingWrite write = readPostingWrite(journal, batchID, balance.firstStep);
        return balanceName(write.table, write.balanceField, write.keyField, describeValue(write.keyValue));
    };
    // The balance as the REAL the ledger keeps; one beyond it is error 6 naming the balance, whose
    // name is looked up only then.
    auto exactReal = [&](const Money& amount, const Balance& balance) {
        if (amount.fitsReal()) return amount.toReal();
        return amount.toExactReal("the new " + nameOf(balance));
    };
    try {
        // One read and one update statement per (table, field) pair, reused across balances
        // through reset().
        std::vector<std::pair<SQLite::Statement, SQLite::Statement>> statements;  // by column: read, update
        for (const auto& [table, field] : columns) {
            const std::string from = " main." + quoteIdentifier(table);
            statements.emplace_back(
                std::piecewise_construct,
                std::forward_as_tuple(db.connection(),
                                      "SELECT " + quoteIdentifier(field) + " FROM" + from + " WHERE rowid = ?"),
                std::forward_as_tuple(db.connection(),
                                      "UPDATE" + from + " SET " + quoteIdentifier(field) + " = ? WHERE rowid = ?"));
        }
        for (const Balance& balance : balances) {
            auto& [read, update] = statements[balance.column];
            read.reset();
            read.bind(1, balance.rowid);
            // The row vanished after the check, so the error names the write that first changed
            // it.
            if (!read.executeStep())
                throw AppError(err::NoCurrentRecord,
                               "No current record: " +
                                   readPostingWrite(journal, batchID, balance.firstStep).description() + ".");
            // Read without its name first; a balance that cannot be read is read again to say which.
            Money now;
            try {
                // Naming a balance costs a journal query, so the name is built only when reading
                // fails.
                now = storedBalance(read.getColumn(0), {});
            } catch (const AppError&) {
                now = storedBalance(read.getColumn(0), "the " + nameOf(balance));
            }
            // Resets the read before the update writes to the row it just stepped onto.
            read.reset();
            // Only the batch's own sum is subtracted. For example, a balance now at 500.00 that
            // the batch raised by 95.00 becomes 405.00, which keeps any activity since.
            const Money after = now - balance.added;
            update.reset();
            update.bind(1, exactReal(after, balance));
            update.bind(2, balance.rowid);
            update.exec();
        }
        // Added rows are deleted after all balances are done, one DELETE per table, selecting
        // rowids through the journal.
        for (const auto& found : distinctOf(journal, batchID, "TableName", 1, true))
            db.execute("DELETE FROM main." + quoteIdentifier(found[0]) +
                           " WHERE rowid IN (SELECT RowID FROM journal.Writes WHERE BatchID = ? AND TableName = ? AND "
                           "RowValues IS NOT NULL)",
                       {batchID, found[0]});
    } catch (const SQLite::Exception& e) {
        throwDatabaseError(e);
    }
}

}  // namespace tp
