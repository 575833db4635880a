#include "RepeatedPayments.h"

#include "Globals.h"
#include "HostDatabase.h"
#include "JournalStamp.h"
#include "PaymentKey.h"
#include "PaymentReturns.h"
#include "PostingJournal.h"
#include "ReadSnapshot.h"
#include "StoredRows.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace tp {
namespace {

// "N of these payments look like payments X", or "N look like payments X" after the first part.
// The wording stays the same for one payment: it is the question users know and support quotes.
std::string counted(std::size_t n, const std::string& what, bool first) {
    return std::to_string(n) + (first ? " of these payments" : "") + " look like payments " + what;
}

// The journal's word that a payment was posted is taken only when the ledger holds the ledger
// transactions that posting wrote for it, as written: a host file restored from a backup, or a
// journal from another folder, does not. One statement per posting matched compares all its
// transactions with the ledger; the rows matching a payment the ledger does not hold are unmarked.
void forgetPaymentsNotInLedger(Globals& g,
                               const std::map<std::int64_t, std::map<std::int64_t, std::vector<std::size_t>>>& matched,
                               RepeatedPayments& found) {
    if (matched.empty()) return;
    HostDatabase& db = g.database();
    StoredRows stored(db);
    ResultSet missing = db.query(
        "SELECT DISTINCT w.Record FROM journal.Writes AS w LEFT JOIN main.Transactions AS t ON t.rowid = w.RowID "
        "WHERE w.BatchID = ? AND w.TableName = 'Transactions' AND w.RowValues IS NOT NULL AND w.Record IS NOT NULL "
        "AND w.RowValues IS NOT (CASE WHEN t.rowid IS NULL THEN NULL ELSE " +
        stored.rowText("Transactions", "t") + " END)");
    for (const auto& [batch, records] : matched) {
        for (bool row = missing.rerun({batch}); row; row = missing.next()) {
            const auto record = records.find(missing.integer("Record").value_or(0));
            if (record == records.end()) continue;
            for (const std::size_t i : record->second) found.rows[i].reset();
        }
    }
}

}  // namespace

std::string RepeatedPayment::note() const {
    if (kind == Kind::AlreadyPosted) return "Looks like a payment already posted on " + journalDayText(postedAt) + ".";
    if (kind == Kind::PresentedAgain)
        return "Presented again after a return: the same payment " +
               (postedAt.empty() ? "on row " + std::to_string(earlierRow + 1) + " of this file"
                                 : "posted on " + journalDayText(postedAt)) +
               " came back.";
    return "Looks like the payment on row " + std::to_string(earlierRow + 1) + " of this file.";
}

std::size_t RepeatedPayments::alreadyPosted() const {
    return static_cast<std::size_t>(std::count_if(rows.begin(), rows.end(), [](const auto& row) {
        return row && row->kind == RepeatedPayment::Kind::AlreadyPosted;
    }));
}

std::size_t RepeatedPayments::earlierInFile() const {
    return static_cast<std::size_t>(std::count_if(rows.begin(), rows.end(), [](const auto& row) {
        return row && row->kind == RepeatedPayment::Kind::EarlierInFile;
    }));
}

std::string RepeatedPayments::latestPostedAt() const {
    std::int64_t latest = 0;
    std::string at;
    for (const auto& row : rows)
        if (row && row->kind == RepeatedPayment::Kind::AlreadyPosted && row->batchID > latest) {
            latest = row->batchID;
            at = row->postedAt;
        }
    return at;
}

std::string RepeatedPayments::summary() const {
    const std::size_t posted = alreadyPosted(), earlier = earlierInFile();
    const std::string inFile = "listed earlier in the same file";
    if (posted == 0 && earlier == 0) return "";
    if (posted == 0) return counted(earlier, inFile, true) + ".";
    std::string text = counted(posted, "already posted on " + journalDayText(latestPostedAt()), true);
    if (earlier > 0) text += ", and " + counted(earlier, inFile, false);
    return text + ".";
}

std::string RepeatedPayments::question() const { return summary() + " Post them anyway?"; }

std::vector<std::string> RepeatedPayments::notes() const {
    std::vector<std::string> all;
    all.reserve(rows.size());
    for (const auto& row : rows) all.push_back(row ? row->note() : std::string());
    return all;
}

RepeatedPayments FindRepeatedPayments(Globals& g, const std::vector<PaymentRecord>& rows,
                                      const PaymentReturns* returns) {
    RepeatedPayments found;
    found.rows.resize(rows.size());
    std::vector<PaymentKey> keys;
    keys.reserve(rows.size());
    for (const PaymentRecord& row : rows) keys.push_back(PaymentKey::of(row));

    // The payments the review's own returns claim: postings' payments, and rows of the review.
    std::set<std::pair<std::int64_t, std::int64_t>> claimedPosted;
    std::vector<bool> claimedRow(rows.size(), false);
    // A return already recorded is not posted, so it repeats nothing and nothing repeats it.
    auto leftOut = [returns](std::size_t i) { return returns && returns->alreadyRecorded(i); };
    if (returns)
        for (std::size_t i = 0; i < returns->rows.size() && i < rows.size(); ++i) {
            if (!returns->isReturn[i]) continue;
            const ReturnedPayment& ret = returns->rows[i];
            if (ret.source == ReturnedPayment::Source::Posted) claimedPosted.insert({ret.batchID, ret.record});
            if (ret.source == ReturnedPayment::Source::EarlierRow && ret.earlierRow < rows.size())
                claimedRow[ret.earlierRow] = true;
        }

    // Compared with the postings on record when there is one not undone. A match whose return
    // stands, or that a return under review claims, is a payment presented again; any other match
    // (the latest first) makes the row already posted. All look-ups in one read transaction.
    std::optional<ReadSnapshot> snapshot;
    if (PostingJournal::exists(g)) snapshot.emplace(PostingJournal::open(g).database());
    if (snapshot && PostingJournal::open(g)
                                         .database()
                                         .query("SELECT 1 FROM journal.Batches WHERE UndoneAt IS NULL LIMIT 1")
                                         .next()) {
        ResultSet posted = PostingJournal::open(g).database().query(
            "SELECT b.BatchID, p.Record, b.PostedAt, EXISTS (SELECT 1 FROM journal.Returns r JOIN journal.Batches rb "
            "ON rb.BatchID = r.BatchID WHERE rb.UndoneAt IS NULL AND r.ReturnedBatchID = p.BatchID "
            "AND r.ReturnedRecord = p.Record) AS Returned FROM journal.Payments p "
            "JOIN journal.Batches b ON b.BatchID = p.BatchID "
            "WHERE p.TenantID = ? AND p.PaymentDate = ? AND p.Amount = ? AND p.PropertyID = ? AND p.UnitID = ? "
            "AND p.CheckNumber = ? AND b.UndoneAt IS NULL ORDER BY b.BatchID DESC, p.Record DESC");
        // The review rows each posting matched, by the posting and its payment record.
        std::map<std::int64_t, std::map<std::int64_t, std::vector<std::size_t>>> matched;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (leftOut(i)) continue;
            const PaymentKey& key = keys[i];
            posted.rebind({key.tenant, key.date, key.amount, key.property, key.unit, key.checkNumber});
            std::optional<RepeatedPayment> again;
            std::int64_t record = 0, againRecord = 0;
            while (posted.next()) {
                const std::int64_t batch = posted.integer("BatchID").value_or(0);
                record = posted.integer("Record").value_or(0);
                const bool cameBack =
                    posted.integer("Returned").value_or(0) != 0 || claimedPosted.count({batch, record}) > 0;
                if (!cameBack) {
                    found.rows[i] =
                        RepeatedPayment{RepeatedPayment::Kind::AlreadyPosted, batch, posted.text("PostedAt"), 0};
                    break;
                }
                if (!again) {
                    again = RepeatedPayment{RepeatedPayment::Kind::PresentedAgain, batch, posted.text("PostedAt"), 0};
                    againRecord = record;
                }
            }
            if (!found.rows[i] && again) {
                found.rows[i] = again;
                record = againRecord;
            }
            if (found.rows[i]) matched[found.rows[i]->batchID][record].push_back(i);
        }
        forgetPaymentsNotInLedger(g, matched, found);
    }

    std::map<PaymentKey, std::size_t> first;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (leftOut(i)) continue;
        const auto [earlier, isNew] = first.emplace(keys[i], i);
        if (isNew || (found.rows[i] && found.rows[i]->kind == RepeatedPayment::Kind::AlreadyPosted)) continue;
        const bool cameBack = claimedRow[earlier->second] || claimedRow[i];
        if (cameBack && found.rows[i]) continue;  // presented again after a posted payment's return
        found.rows[i] =
            RepeatedPayment{cameBack ? RepeatedPayment::Kind::PresentedAgain : RepeatedPayment::Kind::EarlierInFile, 0,
                            "", earlier->second};
    }
    return found;
}

}  // namespace tp
