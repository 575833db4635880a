/*
 * Posts one split of a paid check to a ledger balance and writes its Transactions row, using
 * statements prepared once in the constructor. Every look-up returns the same columns (rowid,
 * balance, owner, keyValue, property), so find reads any of the four tables alike. post picks the
 * look-ups by post-to code and collects every balance change before writing any. It runs the
 * updates and the insert only once all look-ups have succeeded, so a missing record returns false
 * with nothing written.
 */
#include "LedgerBook.h"

#include "HostDatabase.h"
#include "PostingPlan.h"
#include "StoredBalance.h"

#include <SQLiteCpp/Column.h>

#include <exception>

#include <vector>

namespace tp {
namespace {

// Every look-up gives the same columns: the row, its balance, and the values of the ledger chain.
std::string lookup(const char* balance, const char* chainColumns, const char* table, const char* key) {
    // For example, lookup("OCurrBal", ..., "Owners", "OwnerID") gives "SELECT rowid, OCurrBal AS
    // balance, NULL AS owner, ... FROM Owners WHERE OwnerID = ? ORDER BY rowid LIMIT 1". A key
    // matching several rows takes the one with the lowest rowid.
    return std::string("SELECT rowid, ") + balance + " AS balance, " + chainColumns + " FROM " + table + " WHERE " +
           key + " = ? ORDER BY rowid LIMIT 1";
}

}  // namespace

// The unit look-up is keyed on UTenantID, so a unit is found by its tenant's number, not by a unit
// number of its own.
LedgerBook::LedgerBook(HostDatabase& db)
    : findOwner_(
          db.query(lookup("OCurrBal", "NULL AS owner, NULL AS keyValue, NULL AS property", "Owners", "OwnerID"))),
      findProperty_(db.query(
          lookup("PCurrBal", "POwnerID AS owner, PropID AS keyValue, NULL AS property", "Properties", "PropID"))),
      findTenant_(
          db.query(lookup("TCurrBal", "NULL AS owner, NULL AS keyValue, TPropID AS property", "Tenants", "TenantID"))),
      findUnit_(
          db.query(lookup("UCurrBal", "NULL AS owner, NULL AS keyValue, NULL AS property", "Units", "UTenantID"))),
      updateOwner_(db.query("UPDATE Owners SET OCurrBal = ? WHERE rowid = ?")),
      updateProperty_(db.query("UPDATE Properties SET PCurrBal = ? WHERE rowid = ?")),
      updateTenant_(db.query("UPDATE Tenants SET TCurrBal = ? WHERE rowid = ?")),
      updateUnit_(db.query("UPDATE Units SET UCurrBal = ? WHERE rowid = ?")),
      addTransaction_(db.query(
          "INSERT INTO Transactions (TransAmount, TransDate, TransAccountID, TransPostToID, TransStatus, TransType, "
          "TransTax, TransRemark, TransCheckNumber, TransOID, TransPID, TransTID, TransUID) "
          "VALUES (?, ?, ?, ?, ?, 'C', 'N', ?, NULL, ?, ?, ?, ?)")) {}

bool LedgerBook::namesLedger(char code) {
    return code == 'U' || code == 'B' || code == 'T' || code == 'O' || code == 'P';
}

std::optional<LedgerBook::Record> LedgerBook::find(ResultSet& lookup, const FieldValue& key, const char* balanceName) {
    lookup.rebind({key});
    if (!lookup.next()) return std::nullopt;
    Record record;
    record.rowid = lookup.integer("rowid").value_or(0);
    record.owner = lookup.value("owner");
    record.key = lookup.value("keyValue");
    record.property = lookup.value("property");
    // A balance is read exactly or not at all: one that cannot be read stops this check's posting.
    std::exception_ptr unreadable;
    // The error is caught and kept rather than left to escape here, so that the statement is still
    // stepped past its row below before the error is thrown again.
    try {
        record.balance = storedBalance(lookup.column("balance"),
                                       std::string("the balance ") + balanceName + "=" + describeValue(key));
    } catch (...) {
        unreadable = std::current_exception();
    }
    lookup.next();  // ends the statement, so that it holds no lock between checks
    if (unreadable) std::rethrow_exception(unreadable);
    return record;
}

bool LedgerBook::post(const SplitPosting& split, const FieldValue& date) {
    const FieldValue& number = split.postToId;
    std::vector<BalanceChange> changes;
    // The chain defaults to 0 for levels a code does not reach. An 'O' split writes its owner
    // number, with property, tenant and unit all 0.
    FieldValue owner = std::int64_t(0), property = std::int64_t(0), tenant = std::int64_t(0), unit = std::int64_t(0);
    switch (split.code) {
    case 'O': {
        auto found = find(findOwner_, number, "OCurrBal of Owners OwnerID");
        if (!found) return false;
        changes.push_back({&updateOwner_, found->rowid, found->balance});
        owner = number;
        break;
    }
    case 'P': {
        auto found = find(findProperty_, number, "PCurrBal of Properties PropID");
        if (!found) return false;
        changes.push_back({&updateProperty_, found->rowid, found->balance});
        owner = found->owner;
        property = number;
        break;
    }
    case 'U':
    case 'T':
    // All three codes need the tenant and the tenant's property to complete the chain. 'T' changes
    // only the tenant balance, 'U' only the unit balance, and 'B' both, tenant first. For 'U' and
    // 'B' a missing unit returns false before anything is written.
    case 'B': {
        auto foundTenant = find(findTenant_, number, "TCurrBal of Tenants TenantID");
        if (!foundTenant) return false;
        auto foundProperty = find(findProperty_, foundTenant->property, "PCurrBal of Properties PropID");
        if (!foundProperty) return false;
        if (split.code != 'U') changes.push_back({&updateTenant_, foundTenant->rowid, foundTenant->balance});
        if (split.code != 'T') {
            auto foundUnit = find(findUnit_, number, "UCurrBal of Units UTenantID");
            if (!foundUnit) return false;
            changes.push_back({&updateUnit_, foundUnit->rowid, foundUnit->balance});
        }
        owner = foundProperty->owner;
        property = foundProperty->key;
        tenant = unit = number;
        break;
    }
    // Any other code counts as posted and writes nothing, which matches namesLedger accepting only
    // the five codes above.
    default: return true;
    }
    // Each new balance is the stored one plus the split's amount, which is 0 or below. A balance
    // of 500.00 and a split of -120.00 store 380.00.
    for (const BalanceChange& change : changes) {
        change.update->rebind({moneyValue(change.balance + split.amount), change.rowid});
        change.update->next();
    }
    // The transaction amount is the negated absolute value, so it is negative whatever the split's
    // sign: both 120.00 and -120.00 write -120.00. TransStatus gets the post-to code.
    addTransaction_.rebind({moneyValue(-split.amount.abs()), date, split.accountId, number, std::string(1, split.code),
                           split.remark, owner, property, tenant, unit});
    addTransaction_.next();
    return true;
}

}  // namespace tp
