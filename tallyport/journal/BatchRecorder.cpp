#include "BatchRecorder.h"

#include "DatabaseError.h"
#include "HostDatabase.h"
#include "JournalStamp.h"
#include "LedgerPosting.h"
#include "PaymentKey.h"
#include "StoredRows.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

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

void addWrites(HostDatabase& host, std::int64_t batch, const PostingRecord& record) {
    SQLite::Statement insert(host.connection(),
                             "INSERT INTO journal.Writes (BatchID, Step, Record, Kind, TableName, RowID, RowValues, "
                             "KeyField, KeyValue, BalanceField, AmountAdded, BalanceBefore, BalanceAfter) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    StoredRows stored(host);
    for (std::size_t i = 0; i < record.plan.steps.size(); ++i) {
        const PostingStep& step = record.plan.steps[i];
        const AppliedStep& applied = record.applied.steps.at(i);
        insert.reset();
        insert.clearBindings();
        insert.bind(1, batch);
        insert.bind(2, static_cast<std::int64_t>(i + 1));
        if (step.record) insert.bind(3, static_cast<std::int64_t>(*step.record + 1));
        insert.bind(4, kindName(step.kind));
        insert.bind(6, applied.rowid);
        if (const auto* row = std::get_if<RowToAdd>(&step.action)) {
            insert.bind(5, row->table);
            insert.bind(7, stored.read(row->table, applied.rowid).value_or(""));
        } else {
            const auto& change = std::get<BalanceChange>(step.action);
            insert.bind(5, change.table);
            insert.bind(8, change.keyField);
            bindValue(insert, 9, change.key);
            insert.bind(10, change.balanceField);
            insert.bind(11, change.amount.toPlainText());
            insert.bind(12, applied.balanceBefore.toPlainText());
            insert.bind(13, applied.balanceAfter.toPlainText());
        }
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
