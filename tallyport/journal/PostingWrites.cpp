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

constexpr const char* WriteColumns =
    "Step, Record, Kind, TableName, RowID, RowValues, KeyField, KeyValue, BalanceField, AmountAdded";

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
    ResultSet rows = journal.database().query("SELECT DISTINCT " + columns +
                                                  " FROM journal.Writes WHERE BatchID = ? AND RowValues IS " +
                                                  (addedRows ? "NOT NULL" : "NULL"),
                                              {batchID});
    std::vector<std::vector<std::string>> found;
    while (rows.next()) {
        std::vector<std::string>& values = found.emplace_back();
        for (int i = 0; i < count; ++i) values.push_back(rows.optionalText(i).value_or(""));
    }
    return found;
}

// The first step of `query` (its step first, bound to the batch and `params`), if any.
std::optional<std::int64_t> firstStep(const PostingJournal& journal, const std::string& query,
                                      const std::vector<FieldValue>& params) {
    ResultSet rows = journal.database().query(query, params);
    if (!rows.next()) return std::nullopt;
    return rows.integer(0);
}

std::string keyText(const std::string& table, const std::string& keyField, const FieldValue& key) {
    return table + " " + keyField + "=" + describeValue(key);
}

}  // namespace

std::string PostingWrite::description() const {
    const std::string payment = "payment " + std::to_string(record.value_or(0));
    std::string what;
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
    auto consider = [&](const std::optional<std::int64_t>& step) {
        if (step && (!first || *step < *first)) first = step;
    };
    // Added rows: the text of the row now must be the text written (no row gives no text).
    for (const auto& found : distinctOf(journal, batchID, "TableName", 1, true)) {
        const std::string& table = found[0];
        consider(firstStep(journal,
                           "SELECT w.Step FROM journal.Writes AS w LEFT JOIN main." + quoteIdentifier(table) +
                               " AS t ON t.rowid = w.RowID WHERE w.BatchID = ? AND w.TableName = ? AND w.RowValues "
                               "IS NOT NULL AND w.RowValues IS NOT (CASE WHEN t.rowid IS NULL THEN NULL ELSE " +
                               stored.rowText(table, "t") + " END) ORDER BY w.Step LIMIT 1",
                           {batchID, table}));
    }
    // Balance rows: still there, with the same key (compared in the form the journal tells it).
    for (const auto& found : distinctOf(journal, batchID, "TableName, KeyField", 2, false)) {
        const std::string& table = found[0];
        const std::string key = quoteIdentifier(found[1]);
        consider(firstStep(journal,
                           "SELECT w.Step FROM journal.Writes AS w LEFT JOIN main." + quoteIdentifier(table) +
                               " AS t ON t.rowid = w.RowID WHERE w.BatchID = ? AND w.TableName = ? AND w.KeyField = "
                               "? AND w.RowValues IS NULL AND (t.rowid IS NULL OR tp_stored_row('', '', t." +
                               key + ") IS NOT tp_stored_row('', '', w.KeyValue)) ORDER BY w.Step LIMIT 1",
                           {batchID, table, found[1]}));
    }
    if (!first) return std::nullopt;

    const PostingWrite write = readPostingWrite(journal, batchID, *first);
    if (write.rowValues)
        return ChangedRow{write, *write.rowValues, stored.read(write.table, write.rowid).value_or("(no such row)")};
    ResultSet now = db.query("SELECT " + quoteIdentifier(write.keyField) + " AS Key FROM main." +
                                 quoteIdentifier(write.table) + " WHERE rowid = ?",
                             {write.rowid});
    return ChangedRow{write, keyText(write.table, write.keyField, write.keyValue),
                      now.next() ? keyText(write.table, write.keyField, now.value("Key")) : "(no such row)"};
}

void takeBackWrites(const PostingJournal& journal, std::int64_t batchID) {
    HostDatabase& db = journal.database();
    // What the batch added to each balance, summed exactly; with a write that names it.
    std::map<std::tuple<std::string, std::string, std::int64_t>, std::pair<Money, PostingWrite>> added;
    {
        ResultSet rows = db.query(std::string("SELECT ") + WriteColumns +
                                      " FROM journal.Writes WHERE BatchID = ? AND RowValues IS NULL ORDER BY Step",
                                  {batchID});
        while (rows.next()) {
            PostingWrite write = writeOf(rows);
            auto [entry, isNew] = added.try_emplace({write.table, write.balanceField, write.rowid}, Money(), write);
            entry->second.first += write.amountAdded;
        }
    }
    try {
        std::map<std::pair<std::string, std::string>, std::pair<SQLite::Statement, SQLite::Statement>> statements;
        for (const auto& [where, change] : added) {
            const auto& [table, field, rowid] = where;
            auto found = statements.find({table, field});
            if (found == statements.end()) {
                const std::string from = " main." + quoteIdentifier(table);
                found = statements
                            .try_emplace({table, field},
                                         std::piecewise_construct,
                                         std::forward_as_tuple(db.connection(), "SELECT " + quoteIdentifier(field) +
                                                                                    " FROM" + from + " WHERE rowid = ?"),
                                         std::forward_as_tuple(db.connection(), "UPDATE" + from + " SET " +
                                                                                    quoteIdentifier(field) +
                                                                                    " = ? WHERE rowid = ?"))
                            .first;
            }
            auto& [read, update] = found->second;
            read.reset();
            read.bind(1, rowid);
            if (!read.executeStep())
                throw AppError(err::NoCurrentRecord, "No current record: " + change.second.description() + ".");
            const PostingWrite& write = change.second;
            const std::string name = "the balance " + write.balanceField + " of " + write.table + " " +
                                     write.keyField + "=" + describeValue(write.keyValue);
            const Money balance = storedBalance(read.getColumn(0), name);
            read.reset();
            update.reset();
            bindValue(update, 1, (balance - change.first).toExactReal("the new " + name.substr(4)));
            update.bind(2, rowid);
            update.exec();
        }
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
