/*
 * Lists the payments of postings on record from the journal, together with any return that stands
 * against them, and formats them for display. readPostedPayments narrows one shared query by
 * tenant, date or batch. readPostingRows adds the returns a batch posted. findPostedPayment looks
 * up one payment by batch and record, which parsePaymentID reads from a "batch-record" id. Undone
 * postings and their returns are left out of every query here.
 */
#include "PostedPayment.h"

#include "HostDatabase.h"
#include "PostingJournal.h"
#include "ReturnReason.h"
#include "TextRules.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace tp {
namespace {

// Every payment of a posting not undone, with the return standing against it (a return of a
// posting not undone).
constexpr const char* PaymentsSql =
    "SELECT p.BatchID, p.Record, b.PostedAt, p.PropertyID, p.UnitID, p.TenantID, p.Amount, p.PaymentDate, "
    "p.CheckNumber, r.ReturnDate, r.Reason, r.PostedAt AS ReturnPostedAt FROM journal.Payments p "
    "JOIN journal.Batches b ON b.BatchID = p.BatchID "
    "LEFT JOIN (SELECT rr.ReturnedBatchID, rr.ReturnedRecord, rr.ReturnDate, rr.Reason, rb.PostedAt "
    "FROM journal.Returns rr JOIN journal.Batches rb ON rb.BatchID = rr.BatchID WHERE rb.UndoneAt IS NULL) r "
    "ON r.ReturnedBatchID = p.BatchID AND r.ReturnedRecord = p.Record "
    "WHERE b.UndoneAt IS NULL AND p.Amount NOT LIKE '-%' AND p.Amount <> '0' ";

// The fields a payment and a return of a posting have alike.
PostedPayment rowOf(const ResultSet& row) {
    PostedPayment p;
    p.batchID = row.integer("BatchID").value_or(0);
    p.record = row.integer("Record").value_or(0);
    p.postedAt = row.text("PostedAt");
    p.property = row.text("PropertyID");
    p.unit = row.text("UnitID");
    p.tenant = row.text("TenantID");
    // An amount that does not parse becomes zero rather than failing the listing.
    p.amount = Money::parse(row.text("Amount")).value_or(Money());
    p.date = row.text("PaymentDate");
    p.checkNumber = row.text("CheckNumber");
    return p;
}

PostedPayment paymentOf(const ResultSet& row) {
    PostedPayment p = rowOf(row);
    p.returnDate = row.text("ReturnDate");
    p.returnReason = row.text("Reason");
    p.returnPostedAt = row.text("ReturnPostedAt");
    return p;
}

std::optional<std::int64_t> positiveWhole(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Rejects partial parses, values below one and overflow: "12" gives 12, while "12a", "0" and
    // "-3" give nothing.
    if (ec != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
    return value;
}

}  // namespace

// Gives "batch-record", so batch 14, record 3 gives "14-3", the form parsePaymentID reads.
std::string PostedPayment::id() const { return std::to_string(batchID) + "-" + std::to_string(record); }

std::string PostedPayment::description() const {
    return "the payment " + id() + " (" + amount.toCurrencyText() + " of " + shortDateText(date) + ", Tenant ID #" +
           tenant + ")";
}

std::string PostedPayment::returnedText() const {
    // A return shows the payment it reversed, or that none was on record. A payment shows "no", or
    // the return's date with its reason.
    if (isReturn)
        return reversedPaymentID.empty() ? "return, no matching payment on record"
                                         : "return of " + reversedPaymentID +
                                               (returnReason.empty() ? "" : " (" + reasonText(returnReason) + ")");
    if (!returned()) return "no";
    return shortDateText(returnDate) + (returnReason.empty() ? "" : " (" + reasonText(returnReason) + ")");
}

std::optional<std::pair<std::int64_t, std::int64_t>> parsePaymentID(const std::string& text) {
    // Splits at the first dash, so "14-3" gives (14, 3), while "14-3-1" fails because "3-1" is not
    // a whole number.
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos) return std::nullopt;
    const std::optional<std::int64_t> batch = positiveWhole(std::string_view(text).substr(0, dash));
    const std::optional<std::int64_t> record = positiveWhole(std::string_view(text).substr(dash + 1));
    if (!batch || !record) return std::nullopt;
    return std::make_pair(*batch, *record);
}

std::vector<PostedPayment> readPostedPayments(Globals& g, const PostedPaymentFilter& filter) {
    if (!PostingJournal::exists(g)) return {};
    const PostingJournal journal = PostingJournal::open(g);
    std::string sql = PaymentsSql;
    std::vector<FieldValue> params;
    // Each filter adds its clause and its parameter together, so placeholders and values stay in
    // step. An empty tenant or since, or no batch, leaves that filter off.
    if (!filter.tenant.empty()) {
        sql += "AND p.TenantID = ? ";
        params.emplace_back(filter.tenant);
    }
    if (!filter.since.empty()) {
        // PaymentDate is compared as text, which orders by date for ISO dates.
        sql += "AND p.PaymentDate >= ? ";
        params.emplace_back(filter.since);
    }
    if (filter.batchID) {
        sql += "AND p.BatchID = ? ";
        params.emplace_back(*filter.batchID);
    }
    // Newest batch first, with records in order within each batch.
    ResultSet rows = journal.database().query(sql + "ORDER BY p.BatchID DESC, p.Record", params);
    std::vector<PostedPayment> found;
    while (rows.next()) found.push_back(paymentOf(rows));
    return found;
}

std::vector<PostedPayment> readPostingRows(Globals& g, std::int64_t batchID) {
    // The batch's payments come from the shared query. Its returns, which that query leaves out by
    // their negative amounts, are read next.
    std::vector<PostedPayment> all = readPostedPayments(g, {"", "", batchID});
    if (!PostingJournal::exists(g)) return all;
    ResultSet rows = PostingJournal::open(g).database().query(
        "SELECT p.BatchID, p.Record, b.PostedAt, p.PropertyID, p.UnitID, p.TenantID, p.Amount, p.PaymentDate, "
        "p.CheckNumber, r.ReturnedBatchID, r.ReturnedRecord, r.Reason FROM journal.Returns r "
        "JOIN journal.Payments p ON p.BatchID = r.BatchID AND p.Record = r.Record "
        "JOIN journal.Batches b ON b.BatchID = p.BatchID WHERE b.UndoneAt IS NULL AND r.BatchID = ?",
        {batchID});
    while (rows.next()) {
        PostedPayment p = rowOf(rows);
        p.isReturn = true;
        p.returnReason = rows.text("Reason");
        // A return with no payment on record keeps an empty reversedPaymentID, which returnedText
        // shows as no matching payment.
        if (const std::optional<std::int64_t> batch = rows.integer("ReturnedBatchID"))
            p.reversedPaymentID = std::to_string(*batch) + "-" + std::to_string(rows.integer("ReturnedRecord").value_or(0));
        all.push_back(std::move(p));
    }
    // Payments and returns are read separately and merged back into record order here.
    std::sort(all.begin(), all.end(), [](const PostedPayment& a, const PostedPayment& b) { return a.record < b.record; });
    return all;
}

std::optional<PostedPayment> findPostedPayment(const PostingJournal& journal, std::int64_t batchID,
                                               std::int64_t record) {
    // Reuses the shared query, so an undone posting, a negative or zero amount, or an unknown id
    // gives nothing.
    ResultSet row = journal.database().query(std::string(PaymentsSql) + "AND p.BatchID = ? AND p.Record = ?",
                                             {batchID, record});
    if (!row.next()) return std::nullopt;
    return paymentOf(row);
}

}  // namespace tp
