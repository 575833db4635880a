/*
 * Writes a PostingPlan to the host database in step order. applyPostingPlan gives each row to
 * PlanWriter::add and each balance change to PlanWriter::change. It remembers the rowid of the
 * latest deposit or return entry, so the splits after that entry get it in their key field.
 * postPlan runs all of this inside a DbTransaction and commits only when beforeCommit, if given,
 * agrees. PlanWriter keeps prepared statements by row shape and by balance field.
 */
#include "PostingService.h"

#include "AppError.h"
#include "DatabaseError.h"
#include "DbTransaction.h"
#include "HostDatabase.h"
#include "PostingPlan.h"
#include "StoredBalance.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tp {
namespace {

// Writes the steps with one prepared statement per kind of row, each run again for every step.
class PlanWriter {
public:
    explicit PlanWriter(HostDatabase& db) : db_(db) {}

    // The fields are bound in the order the row names them, matching the INSERT prepared for that
    // order. It returns the new row's rowid.
    std::int64_t add(const RowToAdd& row, const std::optional<std::int64_t>& depositID) {
        SQLite::Statement& insert = insertFor(row);
        // The statement may have run for an earlier step, so it is reset and cleared before
        // binding.
        insert.reset();
        insert.clearBindings();
        int at = 0;
        for (const auto& [name, value] : row.fields) {
            if (row.takesDepositKey && name == DepositKeyField) {
                // A split can only be written after an entry has been written in this posting.
                if (!depositID) throw AppError(err::InternalError, "Internal error: a split without its deposit");
                bindValue(insert, ++at, *depositID);
            } else if (const auto* text = std::get_if<std::string>(&value)) {
                insert.bindNoCopy(++at, *text);  // the plan holds it until the statement has run
            } else {
                bindValue(insert, ++at, value);
            }
        }
        insert.exec();
        return db_.connection().getLastInsertRowid();
    }

    AppliedStep change(const BalanceChange& change) {
        key_.assign("read|")
            .append(change.table)
            .append("|")
            .append(change.keyField)
            .append("|")
            .append(change.balanceField);
        // This read is cached per table, key field and balance field. It finds the first row with
        // the key by rowid, and the write below targets that same rowid.
        SQLite::Statement& read = prepared([&] {
            return "SELECT rowid, " + quoteIdentifier(change.balanceField) + " FROM " + quoteIdentifier(change.table) +
                   " WHERE " + quoteIdentifier(change.keyField) + " = ? ORDER BY rowid LIMIT 1";
        });
        read.reset();
        bindValue(read, 1, change.key);
        if (!read.executeStep())
            throw AppError(err::NoCurrentRecord, "No current record: there is no row in " + change.table + " with " +
                                                     change.keyField + " " + describeValue(change.key) + ".");
        AppliedStep applied;
        applied.rowid = read.getColumn(0).getInt64();
        const SQLite::Column current = read.getColumn(1);
        // "balance UCurrBal of Units UTenantID=101", made only for a message.
        auto name = [&] {
            return balanceName(change.table, change.balanceField, change.keyField, describeValue(change.key));
        };
        // Read without its name first; a balance that cannot be read is read again to say which.
        try {
            // The first try builds no name. Only a balance that cannot be read pays for building
            // one, and the message then says which balance it was.
            applied.balanceBefore = storedBalance(current, {});
        } catch (const AppError&) {
            applied.balanceBefore = storedBalance(current, "the " + name());
        }
        // A balance of 400 with a change of -7.50 becomes 392.50. It is read here and written at
        // once, so work done on it earlier in the posting is kept.
        applied.balanceAfter = applied.balanceBefore + change.amount;
        // The read is reset before the write, so the read does not stay in progress while the
        // UPDATE runs.
        read.reset();

        key_.assign("write|").append(change.table).append("|").append(change.balanceField);
        SQLite::Statement& write = prepared([&] {
            return "UPDATE " + quoteIdentifier(change.table) + " SET " + quoteIdentifier(change.balanceField) +
                   " = ? WHERE rowid = ?";
        });
        write.reset();
        // A plain REAL is bound when it fits. Otherwise toExactReal is used, and its error names
        // the new balance.
        bindValue(write, 1,
                  applied.balanceAfter.fitsReal() ? FieldValue(applied.balanceAfter.toReal())
                                                  : applied.balanceAfter.toExactReal("the new " + name()));
        bindValue(write, 2, applied.rowid);
        write.exec();
        return applied;
    }

private:
    // A statement adding a row with these fields to this table.
    struct Insert {
        std::string table;
        std::vector<std::string> fields;
        std::unique_ptr<SQLite::Statement> statement;
    };

    // The INSERT for the row's table and fields, prepared the first time. A posting adds rows of a
    // few shapes: they are told apart by comparing the names, without making a key of them.
    SQLite::Statement& insertFor(const RowToAdd& row) {
        const auto same = [&row](const Insert& insert) {
            // Two rows have the same shape when they share the table and the same field names in
            // the same order.
            if (insert.table != row.table || insert.fields.size() != row.fields.size()) return false;
            for (std::size_t i = 0; i < row.fields.size(); ++i)
                if (insert.fields[i] != row.fields[i].first) return false;
            return true;
        };
        for (Insert& insert : inserts_)
            if (same(insert)) return *insert.statement;
        std::string names, marks;
        std::vector<std::string> fields;
        for (const auto& field : row.fields) {
            names += (names.empty() ? "" : ", ") + quoteIdentifier(field.first);
            marks += marks.empty() ? "?" : ", ?";
            fields.push_back(field.first);
        }
        auto statement = std::make_unique<SQLite::Statement>(
            db_.connection(), "INSERT INTO " + quoteIdentifier(row.table) + " (" + names + ") VALUES (" + marks + ")");
        return *inserts_.emplace_back(Insert{row.table, std::move(fields), std::move(statement)}).statement;
    }

    // The statement for key_, prepared from makeSql() the first time.
    template <class MakeSql>
    SQLite::Statement& prepared(MakeSql makeSql) {
        // The caller sets key_ before calling. makeSql runs only when no statement exists yet for
        // that key.
        std::unique_ptr<SQLite::Statement>& statement = statements_[key_];
        if (!statement) statement = std::make_unique<SQLite::Statement>(db_.connection(), makeSql());
        return *statement;
    }

    HostDatabase& db_;
    std::string key_;
    std::unordered_map<std::string, std::unique_ptr<SQLite::Statement>> statements_;
    std::vector<Insert> inserts_;
};

}  // namespace

AppliedPosting applyPostingPlan(HostDatabase& db, const PostingPlan& plan) {
    AppliedPosting applied;
    // applied.steps gets exactly one entry per plan step, in the same order, so a record can match
    // each plan step to its applied step by index.
    applied.steps.reserve(plan.steps.size());
    try {
        PlanWriter writer(db);
        std::optional<std::int64_t> entryID;  // the deposit or return entry the splits that follow belong to
        for (const PostingStep& step : plan.steps) {
            if (const auto* row = std::get_if<RowToAdd>(&step.action)) {
                AppliedStep added;
                added.rowid = writer.add(*row, entryID);
                // Only the receipts' deposit is reported as depositID. A return entry only changes
                // the entry that later splits take.
                if (step.kind == PostingStepKind::Deposit) applied.depositID = entryID = added.rowid;
                if (step.kind == PostingStepKind::ReturnEntry) entryID = added.rowid;
                applied.steps.push_back(added);
            } else {
                applied.steps.push_back(writer.change(std::get<BalanceChange>(step.action)));
            }
        }
    } catch (const SQLite::Exception& e) {
        // A SQLite failure partway through becomes the program's database error and leaves the
        // remaining steps unwritten.
        throwDatabaseError(e);
    }
    return applied;
}

std::optional<AppliedPosting> postPlan(HostDatabase& db, const PostingPlan& plan, const BeforeCommit& beforeCommit) {
    DbTransaction transaction(db);
    AppliedPosting applied = applyPostingPlan(db, plan);
    // The commit happens only after every step is written and beforeCommit, if given, agrees; a
    // false answer returns nullopt without committing.
    if (beforeCommit && !beforeCommit(applied)) return std::nullopt;
    transaction.commit();
    return applied;
}

}  // namespace tp
