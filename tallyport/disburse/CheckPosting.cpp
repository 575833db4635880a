/*
 * Posts one accepted check into the host tables: it finds the entered row, writes a printed check,
 * moves that check's type "C" splits to the printed splits (posting ledger splits through
 * LedgerBook), and deletes the entered check. The constructor prepares each statement once and
 * records the split rowids of the checks to post, which post rereads. Each check runs in its own
 * savepoint, so a failing one rolls back alone inside the caller's transaction.
 */
#include "CheckPosting.h"

#include "AppError.h"
#include "HostDatabase.h"
#include "StoredBalance.h"
#include "TextRules.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Database.h>

#include <unordered_set>

namespace tp {
namespace {

// The number of the entered check its splits point to: abs(CkID).
std::string enteredCheckNumber(const EnteredCheck& check) {
    // A CkID of -1042 gives "1042", the number its splits carry.
    std::string number = numericValueText(check.id);
    return number.front() == '-' ? number.substr(1) : number;
}

// A missing text binds as NULL, not as an empty string.
FieldValue textValue(const std::optional<std::string>& text) { return text ? FieldValue(*text) : nullValue(); }

// A number as text with its sign: a blank before 0 or more, nothing for an empty field.
std::string signedNumberText(const std::string& number) {
    const std::string trimmed = trim(number);
    if (trimmed.empty()) return {};
    const std::string value = isNumber(trimmed) ? numericValueText(trimmed) : trimmed;
    // "12" gives " 12" and "-12" stays "-12"; text that is not a number keeps its trimmed form.
    return value.front() == '-' ? value : " " + value;
}

// The rowid of a look-up's first row; the look-up is ended, so that it holds no lock.
std::optional<std::int64_t> firstRowid(ResultSet& lookup) {
    if (!lookup.next()) return std::nullopt;
    const std::optional<std::int64_t> row = lookup.integer("rowid");
    // Both look-ups return at most one row, so this second step ends the statement before the row
    // is returned.
    lookup.next();
    return row;
}

}  // namespace

std::string NotAblePostText(const EnteredCheck& check) {
    return "Not able to post check #" + signedNumberText(check.number) + " - post manually";
}

std::string NoLongerEnteredText(const EnteredCheck& check) {
    return "Check #" + signedNumberText(check.number) + " to " + check.payee.value_or("") +
           " was accepted by Orvanta, but it is no longer in the Entered Check File: it was not posted again.";
}

std::string NotPostedText(const EnteredCheck& check, const std::string& error) {
    return "The Orvanta service accepted check #" + signedNumberText(check.number) + " to " + check.payee.value_or("") +
           " for " + check.amount.toPlainText() + ", but it could not be posted (" + error +
           "). It was paid: post it manually, and do not pay it again.";
}

CheckPosting::CheckPosting(HostDatabase& db, const std::vector<EnteredCheck>& checks)
    : db_(db),
      ledgers_(db),
      addPrintedCheck_(db.query(
          "INSERT INTO CheckDepPrinted (CkPayee, CkVendorID, CkAmount, CkDate, CkInvoice, CkRemark, CkStatus, CkSplit, "
          "CkAccountID, CkPostToID, CkPostTo, CkNumber, CkType) VALUES (?, ?, ?, ?, ?, ?, 'P', 'Y', NULL, NULL, '', "
          "NULL, 'C')")),
      readSplit_(db.query("SELECT * FROM SplitChecks WHERE rowid = ?")),
      addPrintedSplit_(db.query("INSERT INTO SplitPrintedChecks (CkNumber, CkAmount, CkAccountID, CkPostToID, "
                                "CkRemark, CkStatus, CkType, CkPostTo) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")),
      removeSplit_(db.query("DELETE FROM SplitChecks WHERE rowid = ?")),
      findEnteredRow_(db.query("SELECT rowid FROM CheckEntered WHERE rowid = ? AND CkID = ?")),
      findEnteredCheck_(db.query("SELECT rowid FROM CheckEntered WHERE CkID = ? ORDER BY rowid LIMIT 1")),
      removeEnteredCheck_(db.query("DELETE FROM CheckEntered WHERE rowid = ?")) {
    std::unordered_set<std::string> numbers;
    for (const EnteredCheck& check : checks) numbers.insert(enteredCheckNumber(check));
    // Only splits whose CkNumber matches a check to post are kept, in rowid order.
    ResultSet splits = db.query("SELECT rowid, CkNumber FROM SplitChecks ORDER BY rowid");
    while (splits.next()) {
        std::string number = numericValueText(splits.text("CkNumber"));
        if (numbers.count(number)) splitRows_[number].push_back(splits.integer("rowid").value_or(0));
    }
}

std::optional<std::int64_t> CheckPosting::findEnteredCheck(const EnteredCheck& check) {
    const std::optional<std::int64_t> whole = numericValueWhole(check.id);
    // A whole-number CkID binds as an integer, any other as its text.
    const FieldValue id = whole ? FieldValue(*whole) : FieldValue(check.id);
    // The row the list was read from; should the table have been rebuilt since, the first row
    // with the check's CkID.
    findEnteredRow_.rebind({check.checkRow, id});
    if (std::optional<std::int64_t> row = firstRowid(findEnteredRow_)) return row;
    findEnteredCheck_.rebind({id});
    return firstRowid(findEnteredCheck_);
}

CheckPosting::Posted CheckPosting::post(const EnteredCheck& check) {
    // A failed check rolls back alone; RELEASE keeps its writes in the caller's transaction until
    // commit.
    db_.execute("SAVEPOINT posted_check");
    try {
        Posted posted = postInSavepoint(check);
        db_.execute("RELEASE posted_check");
        return posted;
    } catch (...) {
        try {
            // Undoes only this check's writes, then drops the savepoint; if either fails, the
            // first error is still the one rethrown.
            db_.connection().exec("ROLLBACK TO posted_check");
            db_.connection().exec("RELEASE posted_check");
        } catch (...) {
            // The transaction itself is gone: the caller's guard rolls back what is left.
        }
        throw;
    }
}

CheckPosting::Posted CheckPosting::postInSavepoint(const EnteredCheck& check) {
    std::vector<std::string> notices;
    const std::string number = enteredCheckNumber(check);
    const std::optional<std::int64_t> enteredRow = findEnteredCheck(check);
    // A check no longer entered is reported, not posted: nothing is written and entered is false.
    if (!enteredRow) return {false, 0, {NoLongerEnteredText(check)}};

    addPrintedCheck_.rebind({textValue(check.payee), check.vendorFlag, moneyValue(check.amount), textValue(check.date),
                            textValue(check.invoice), textValue(check.remark)});
    addPrintedCheck_.next();
    // The printed check's rowid becomes its splits' CkNumber and the returned printedCheck.
    const std::int64_t printedCheck = db_.connection().getLastInsertRowid();

    // A check without recorded splits gets an empty list and moves none.
    for (std::int64_t row : splitRows_[number]) {
        readSplit_.rebind({row});
        // A split deleted since the constructor read it is skipped.
        if (!readSplit_.next()) continue;
        // Only a split still of this check and of type "C" is moved.
        const bool moves = numericValueText(readSplit_.text("CkNumber")) == number && readSplit_.text("CkType") == "C";
        const std::optional<std::string> postTo = readSplit_.optionalText("CkPostTo");
        SplitPosting split;
        // An amount that cannot be read exactly stops the check's posting, as a balance does.
        std::optional<AppError> unreadable;
        try {
            split.amount =
                -storedBalance(readSplit_.column("CkAmount"), "the amount CkAmount of the split of check " + number)
                     .abs();
        } catch (const AppError& e) {
            unreadable = e;
        }
        if (unreadable) {
            // The read is ended before the throw, so the statement holds no lock.
            readSplit_.next();
            throw *unreadable;
        }
        split.postToId = readSplit_.value("CkPostToID");
        split.accountId = readSplit_.value("CkAccountID");
        split.remark = readSplit_.text("CkRemark");
        // The ledger code is CkPostTo's first character, 0 when it is missing or empty.
        split.code = postTo && !postTo->empty() ? postTo->front() : 0;
        const std::vector<FieldValue> printedSplit = {printedCheck,
                                                      moneyValue(split.amount),
                                                      split.accountId,
                                                      split.postToId,
                                                      readSplit_.value("CkRemark"),
                                                      readSplit_.value("CkStatus"),
                                                      readSplit_.value("CkType"),
                                                      readSplit_.value("CkPostTo")};
        // The row's values are gathered before this step ends the read, which happens for splits
        // that do not move too.
        readSplit_.next();
        if (!moves) continue;

        addPrintedSplit_.rebind(printedSplit);
        addPrintedSplit_.next();
        // A ledger split LedgerBook cannot post still moves; the check only gets a notice to post
        // it manually.
        if (LedgerBook::namesLedger(split.code) && !ledgers_.post(split, textValue(check.date)))
            notices.push_back(NotAblePostText(check));
        removeSplit_.rebind({row});
        removeSplit_.next();
    }

    // The entered check goes last, once all of its moving splits are written.
    removeEnteredCheck_.rebind({*enteredRow});
    removeEnteredCheck_.next();
    return {true, printedCheck, notices};
}

}  // namespace tp
