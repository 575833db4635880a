// LedgerBook: posting one split of a paid check to the ledger its post-to code names: the balance
// of the owner ("O"), property ("P"), unit ("U"), tenant ("T"), or tenant and then unit ("B") drops
// by the split's amount, and one Transactions row (type "C", tax "N", status the post-to code)
// carries the ledger chain: owner, property, tenant and unit. A split whose ledger record is
// missing, or whose chain cannot be completed (the tenant or its property is missing), writes
// nothing at all, so that it can be posted by hand in one piece. A balance that is not a plain
// number (StoredBalance) is an error naming it, which rolls the whole check's posting back. The
// statements are prepared once for a whole run; the caller holds the transaction.
#pragma once

#include "FieldValue.h"
#include "Money.h"
#include "ResultSet.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tp {

class HostDatabase;

// The split posting values.
struct SplitPosting {
    Money amount;  // 0 or below
    FieldValue postToId;
    FieldValue accountId;
    std::string remark;
    char code = 0;  // first character of CkPostTo
};

class LedgerBook {
public:
    explicit LedgerBook(HostDatabase& db);

    // Whether a post-to code names a ledger ("U", "B", "T", "O", "P"); other splits post nothing.
    static bool namesLedger(char code);

    // Posts the split; `date` is the check's date. False, with nothing written, when a record the
    // posting needs is missing.
    bool post(const SplitPosting& split, const FieldValue& date);

private:
    struct Record {
        std::int64_t rowid = 0;
        Money balance;
        FieldValue owner;     // a property's POwnerID
        FieldValue key;       // a property's PropID
        FieldValue property;  // a tenant's TPropID
    };
    struct BalanceChange {
        ResultSet* update;
        std::int64_t rowid;
        Money balance;
    };

    // Throws, naming the balance, when the balance cannot be read exactly.
    std::optional<Record> find(ResultSet& lookup, const FieldValue& key, const char* balanceName);

    ResultSet findOwner_, findProperty_, findTenant_, findUnit_;
    ResultSet updateOwner_, updateProperty_, updateTenant_, updateUnit_;
    ResultSet addTransaction_;
};

}  // namespace tp
