#include "PostingWrites.h"

#include "AppError.h"
#include "DatabaseError.h"
#include "HostDatabase.h"
#include "PostingJournal.h"
#include "PostingPlan.h"
#include "StoredRows.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <map>
#include <memory>

namespace tp {
namespace {

// One prepared statement per SQL text, made the first time it is needed.
class Statements {
public:
    explicit Statements(SQLite::Database& db) : db_(db) {}
    SQLite::Statement& operator()(const std::string& sql) {
        std::unique_ptr<SQLite::Statement>& statement = prepared_[sql];
        if (!statement) statement = std::make_unique<SQLite::Statement>(db_, sql);
        statement->reset();
        statement->clearBindings();
        return *statement;
    }

private:
    SQLite::Database& db_;
    std::map<std::string, std::unique_ptr<SQLite::Statement>> prepared_;
};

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
    try {
        SQLite::Statement query(journal.database().connection(),
                                "SELECT Step, Record, Kind, TableName, RowID, RowValues, KeyField, KeyValue, "
                                "BalanceField, AmountAdded FROM journal.Writes WHERE BatchID = ? ORDER BY Step");
        query.bind(1, batchID);
        std::vector<PostingWrite> writes;
        while (query.executeStep()) {
            PostingWrite write;
            write.step = query.getColumn(0).getInt64();
            if (!query.getColumn(1).isNull()) write.record = query.getColumn(1).getInt64();
            write.kind = query.getColumn(2).getString();
            write.table = query.getColumn(3).getString();
            write.rowid = query.getColumn(4).getInt64();
            if (!query.getColumn(5).isNull()) write.rowValues = query.getColumn(5).getString();
            write.keyField = query.getColumn(6).getString();
            write.keyValue = columnValue(query.getColumn(7));
            write.balanceField = query.getColumn(8).getString();
            if (!write.rowValues) {
                const std::optional<Money> amount = Money::parse(query.getColumn(9).getString());
                if (!amount)
                    throw AppError(3000, "The posting journal holds a balance change that is not an amount: " +
                                             query.getColumn(9).getString());
                write.amountAdded = *amount;
            }
            writes.push_back(std::move(write));
        }
        return writes;
    } catch (const SQLite::Exception& e) {
        throwDatabaseError(e);
    }
}

std::optional<ChangedRow> findChangedRow(const PostingJournal& journal, const std::vector<PostingWrite>& writes) {
    try {
        StoredRows stored(journal.database());
        Statements statements(journal.database().connection());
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
        Statements statements(journal.database().connection());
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
            const SQLite::Column current = read.getColumn(1);
            const Money balance = current.isNull() ? Money() : Money::fromReal(current.getDouble());
            read.reset();
            SQLite::Statement& update = statements("UPDATE main." + quoteIdentifier(write->table) + " SET " +
                                                   quoteIdentifier(write->balanceField) + " = ? WHERE rowid = ?");
            bindValue(update, 1, moneyValue(balance - write->amountAdded));
            update.bind(2, write->rowid);
            update.exec();
        }
    } catch (const SQLite::Exception& e) {
        throwDatabaseError(e);
    }
}

}  // namespace tp
