// PostingWrites: what one posting wrote to the host database, as its journal rows (Writes) tell it,
// and taking it back. Before an undo every row is checked: an added row must still hold exactly
// the fields it was written with, and a row whose balance the posting changed must still be there
// with the same key (its balance may have moved since: other activity is kept). The undo then
// subtracts from every balance the amounts the posting added to it and deletes every added row.
// It runs in the caller's transaction.
#pragma once

#include "FieldValue.h"
#include "Money.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tp {

class PostingJournal;

struct PostingWrite {
    std::int64_t step = 0;
    std::optional<std::int64_t> record;  // the review row, from 1
    std::string kind;                    // Payment, PaymentBalance, Fee, FeeBalance, Deposit, DepositSplit
    std::string table;
    std::int64_t rowid = 0;
    std::optional<std::string> rowValues;  // an added row as written
    std::string keyField;                  // a balance change: the row's key, its balance, the amount added
    FieldValue keyValue;
    std::string balanceField;
    Money amountAdded;

    // "the ledger transaction of payment 2 (Transactions row 12)".
    std::string description() const;
};

// A row that is no longer as the posting left it.
struct ChangedRow {
    PostingWrite write;
    std::string asWritten;  // the row as written (a balance row: its key)
    std::string now;        // the row now, or "(no such row)"
};

// The write of a batch's step.
PostingWrite readPostingWrite(const PostingJournal& journal, std::int64_t batchID, std::int64_t step);
// The first write of a batch (in the order they were written) whose row was changed or removed
// since, if any. Each table's rows are compared with their journal rows by one statement.
std::optional<ChangedRow> findChangedRow(const PostingJournal& journal, std::int64_t batchID);
// Subtracts from every balance the sum the batch added to it, and deletes the rows it added (each
// table's by one statement).
void takeBackWrites(const PostingJournal& journal, std::int64_t batchID);

}  // namespace tp
