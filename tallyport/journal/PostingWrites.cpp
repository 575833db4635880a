#include "PostingWrites.h"

#include "AppError.h"
#include "DatabaseError.h"
#include "HostDatabase.h"
#include "PostingJournal.h"
#include "PostingPlan.h"
#include "PreparedStatements.h"
#include "StoredBalance.h"
#include "StoredRows.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>

namespace tp {
namespace {

std::string keyQuery(const PostingWrite& write) {
    return "SELECT " + quoteIdentifier(write.keyField) + ", " + quoteIdentifier(write.balanceField) + " FROM main." +
           quoteIdentifier(write.table) + " WHERE rowid = ?";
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

std::vector<PostingWrite> readPostingWrites(const PostingJournal& journal, std::int64_t batchID) {
    ResultSet rows = journal.database().query(
        "SELECT Step, Record, Kind, TableName, RowID, RowValues, KeyField, "
        "KeyValue, BalanceField, AmountAdded FROM journal.Writes "
        "WHERE BatchID = ? ORDER BY Step",
        {batchID});
    std::vector<PostingWrite> writes;
    while (rows.next()) {
        PostingWrite write;
        write.step = rows.integer("Step").value_or(0);
        write.record = rows.integer("Record");
        write.kind = rows.text("Kind");
        write.table = rows.text("TableName");
        write.rowid = rows.integer("RowID").value_or(0);
        write.rowValues = rows.optionalText("RowValues");
        write.keyField = rows.text("KeyField");
        write.keyValue = rows.value("KeyValue");
        write.balanceField = rows.text("BalanceField");
        if (!write.rowValues) {
            const std::string amount = rows.text("AmountAdded");
            const std::optional<Money> added = Money::parse(amount);
            if (!added)
                throw AppError(err::DatabaseFailure, "The posting journal holds a balance change that is not an amount: " + amount);
            write.amountAdded = *added;
        }
        writes.push_back(std::move(write));
    }
    return writes;
}

std::optional<ChangedRow> findChangedRow(const PostingJournal& journal, const std::vector<PostingWrite>& writes) {
    try {
        StoredRows stored(journal.database());
        PreparedStatements statements(journal.database());
        for (const PostingWrite& write : writes) {
            if (write.rowValues) {
                const std::optional<std::string> now = stored.read(write.table, write.rowid);
                if (now != write.rowValues) return ChangedRow{write, *write.rowValues, now.value_or("(no such row)")};
                continue;
            }
            SQLite::Statement& row = statements(keyQuery(write));
            row.bind(1, write.rowid);
            const std::string key = write.table + " " + write.keyField + "=" + describeValue(write.keyValue);
            if (!row.executeStep()) return ChangedRow{write, key, "(no such row)"};
            const std::string now =
                write.table + " " + write.keyField + "=" + describeValue(columnValue(row.getColumn(0)));
            if (now != key) return ChangedRow{write, key, now};
        }
        return std::nullopt;
    } catch (const SQLite::Exception& e) {
        throwDatabaseError(e);
    }
}

void takeBackWrites(const PostingJournal& journal, const std::vector<PostingWrite>& writes) {
    try {
        PreparedStatements statements(journal.database());
        for (auto write = writes.rbegin(); write != writes.rend(); ++write) {
            if (write->rowValues) {
                SQLite::Statement& remove =
                    statements("DELETE FROM main." + quoteIdentifier(write->table) + " WHERE rowid = ?");
                remove.bind(1, write->rowid);
                remove.exec();
                continue;
            }
            SQLite::Statement& read = statements(keyQuery(*write));
            read.bind(1, write->rowid);
            if (!read.executeStep())
                throw AppError(err::NoCurrentRecord, "No current record: " + write->description() + ".");
            const std::string name = "the balance " + write->balanceField + " of " + write->table + " " +
                                     write->keyField + "=" + describeValue(write->keyValue);
            const Money balance = storedBalance(read.getColumn(1), name);
            read.reset();
            SQLite::Statement& update = statements("UPDATE main." + quoteIdentifier(write->table) + " SET " +
                                                   quoteIdentifier(write->balanceField) + " = ? WHERE rowid = ?");
            bindValue(update, 1, (balance - write->amountAdded).toExactReal("the new " + name.substr(4)));
            update.bind(2, write->rowid);
            update.exec();
        }
    } catch (const SQLite::Exception& e) {
        throwDatabaseError(e);
    }
}

}  // namespace tp
