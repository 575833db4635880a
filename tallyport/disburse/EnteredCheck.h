// EnteredCheck: one row of the disbursement list: an entered check (not yet printed) whose payee
// is an owner or a vendor enrolled for Orvanta, with the payee it was matched to. A check whose
// payee matches two enrolled owners gives two rows. The row keeps the check's values as they were
// read, absent values included, since an accepted check is copied to the register from them.
#pragma once

#include "FieldValue.h"
#include "Money.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tp {

enum class PayeeKind { Owner, Vendor };

struct EnteredCheck {
    // Where the row came from: the CheckEntered row and the Owners or Vendors row it matched.
    std::int64_t checkRow = 0;
    std::int64_t payeeRow = 0;
    PayeeKind kind = PayeeKind::Owner;

    std::string id;      // CkID as text ("1042")
    std::string number;  // CkNumber as text, "" when absent
    std::optional<std::string> payee;
    std::optional<std::string> date;  // ISO (YYYY-MM-DD)
    std::optional<std::string> invoice;
    std::optional<std::string> remark;
    Money amount;
    // Why CkAmount cannot be read as an exact amount (a text such as "1,250.00", NULL); "" when it
    // can. Such a check is listed, never sent.
    std::string amountProblem;
    FieldValue vendorFlag;  // CkVendorID as stored (-1 for a vendor check)

    // The payee: the negated OwnerID of an owner, the VenID of a vendor.
    std::int64_t idField = 0;
    // An owner's check made out to the second name pair (OFirstName2, OLastName2).
    bool secondOwner = false;
    // The two name columns: OLastName1 and OFirstName1 of an owner, VenName and VenContact of a
    // vendor.
    std::string name1;
    std::string name2;

    // The payee's number: abs(IDField).
    std::int64_t payeeNumber() const { return idField < 0 ? -idField : idField; }
};

}  // namespace tp
