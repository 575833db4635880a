#include "BatchRecorder.h"

#include "AppError.h"
#include "DatabaseError.h"
#include "HostDatabase.h"
#include "JournalStamp.h"
#include "LedgerPosting.h"
#include "PaymentKey.h"
#include "StoredRows.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <map>
#include <memory>

namespace tp {
namespace {

const char* kindName(PostingStepKind kind) {
    switch (kind) {
    case PostingStepKind::Payment: return "Payment";
    case PostingStepKind::PaymentBalance: return "PaymentBalance";
    case PostingStepKind::Fee: return "Fee";
    case PostingStepKind::FeeBalance: return "FeeBalance";
    case PostingStepKind::Deposit: return "Deposit";
    case PostingStepKind::DepositSplit: return "DepositSplit";
    }
    return "";
}

// The deposit number the plan writes, or NULL without a deposit.
FieldValue depositNumberOf(const PostingPlan& plan) {
    for (const PostingStep& step : plan.steps) {
        if (step.kind != PostingStepKind::Deposit) continue;
        for (const auto& [name, value] : std::get<RowToAdd>(step.action).fields)
            if (name == "CkNumber") return value;
    }
    return nullValue();
}

std::int64_t addBatch(SQLite::Database& db, const PostingRecord& record, const JournalStamp& stamp) {
    Money total;
    for (const PaymentRecord& row : record.rows) total += row.amount().abs();
    SQLite::Statement insert(
        db,
        "INSERT INTO journal.Batches (PostedAt, PostedBy, PostedOnHost, PaymentFileSha256, PaymentFileCopy, "
        "PaymentCount, Total, CreateDeposit, DepositNumber, DepositID, RemarkChoice, RemarkText, ManagementFees) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert.bind(1, stamp.at);
    insert.bind(2, stamp.by);
    insert.bind(3, stamp.host);
    insert.bind(4, record.paymentFileSha256);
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
    return db.getLastInsertRowid();
}

void addPayments(SQLite::Database& db, std::int64_t batch, const PostingRecord& record) {
    SQLite::Statement insert(db,
                             "INSERT INTO journal.Payments (BatchID, Record, FileLine, PropertyID, UnitID, TenantID, "
                             "Amount, PaymentDate, CheckNumber) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (std::size_t i = 0; i < record.rows.size(); ++i) {
        const PaymentKey key = PaymentKey::of(record.rows[i]);
        insert.reset();
        insert.bind(1, batch);
        insert.bind(2, static_cast<std::int64_t>(i + 1));
        insert.bind(3, static_cast<std::int64_t>(record.rows[i].lineNumber));
        int at = 3;
        for (const std::string* value :
             {&key.property, &key.unit, &key.tenant, &key.amount, &key.date, &key.checkNumber})
            insert.bind(++at, *value);
        insert.exec();
    }
}

// Every step in one prepared statement per kind: an added row is copied from the host table as
// the database now holds it (its text made by the database itself, StoredRows), a balance change
// is written from the step's values.
void addWrites(HostDatabase& host, std::int64_t batch, const PostingRecord& record) {
    SQLite::Statement balance(host.connection(),
                              "INSERT INTO journal.Writes (BatchID, Step, Record, Kind, TableName, RowID, KeyField, "
                              "KeyValue, BalanceField, AmountAdded, BalanceBefore, BalanceAfter) "
                              "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
    StoredRows stored(host);
    std::map<std::string, std::unique_ptr<SQLite::Statement>> addedRows;  // by table
    for (std::size_t i = 0; i < record.plan.steps.size(); ++i) {
        const PostingStep& step = record.plan.steps[i];
        const AppliedStep& applied = record.applied.steps.at(i);
        const auto* row = std::get_if<RowToAdd>(&step.action);
        SQLite::Statement* statement = &balance;
        if (row) {
            std::unique_ptr<SQLite::Statement>& added = addedRows[row->table];
            if (!added)
                added = std::make_unique<SQLite::Statement>(
                    host.connection(), "INSERT INTO journal.Writes (BatchID, Step, Record, Kind, TableName, RowID, "
                                       "RowValues) SELECT ?1, ?2, ?3, ?4, ?5, t.rowid, " +
                                           stored.rowText(row->table, "t") + " FROM main." +
                                           quoteIdentifier(row->table) + " AS t WHERE t.rowid = ?6");
            statement = added.get();
        }
        SQLite::Statement& insert = *statement;
        insert.reset();
        insert.clearBindings();
        insert.bind(1, batch);
        insert.bind(2, static_cast<std::int64_t>(i + 1));
        if (step.record) insert.bind(3, static_cast<std::int64_t>(*step.record + 1));
        insert.bind(4, kindName(step.kind));
        insert.bind(6, applied.rowid);
        if (row) {
            insert.bind(5, row->table);
            if (insert.exec() != 1)
                throw AppError(err::InternalError, "Internal error: the row just added to " + row->table +
                                                       " (row " + std::to_string(applied.rowid) + ") is not there");
            continue;
        }
        const auto& change = std::get<BalanceChange>(step.action);
        insert.bind(5, change.table);
        insert.bind(7, change.keyField);
        bindValue(insert, 8, change.key);
        insert.bind(9, change.balanceField);
        insert.bind(10, change.amount.toPlainText());
        insert.bind(11, applied.balanceBefore.toPlainText());
        insert.bind(12, applied.balanceAfter.toPlainText());
        insert.exec();
    }
}

}  // namespace

std::int64_t recordPostingBatch(HostDatabase& db, const PostingRecord& record, const JournalStamp& stamp) {
    try {
        const std::int64_t batch = addBatch(db.connection(), record, stamp);
        addPayments(db.connection(), batch, record);
        addWrites(db, batch, record);
        return batch;
    } catch (const SQLite::Exception& e) {
        throwDatabaseError(e);
    }
}

}  // namespace tp
