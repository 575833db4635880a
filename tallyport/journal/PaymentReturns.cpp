/*
 * Matches each negative-amount row under review to the payment it reverses, and renders what was
 * found for the review. FindPaymentReturns tries, in order, an earlier row of the same file, then
 * an unreturned payment on record in the journal, then a payment already returned. Each candidate
 * is claimed at most once. It then reads back the ledger rows that the matched postings wrote. The
 * PaymentReturns accessors only read rows and isReturn, which hold one entry per review row.
 */
#include "PaymentReturns.h"

#include "Globals.h"
#include "HostDatabase.h"
#include "JournalStamp.h"
#include "PaymentKey.h"
#include "PostingJournal.h"
#include "ReadSnapshot.h"
#include "StoredBalance.h"
#include "ReturnReason.h"
#include "TextRules.h"

#include <SQLiteCpp/Column.h>

#include <algorithm>
#include <set>
#include <unordered_map>
#include <utility>

namespace tp {
namespace {

// An empty check number on either side matches anything: "" and "1234" agree, while "1234" and
// "1235" do not.
bool checkNumbersAgree(const std::string& a, const std::string& b) { return a.empty() || b.empty() || a == b; }

// The ledger transaction a posting wrote for `record` as its step `kind`, read back from the host
// database (nothing when it is no longer there).
std::optional<MirroredTransaction> writtenTransaction(HostDatabase& db, std::int64_t batch, std::int64_t record,
                                                      const char* kind, Money* amount) {
    // The row is found through journal.Writes, so it is the Transactions row the posting recorded
    // for that batch, record and kind. The journal must be attached to the host connection as
    // "journal".
    ResultSet written = db.query(
        "SELECT t.TransAccountID, t.TransPostToID, t.TransType, t.TransStatus, t.TransAmount FROM journal.Writes w "
        "JOIN main.Transactions t ON t.rowid = w.RowID WHERE w.BatchID = ? AND w.Record = ? AND w.Kind = ? "
        "AND w.TableName = 'Transactions' LIMIT 1",
        {batch, record, std::string(kind)});
    if (!written.next()) return std::nullopt;
    // Only the fee caller asks for the amount. The text names the record for storedBalance's
    // message about an unreadable amount.
    if (amount)
        *amount = storedBalance(written.column("TransAmount"), "the amount TransAmount of the ledger transaction "
                                                               "posted for record " + std::to_string(record));
    return MirroredTransaction{written.value("TransAccountID"), written.value("TransPostToID"),
                               written.value("TransType"), written.text("TransStatus")};
}

}  // namespace

std::size_t PaymentReturns::count() const {
    return static_cast<std::size_t>(std::count(isReturn.begin(), isReturn.end(), true));
}

std::size_t PaymentReturns::unmatched() const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (isReturn[i] && !rows[i].found()) ++n;
    return n;
}

bool PaymentReturns::alreadyRecorded(std::size_t row) const {
    // A row out of range counts as not recorded rather than raising an error.
    return row < rows.size() && isReturn[row] && rows[row].alreadyRecorded();
}

std::string PaymentReturns::note(std::size_t row) const {
    if (row >= rows.size() || !isReturn[row]) return "";
    const ReturnedPayment& ret = rows[row];
    std::string text = "Returned: ";
    switch (ret.source) {
    case ReturnedPayment::Source::AlreadyReturned:
        text += "the payment of " + shortDateText(ret.paymentDate) + " posted on " + journalDayText(ret.postedAt) +
                " was already recorded as returned on " + shortDateText(ret.returnedOn) +
                "; this return is not posted again";
        break;
    case ReturnedPayment::Source::NotFound: text += NoMatchingPaymentText; break;
    case ReturnedPayment::Source::EarlierRow:
        // Rows are shown one-based, so an earlier row index 0 reads "row 1".
        text += "the payment on row " + std::to_string(ret.earlierRow + 1) + " of this file";
        break;
    case ReturnedPayment::Source::Posted:
        text += "the payment of " + shortDateText(ret.paymentDate) + " posted on " + journalDayText(ret.postedAt);
        break;
    }
    if (!ret.reason.empty()) text += " (" + reasonText(ret.reason) + ")";
    return text + ".";
}

std::string PaymentReturns::unmatchedQuestion(const std::vector<PaymentRecord>& review) const {
    const std::size_t n = unmatched();
    if (n == 0) return "";
    std::string list;
    // Bounded by both sizes, so a review shorter than rows lists fewer entries than the count n.
    for (std::size_t i = 0; i < rows.size() && i < review.size(); ++i) {
        if (!isReturn[i] || rows[i].found()) continue;
        if (!list.empty()) list += "; ";
        list += "row " + std::to_string(i + 1) + ", Tenant ID #" + review[i].keyNumber(PaymentColumn::TID) + ", " +
                review[i].amount().abs().toCurrencyText() + " of " + trim(review[i].cell(PaymentColumn::Date));
    }
    return std::to_string(n) + (n == 1 ? " returned payment has" : " returned payments have") +
           " no matching payment on record: " + list + ". Post their reversal to the tenants' ledgers anyway?";
}

PaymentReturns FindPaymentReturns(Globals& g, const std::vector<PaymentRecord>& rows) {
    PaymentReturns found;
    // Every review row gets an entry so the accessors can index by row; only negative amounts are
    // marked as returns.
    found.rows.resize(rows.size());
    found.isReturn.assign(rows.size(), false);
    bool any = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        try {
            found.isReturn[i] = rows[i].amount() < Money();
        } catch (const std::exception&) {
            found.isReturn[i] = false;  // an amount the posting refuses with its own message
        }
        any = any || found.isReturn[i];
    }
    // When there are no returns, the journal is never opened.
    if (!any) return found;
    std::vector<PaymentKey> keys;
    keys.reserve(rows.size());
    for (const PaymentRecord& row : rows) keys.push_back(PaymentKey::of(row));

    // The payments of the file by tenant and amount, in row order.
    std::unordered_map<std::string, std::vector<std::size_t>> earlierRows;
    for (std::size_t j = 0; j < rows.size(); ++j)
        if (!found.isReturn[j]) earlierRows[keys[j].tenant + '\x1f' + keys[j].amount].push_back(j);
    std::vector<bool> claimedRow(rows.size(), false);
    std::set<std::pair<std::int64_t, std::int64_t>> claimedPosted;
    const bool journal = PostingJournal::exists(g);
    // The look-ups of every return in one read transaction, once the journal is attached.
    std::optional<ReadSnapshot> snapshot;
    // The snapshot keeps one read transaction open until the function returns, so every journal
    // query below sees the same state.
    if (journal) snapshot.emplace(PostingJournal::open(g).database());
    std::optional<ResultSet> posted;
    if (journal)
        posted.emplace(PostingJournal::open(g).database().query(
            "SELECT p.BatchID, p.Record, p.PaymentDate, p.CheckNumber, b.PostedAt FROM journal.Payments p "
            "JOIN journal.Batches b ON b.BatchID = p.BatchID WHERE b.UndoneAt IS NULL AND p.TenantID = ? "
            "AND p.Amount = ? AND p.PaymentDate <= ? AND NOT EXISTS (SELECT 1 FROM journal.Returns r "
            "JOIN journal.Batches rb ON rb.BatchID = r.BatchID WHERE rb.UndoneAt IS NULL "
            "AND r.ReturnedBatchID = p.BatchID AND r.ReturnedRecord = p.Record) "
            "ORDER BY p.PaymentDate DESC, p.BatchID DESC, p.Record DESC"));
    // The same payments whose return stands: a return that finds only one of these is on record
    // already (returned by hand, or by an earlier file).
    std::optional<ResultSet> returned;
    if (journal)
        returned.emplace(PostingJournal::open(g).database().query(
            "SELECT p.BatchID, p.Record, p.PaymentDate, p.CheckNumber, b.PostedAt, r.ReturnDate FROM journal.Payments p "
            "JOIN journal.Batches b ON b.BatchID = p.BatchID JOIN journal.Returns r ON r.ReturnedBatchID = p.BatchID "
            "AND r.ReturnedRecord = p.Record JOIN journal.Batches rb ON rb.BatchID = r.BatchID "
            "WHERE b.UndoneAt IS NULL AND rb.UndoneAt IS NULL AND p.TenantID = ? AND p.Amount = ? "
            "AND p.PaymentDate <= ? ORDER BY p.PaymentDate DESC, p.BatchID DESC, p.Record DESC"));
    std::set<std::pair<std::int64_t, std::int64_t>> claimedReturned;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!found.isReturn[i]) continue;
        const PaymentKey& key = keys[i];
        std::string amount = key.amount;
        // The return's amount carries a minus sign; stripping it turns "-1250" into "1250", which
        // matches the stored payment and the file rows' keys.
        if (!amount.empty() && amount.front() == '-') amount.erase(0, 1);
        ReturnedPayment& ret = found.rows[i];
        ret.reason = rows[i].returnReason;
        const auto candidates = earlierRows.find(key.tenant + '\x1f' + amount);
        const std::vector<std::size_t> none;
        const std::vector<std::size_t>& rowsOfKey = candidates == earlierRows.end() ? none : candidates->second;
        // Example: rows 0 and 2 each pay 1250 for tenant 101, and row 3 returns -1250. Row 2 is
        // tried first and claimed. A second return on row 4 then takes row 0.
        for (auto j = rowsOfKey.rbegin(); j != rowsOfKey.rend(); ++j) {
            const PaymentKey& earlier = keys[*j];
            // Skips rows at or after the return, rows claimed by another return, payments dated
            // after it (ISO dates order as text) and check numbers that disagree.
            if (*j >= i || claimedRow[*j] || earlier.date > key.date ||
                !checkNumbersAgree(earlier.checkNumber, key.checkNumber))
                continue;
            const std::size_t row = *j;
            claimedRow[row] = true;
            ret.source = ReturnedPayment::Source::EarlierRow;
            ret.earlierRow = row;
            ret.paymentDate = earlier.date;
            break;
        }
        // A return matched in the file is not looked up in the journal. Without a journal the
        // search ends here and the row keeps its default source.
        if (ret.found() || !posted) continue;
        // The query orders the newest payment first, so the first unclaimed row that agrees is the
        // latest payment on or before the return's date.
        posted->rebind({key.tenant, amount, key.date});
        while (posted->next()) {
            const std::pair<std::int64_t, std::int64_t> payment{posted->integer("BatchID").value_or(0),
                                                                posted->integer("Record").value_or(0)};
            // claimedPosted stops two returns in one file from reversing the same posted payment.
            if (!checkNumbersAgree(posted->text("CheckNumber"), key.checkNumber) || claimedPosted.count(payment))
                continue;
            claimedPosted.insert(payment);
            ret.source = ReturnedPayment::Source::Posted;
            ret.batchID = payment.first;
            ret.record = payment.second;
            ret.paymentDate = posted->text("PaymentDate");
            ret.postedAt = posted->text("PostedAt");
            break;
        }
        if (ret.found()) continue;
        // This is reached only with a journal, since posted and returned are both created under
        // the same condition.
        returned->rebind({key.tenant, amount, key.date});
        while (returned->next()) {
            const std::pair<std::int64_t, std::int64_t> payment{returned->integer("BatchID").value_or(0),
                                                                returned->integer("Record").value_or(0)};
            if (!checkNumbersAgree(returned->text("CheckNumber"), key.checkNumber) ||
                !claimedReturned.insert(payment).second)
                continue;
            ret.source = ReturnedPayment::Source::AlreadyReturned;
            ret.batchID = payment.first;
            ret.record = payment.second;
            ret.paymentDate = returned->text("PaymentDate");
            ret.postedAt = returned->text("PostedAt");
            ret.returnedOn = returned->text("ReturnDate");
            break;
        }
    }
    // The ledger rows the postings wrote for the payments found, read once the look-up is done.
    for (ReturnedPayment& ret : found.rows)
        if (ret.source == ReturnedPayment::Source::Posted) readReversedRows(g.database(), ret);
    return found;
}

void readReversedRows(HostDatabase& db, ReturnedPayment& ret) {
    // The payment's transaction is read without its amount. The fee's amount stays zero when no
    // fee row was written.
    ret.transaction = writtenTransaction(db, ret.batchID, ret.record, "Payment", nullptr);
    Money fee;
    ret.feeTransaction = writtenTransaction(db, ret.batchID, ret.record, "Fee", &fee);
    ret.fee = fee;
}

}  // namespace tp
