#include "JournalBatch.h"

#include "DatabaseError.h"
#include "Globals.h"
#include "HostDatabase.h"
#include "PostingJournal.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace tp {
namespace {

constexpr const char* BatchColumns =
    "SELECT BatchID, PostedAt, PostedBy, PostedOnHost, PaymentFileSha256, PaymentFileCopy, PaymentCount, Total, "
    "CreateDeposit, DepositNumber, DepositID, RemarkChoice, RemarkText, ManagementFees, UndoneAt, UndoneBy, "
    "UndoneOnHost FROM journal.Batches ";

std::string textOf(const SQLite::Column& column) { return column.isNull() ? std::string() : column.getString(); }

JournalBatch batchOf(SQLite::Statement& row) {
    JournalBatch batch;
    batch.id = row.getColumn(0).getInt64();
    batch.posted = {textOf(row.getColumn(1)), textOf(row.getColumn(2)), textOf(row.getColumn(3))};
    batch.paymentFileSha256 = textOf(row.getColumn(4));
    batch.paymentFileCopy = textOf(row.getColumn(5));
    batch.paymentCount = row.getColumn(6).getInt64();
    batch.total = Money::parse(textOf(row.getColumn(7))).value_or(Money());
    batch.choices.createDeposit = row.getColumn(8).getInt() != 0;
    if (!row.getColumn(9).isNull()) {
        const SQLite::Column number = row.getColumn(9);
        batch.depositNumber = number.isFloat() ? Money::fromReal(number.getDouble()).toPlainText() : number.getString();
        batch.choices.depositNumberText = *batch.depositNumber;
    }
    if (!row.getColumn(10).isNull()) batch.depositID = row.getColumn(10).getInt64();
    batch.choices.remark = static_cast<RemarkChoice>(row.getColumn(11).getInt());
    batch.choices.remarkText = textOf(row.getColumn(12));
    batch.choices.postManagementFees = row.getColumn(13).getInt() != 0;
    if (!row.getColumn(14).isNull())
        batch.undone = JournalStamp{textOf(row.getColumn(14)), textOf(row.getColumn(15)), textOf(row.getColumn(16))};
    return batch;
}

std::vector<JournalBatch> batches(const PostingJournal& journal, const std::string& where,
                                  const std::vector<std::string>& params) {
    try {
        SQLite::Statement query(journal.database().connection(), BatchColumns + where);
        for (std::size_t i = 0; i < params.size(); ++i) query.bind(static_cast<int>(i) + 1, params[i]);
        std::vector<JournalBatch> found;
        while (query.executeStep()) found.push_back(batchOf(query));
        return found;
    } catch (const SQLite::Exception& e) {
        throwDatabaseError(e);
    }
}

std::optional<JournalBatch> first(std::vector<JournalBatch> found) {
    if (found.empty()) return std::nullopt;
    return std::move(found.front());
}

}  // namespace

std::string JournalBatch::paymentCountText() const {
    return std::to_string(paymentCount) + (paymentCount == 1 ? " payment" : " payments");
}

std::string JournalBatch::depositText() const { return depositNumber ? *depositNumber : "none"; }

std::string JournalBatch::description() const {
    return journalTimeText(posted.at) + ", " + paymentFileCopy + ", " + paymentCountText() + ", " +
           total.toCurrencyText() + (depositNumber ? ", deposit " + *depositNumber : ", no deposit");
}

std::vector<JournalBatch> readPostingHistory(Globals& g) {
    if (!PostingJournal::exists(g)) return {};
    return batches(PostingJournal::open(g), "ORDER BY BatchID DESC", {});
}

std::optional<JournalBatch> latestBatchNotUndone(const PostingJournal& journal) {
    return first(batches(journal, "WHERE UndoneAt IS NULL ORDER BY BatchID DESC LIMIT 1", {}));
}

std::optional<JournalBatch> postedBatchOfFile(const PostingJournal& journal, const std::string& sha256) {
    return first(
        batches(journal, "WHERE PaymentFileSha256 = ? AND UndoneAt IS NULL ORDER BY BatchID DESC LIMIT 1", {sha256}));
}

}  // namespace tp
