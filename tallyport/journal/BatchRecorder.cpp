/*
 * Records one posting in the journal tables. recordPostingBatch adds the batch row first and uses
 * its rowid as BatchID for the payments, returns and writes that follow. Payments, balance changes
 * and added rows go through ChunkedWrite, which gathers rows into INSERTs of many rows each; added
 * rows are copied by a SELECT from their host tables, so the journal holds them as stored. Record
 * and Step numbers are one-based. A SQLite exception is turned into the program's database error.
 */
#include "BatchRecorder.h"

#include "AppError.h"
#include "ChunkedWrite.h"
#include "DatabaseError.h"
#include "HostDatabase.h"
#include "JournalStamp.h"
#include "PaymentKey.h"
#include "PostingRecord.h"
#include "StoredRows.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <map>
#include <memory>

namespace tp {
namespace {

const char* kindName(PostingStepKind kind) {
    // The text stored as a step's Kind; a value outside the enum gives "".
    switch (kind) {
    case PostingStepKind::Payment: return "Payment";
    case PostingStepKind::PaymentBalance: return "PaymentBalance";
    case PostingStepKind::Fee: return "Fee";
    case PostingStepKind::FeeBalance: return "FeeBalance";
    case PostingStepKind::Deposit: return "Deposit";
    case PostingStepKind::DepositSplit: return "DepositSplit";
    case PostingStepKind::Return: return "Return";
    case PostingStepKind::ReturnBalance: return "ReturnBalance";
    case PostingStepKind::FeeReversal: return "FeeReversal";
    case PostingStepKind::FeeReversalBalance: return "FeeReversalBalance";
    case PostingStepKind::ReturnEntry: return "ReturnEntry";
    case PostingStepKind::ReturnSplit: return "ReturnSplit";
    }
    return "";
}

// The deposit number the plan writes (that of its returns' entry when it holds only returns), or
// NULL without a deposit.
FieldValue depositNumberOf(const PostingPlan& plan) {
    // Every step is searched for a Deposit before any ReturnEntry, so a plan with a deposit uses
    // its number even when a ReturnEntry comes earlier. The first CkNumber found wins.
    for (const PostingStepKind kind : {PostingStepKind::Deposit, PostingStepKind::ReturnEntry})
        for (const PostingStep& step : plan.steps) {
            if (step.kind != kind) continue;
            for (const auto& [name, value] : std::get<RowToAdd>(step.action).fields)
                if (name == "CkNumber") return value;
        }
    return nullValue();
}

std::int64_t addBatch(SQLite::Database& db, const PostingRecord& record, const JournalStamp& stamp) {
    Money total;
    // Total is the sum of every row's amount, stored as plain text.
    for (const PaymentRecord& row : record.rows) total += row.amount();
    SQLite::Statement insert(
        db,
        "INSERT INTO journal.Batches (PostedAt, PostedBy, PostedOnHost, PaymentFileSha256, PaymentFileCopy, "
        "PaymentCount, Total, CreateDeposit, DepositNumber, DepositID, RemarkChoice, RemarkText, ManagementFees) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Parameters that are not bound stay NULL: DepositID when no deposit was applied, and
    // RemarkText unless the choice is OwnRemark.
    insert.bind(1, stamp.at);
    insert.bind(2, stamp.by);
    insert.bind(3, stamp.host);
    insert.bind(4, record.paymentFileSha256);
    // Only the copy's file name is stored, not its folder.
    insert.bind(5, record.paymentFileCopy.filename().string());
    insert.bind(6, static_cast<std::int64_t>(record.rows.size()));
    insert.bind(7, total.toPlainText());
    insert.bind(8, record.choices.createDeposit ? 1 : 0);
    bindValue(insert, 9, depositNumberOf(record.plan));
    if (record.applied.depositID) insert.bind(10, *record.applied.depositID);
    insert.bind(11, static_cast<int>(record.choices.remark));
    if (record.choices.remark == RemarkChoice::OwnRemark) insert.bind(12, record.choices.remarkText);
    insert.bind(13, record.choices.postManagementFees ? 1 : 0);
    insert.exec();
    // This rowid becomes the BatchID of every other journal row of the posting.
    return db.getLastInsertRowid();
}

void addPayments(SQLite::Database& db, std::int64_t batch, const PostingRecord& record) {
    // Width is both the column count and the number of values each row adds.
    constexpr std::size_t Width = 9;
    ChunkedWrite payments(db, Width, [](std::size_t rows) {
        return "INSERT INTO journal.Payments (BatchID, Record, FileLine, PropertyID, UnitID, TenantID, Amount, "
               "PaymentDate, CheckNumber) VALUES " +
               ChunkedWrite::placeholders(rows, Width);
    });
    std::vector<FieldValue> values;
    for (std::size_t i = 0; i < record.rows.size(); ++i) {
        // The key is rebuilt for each row, so its strings are moved into values rather than
        // copied.
        PaymentKey key = PaymentKey::of(record.rows[i]);
        values.clear();
        values.emplace_back(batch);
        values.emplace_back(static_cast<std::int64_t>(i + 1));
        values.emplace_back(static_cast<std::int64_t>(record.rows[i].lineNumber));
        for (std::string* value : {&key.property, &key.unit, &key.tenant, &key.amount, &key.date, &key.checkNumber})
            values.emplace_back(std::move(*value));
        payments.add(values);
    }
    // flush writes the rows still held after the last full statement.
    payments.flush();
}

// Each return with the payment it reverses (a posting on record, or a row of this one) and its
// reason.
void addReturns(SQLite::Database& db, std::int64_t batch, const PostingRecord& record) {
    // With no returns, no statement is prepared.
    if (record.plan.returns.empty()) return;
    SQLite::Statement insert(db,
                             "INSERT INTO journal.Returns (BatchID, Record, ReturnedBatchID, ReturnedRecord, Reason, "
                             "ReturnDate) VALUES (?, ?, ?, ?, ?, ?)");
    for (const ReturnLink& link : record.plan.returns) {
        // Bindings are cleared so that a link without a record leaves ReturnedBatchID and
        // ReturnedRecord NULL instead of keeping the previous link's values.
        insert.reset();
        insert.clearBindings();
        insert.bind(1, batch);
        insert.bind(2, static_cast<std::int64_t>(link.row + 1));
        if (link.record) {
            // Without a batchID, the returned payment is a row of this same batch.
            insert.bind(3, link.batchID.value_or(batch));
            insert.bind(4, *link.record);
        }
        insert.bind(5, link.reason);
        // ReturnDate is the payment date of this batch's returning row; at throws if the row is
        // out of range.
        insert.bind(6, PaymentKey::of(record.rows.at(link.row)).date);
        insert.exec();
    }
}

// The rows a posting added to `table`, each copied from the host table as the database now holds
// it (its text made by the database itself, StoredRows). Values of a row: BatchID, Step, Record,
// Kind, TableName, RowID.
std::unique_ptr<ChunkedWrite> addedRowsOf(HostDatabase& host, StoredRows& stored, const std::string& table) {
    constexpr std::size_t Width = 6;
    // Each values row brings column1 to column6. column6 is the rowid joined to the host table,
    // and RowValues is that row's text as the database makes it.
    const std::string select =
        "INSERT INTO journal.Writes (BatchID, Step, Record, Kind, TableName, RowID, RowValues) "
        "SELECT v.column1, v.column2, v.column3, v.column4, v.column5, t.rowid, " +
        stored.rowText(table, "t") + " FROM (VALUES ";
    // The JOIN drops any values row whose rowid is not in the table, so fewer rows are written
    // than were given.
    const std::string from = ") AS v JOIN main." + quoteIdentifier(table) + " AS t ON t.rowid = v.column6";
    // Runs after each statement. When the written count falls short, each rowid is looked up, and
    // the first one missing raises an internal error.
    auto check = [&host, table](std::size_t rows, int written, const std::vector<FieldValue>& values) {
        if (written == static_cast<int>(rows)) return;
        for (std::size_t r = 0; r < rows; ++r) {
            const FieldValue& rowid = values[r * Width + 5];
            ResultSet there = host.query("SELECT 1 FROM main." + quoteIdentifier(table) + " WHERE rowid = ?", {rowid});
            if (!there.next())
                throw AppError(err::InternalError, "Internal error: the row just added to " + table + " (row " +
                                                       describeValue(rowid) + ") is not there");
        }
    };
    // The lambda captures select and from by copy, so it outlives this function.
    return std::make_unique<ChunkedWrite>(
        host.connection(), Width,
        [=](std::size_t rows) { return select + ChunkedWrite::placeholders(rows, Width) + from; }, check);
}

// Every step, in statements of many rows each: an added row copied from its table (addedRowsOf), a
// balance change written from the step's values.
void addWrites(HostDatabase& host, std::int64_t batch, const PostingRecord& record) {
    constexpr std::size_t BalanceWidth = 12;
    ChunkedWrite balances(host.connection(), BalanceWidth, [](std::size_t rows) {
        return "INSERT INTO journal.Writes (BatchID, Step, Record, Kind, TableName, RowID, KeyField, KeyValue, "
               "BalanceField, AmountAdded, BalanceBefore, BalanceAfter) VALUES " +
               ChunkedWrite::placeholders(rows, BalanceWidth);
    });
    StoredRows stored(host);
    // One ChunkedWrite per table, created at that table's first added row.
    std::map<std::string, std::unique_ptr<ChunkedWrite>> addedRows;  // by table
    std::vector<FieldValue> values;
    for (std::size_t i = 0; i < record.plan.steps.size(); ++i) {
        const PostingStep& step = record.plan.steps[i];
        // Applied steps are taken by the same index as the plan's steps; at throws if the applied
        // list is shorter.
        const AppliedStep& applied = record.applied.steps.at(i);
        values.clear();
        values.emplace_back(batch);
        values.emplace_back(static_cast<std::int64_t>(i + 1));
        // Record is NULL for a step that belongs to no payment row.
        values.push_back(step.record ? FieldValue(static_cast<std::int64_t>(*step.record + 1)) : nullValue());
        values.emplace_back(std::string(kindName(step.kind)));
        if (const auto* row = std::get_if<RowToAdd>(&step.action)) {
            values.emplace_back(row->table);
            values.emplace_back(applied.rowid);
            std::unique_ptr<ChunkedWrite>& added = addedRows[row->table];
            if (!added) added = addedRowsOf(host, stored, row->table);
            // An added row carries only these six values, so it skips the balance fields below.
            added->add(values);
            continue;
        }
        const auto& change = std::get<BalanceChange>(step.action);
        values.emplace_back(change.table);
        values.emplace_back(applied.rowid);
        values.emplace_back(change.keyField);
        values.push_back(change.key);
        values.emplace_back(change.balanceField);
        values.emplace_back(change.amount.toPlainText());
        values.emplace_back(applied.balanceBefore.toPlainText());
        values.emplace_back(applied.balanceAfter.toPlainText());
        balances.add(values);
    }
    // Balance changes are written first, then each table's added rows in table-name order; the
    // Step column keeps the plan's order.
    balances.flush();
    for (auto& [table, added] : addedRows) added->flush();
}

}  // namespace

std::int64_t recordPostingBatch(HostDatabase& db, const PostingRecord& record, const JournalStamp& stamp) {
    // Only SQLite exceptions are converted; an AppError from a write check passes through
    // unchanged.
    try {
        const std::int64_t batch = addBatch(db.connection(), record, stamp);
        addPayments(db.connection(), batch, record);
        addReturns(db.connection(), batch, record);
        addWrites(db, batch, record);
        return batch;
    } catch (const SQLite::Exception& e) {
        throwDatabaseError(e);
    }
}

}  // namespace tp
