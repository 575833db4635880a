/*
 * Reads Batches rows of the attached posting journal into JournalBatch values and words them for
 * lists and messages. Every reader appends its own WHERE and ORDER BY to the one shared SELECT,
 * and batchOf maps each result row, so all readers fill the same fields in the same way.
 */
#include "JournalBatch.h"

#include "Globals.h"
#include "HostDatabase.h"
#include "PostingJournal.h"
#include "ReturnReason.h"
#include "TextRules.h"

#include <algorithm>

namespace tp {
namespace {

// ReturnCount counts the batch's Returns rows. ReturnOf takes one of them, joins the payment it
// reverses, and packs that payment's ID as batch-record ("7-2"), its date, its tenant and the
// reason, separated by char(31). The text ends after the alias b so that a condition can follow.
constexpr const char* BatchColumns =
    "SELECT BatchID, PostedAt, PostedBy, PostedOnHost, PaymentFileSha256, PaymentFileCopy, PaymentCount, Total, "
    "CreateDeposit, DepositNumber, DepositID, RemarkChoice, RemarkText, ManagementFees, UndoneAt, UndoneBy, "
    "UndoneOnHost, (SELECT count(*) FROM journal.Returns r WHERE r.BatchID = b.BatchID) AS ReturnCount, "
    "(SELECT r.ReturnedBatchID || '-' || r.ReturnedRecord || char(31) || p.PaymentDate || char(31) || p.TenantID || "
    "char(31) || r.Reason FROM journal.Returns r JOIN journal.Payments p ON p.BatchID = r.ReturnedBatchID AND "
    "p.Record = r.ReturnedRecord WHERE r.BatchID = b.BatchID LIMIT 1) AS ReturnOf FROM journal.Batches b ";

JournalBatch batchOf(const ResultSet& row) {
    JournalBatch batch;
    // Missing integers read as 0 and an unparsable Total reads as a zero Money, so a row with gaps
    // still yields a batch.
    batch.id = row.integer("BatchID").value_or(0);
    batch.posted = {row.text("PostedAt"), row.text("PostedBy"), row.text("PostedOnHost")};
    batch.paymentFileSha256 = row.text("PaymentFileSha256");
    batch.paymentFileCopy = row.text("PaymentFileCopy");
    batch.paymentCount = row.integer("PaymentCount").value_or(0);
    batch.total = Money::parse(row.text("Total")).value_or(Money());
    batch.choices.createDeposit = row.integer("CreateDeposit").value_or(0) != 0;
    // A deposit number is kept as the posting wrote it, a whole number or a REAL: read in its plain form.
    batch.depositNumber = row.optionalText("DepositNumber");
    if (batch.depositNumber) batch.choices.depositNumberText = *batch.depositNumber;
    batch.depositID = row.integer("DepositID");
    batch.choices.remark = static_cast<RemarkChoice>(row.integer("RemarkChoice").value_or(0));
    batch.choices.remarkText = row.text("RemarkText");
    batch.choices.postManagementFees = row.integer("ManagementFees").value_or(0) != 0;
    if (!row.isNull("UndoneAt"))
        batch.undone = JournalStamp{row.text("UndoneAt"), row.text("UndoneBy"), row.text("UndoneOnHost")};
    batch.returnCount = row.integer("ReturnCount").value_or(0);
    // Only a batch with no payment file copy is a recorded return; for the others ReturnOf is not
    // read and the four fields stay empty.
    if (batch.isRecordedReturn()) {
        const std::string of = row.text("ReturnOf");
        std::string* parts[] = {&batch.returnedPaymentID, &batch.returnedPaymentDate, &batch.returnedTenant,
                                &batch.returnReason};
        // Splits ReturnOf on char(31): "7-2<31>2026-12-01<31>101<31>R01" fills all four parts.
        // With fewer separators the missing parts stay empty, because after the last part from
        // passes the end and the check below skips the rest.
        std::size_t from = 0;
        for (std::string* part : parts) {
            const std::size_t end = std::min(of.find('\x1f', from), of.size());
            if (from <= of.size()) *part = of.substr(from, end - from);
            from = end + 1;
        }
    }
    return batch;
}

std::vector<JournalBatch> batches(const PostingJournal& journal, const std::string& where,
                                  const std::vector<FieldValue>& params) {
    ResultSet rows = journal.database().query(BatchColumns + where, params);
    std::vector<JournalBatch> found;
    while (rows.next()) found.push_back(batchOf(rows));
    return found;
}

// Takes the vector by value so the first batch can be moved out rather than copied.
std::optional<JournalBatch> first(std::vector<JournalBatch> found) {
    if (found.empty()) return std::nullopt;
    return std::move(found.front());
}

}  // namespace

std::string JournalBatch::paymentCountText() const {
    return std::to_string(paymentCount) + (paymentCount == 1 ? " payment" : " payments");
}

std::string JournalBatch::depositText() const { return depositNumber ? *depositNumber : "none"; }

std::string JournalBatch::undoneText() const { return undone ? "yes, " + journalTimeText(undone->at) : "no"; }

std::string JournalBatch::sourceText() const {
    if (!isRecordedReturn()) return paymentFileCopy;
    return "return of payment " + returnedPaymentID + " of " + shortDateText(returnedPaymentDate) + ", Tenant ID #" +
           returnedTenant + (returnReason.empty() ? "" : " (" + reasonText(returnReason) + ")");
}

std::string JournalBatch::paymentsText() const {
    // The returned count is shown only for a payment file's posting; a recorded return shows its
    // bare count.
    return std::to_string(paymentCount) +
           (returnCount > 0 && !isRecordedReturn() ? " (" + std::to_string(returnCount) + " returned)" : "");
}

std::string JournalBatch::description() const {
    return journalTimeText(posted.at) + ", " + sourceText() + ", " + paymentCountText() + ", " +
           total.toCurrencyText() + (depositNumber ? ", deposit " + *depositNumber : ", no deposit");
}

std::vector<JournalBatch> readPostingHistory(Globals& g) {
    // Without a journal the history is empty, and no journal is opened.
    if (!PostingJournal::exists(g)) return {};
    return batches(PostingJournal::open(g), "ORDER BY BatchID DESC", {});
}

std::optional<JournalBatch> latestBatchNotUndone(const PostingJournal& journal) {
    return first(batches(journal, "WHERE UndoneAt IS NULL ORDER BY BatchID DESC LIMIT 1", {}));
}

std::optional<JournalBatch> postedBatchOfFile(const PostingJournal& journal, const std::string& sha256) {
    // Undone postings are left out, so a file whose postings were all undone finds nothing; of
    // several matches, the one with the highest BatchID is taken.
    return first(
        batches(journal, "WHERE PaymentFileSha256 = ? AND UndoneAt IS NULL ORDER BY BatchID DESC LIMIT 1", {sha256}));
}

}  // namespace tp
