#include "PostingService.h"

#include "AppError.h"
#include "DatabaseError.h"
#include "DbTransaction.h"
#include "HostDatabase.h"
#include "PostingPlan.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <memory>
#include <string>
#include <unordered_map>

namespace tp {
namespace {

// Writes the steps with one prepared statement per kind of row, each run again for every step.
class PlanWriter {
public:
    explicit PlanWriter(HostDatabase& db) : db_(db) {}

    std::int64_t add(const RowToAdd& row, const std::optional<std::int64_t>& depositID) {
        std::string key = row.table;
        for (const auto& field : row.fields) key += "|" + field.first;
        SQLite::Statement& insert = prepared(key, [&] {
            std::string names, marks;
            for (const auto& field : row.fields) {
                names += (names.empty() ? "" : ", ") + quoteIdentifier(field.first);
                marks += marks.empty() ? "?" : ", ?";
            }
            return "INSERT INTO " + quoteIdentifier(row.table) + " (" + names + ") VALUES (" + marks + ")";
        });
        std::vector<FieldValue> values;
        values.reserve(row.fields.size());
        for (const auto& [name, value] : row.fields) {
            if (row.takesDepositKey && name == DepositKeyField) {
                if (!depositID) throw AppError(err::InternalError, "Internal error: a split without its deposit");
                values.emplace_back(*depositID);
            } else {
                values.push_back(value);
            }
        }
        run(insert, values);
        return db_.connection().getLastInsertRowid();
    }

    AppliedStep change(const BalanceChange& change) {
        const std::string table = quoteIdentifier(change.table);
        const std::string balance = quoteIdentifier(change.balanceField);
        SQLite::Statement& read =
            prepared("read|" + change.table + "|" + change.keyField + "|" + change.balanceField, [&] {
                return "SELECT rowid, " + balance + " FROM " + table + " WHERE " + quoteIdentifier(change.keyField) +
                       " = ? ORDER BY rowid LIMIT 1";
            });
        SQLite::Statement& write = prepared("write|" + change.table + "|" + change.balanceField, [&] {
            return "UPDATE " + table + " SET " + balance + " = ? WHERE rowid = ?";
        });
        read.reset();
        read.clearBindings();
        bindAll(read, {change.key});
        if (!read.executeStep())
            throw AppError(err::NoCurrentRecord, "No current record: there is no row in " + change.table + " with " +
                                                     change.keyField + " " + describeValue(change.key) + ".");
        AppliedStep applied;
        applied.rowid = read.getColumn(0).getInt64();
        const SQLite::Column current = read.getColumn(1);
        applied.balanceBefore = current.isNull() ? Money() : Money::fromReal(current.getDouble());
        applied.balanceAfter = applied.balanceBefore + change.amount;
        read.reset();
        run(write, {moneyValue(applied.balanceAfter), applied.rowid});
        return applied;
    }

private:
    template <class MakeSql>
    SQLite::Statement& prepared(const std::string& key, MakeSql makeSql) {
        std::unique_ptr<SQLite::Statement>& statement = statements_[key];
        if (!statement) statement = std::make_unique<SQLite::Statement>(db_.connection(), makeSql());
        return *statement;
    }

    static void run(SQLite::Statement& statement, const std::vector<FieldValue>& values) {
        statement.reset();
        statement.clearBindings();
        bindAll(statement, values);
        statement.exec();
    }

    HostDatabase& db_;
    std::unordered_map<std::string, std::unique_ptr<SQLite::Statement>> statements_;
};

}  // namespace

AppliedPosting applyPostingPlan(HostDatabase& db, const PostingPlan& plan) {
    AppliedPosting applied;
    applied.steps.reserve(plan.steps.size());
    try {
        PlanWriter writer(db);
        for (const PostingStep& step : plan.steps) {
            if (const auto* row = std::get_if<RowToAdd>(&step.action)) {
                AppliedStep added;
                added.rowid = writer.add(*row, applied.depositID);
                if (step.kind == PostingStepKind::Deposit) applied.depositID = added.rowid;
                applied.steps.push_back(added);
            } else {
                applied.steps.push_back(writer.change(std::get<BalanceChange>(step.action)));
            }
        }
    } catch (const SQLite::Exception& e) {
        throwDatabaseError(e);
    }
    return applied;
}

std::optional<AppliedPosting> postPlan(HostDatabase& db, const PostingPlan& plan, const BeforeCommit& beforeCommit) {
    DbTransaction transaction(db);
    AppliedPosting applied = applyPostingPlan(db, plan);
    if (beforeCommit && !beforeCommit(applied)) return std::nullopt;
    transaction.commit();
    return applied;
}

}  // namespace tp
