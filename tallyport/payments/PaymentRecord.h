// PaymentRecord: one payment under review, as the review screen, its printout, the command line and
// the ledger posting all see it: the twelve text cells of the review table (owner, the three keys
// as the service sent them, unit address, tenant name, amount, date, check number, deposit date,
// method and transaction type), the line of the payment file it came from, and which of the three
// look-ups found nothing (the cell then holds its "cannot post" marker). Dates and amounts stay
// text as the service sent them; the helpers read them the way the posting does.
#pragma once

#include "Money.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace tp {

enum class PaymentColumn : std::size_t {
    OID,
    PID,
    UID,
    TID,
    RentalUnitAddress,
    TenantName,
    Amount,
    Date,
    CheckNumber,
    DepositDate,
    Method,
    TransType,
};

inline constexpr std::size_t PaymentColumnCount = 12;

// The review grid's column captions, in column order.
inline constexpr std::array<const char*, PaymentColumnCount> PaymentColumnCaptions = {
    "OID",  "PID",     "UID",          "TID",    "Rental Unit Address", "Tenant Name", "Amount",
    "Date", "Check #", "Deposit Date", "Method", "Trans Type",
};

inline constexpr const char* OwnerNotFoundMarker = "(Owner not found - cannot post!)";
inline constexpr const char* NotFoundMarker = "(not found - cannot post!)";

// Why the posting refuses a record's Amount cell: not a number ("12-", "1e3"), too large for
// currency, or not a value the ledgers' amounts hold exactly.
enum class AmountRefusal { None, NotANumber, TooLarge, NotExact };

struct PaymentRecord {
    std::array<std::string, PaymentColumnCount> cells;
    // The line of the payment file the record was read from, counted from 1.
    std::size_t lineNumber = 0;
    bool ownerFound = false;
    bool unitFound = false;
    bool tenantFound = false;
    // The bank's return reason code ("R01") a returned payment's record carried after its nine
    // fields; "" for none (and for any text there that is no such code).
    std::string returnReason;

    const std::string& cell(PaymentColumn column) const { return cells[static_cast<std::size_t>(column)]; }
    std::string& cell(PaymentColumn column) { return cells[static_cast<std::size_t>(column)]; }

    // The numeric value of the Amount cell, with its sign (the totals and the posting take its
    // absolute value, the printed total adds it as it is); error 6 when it is too large.
    Money amount() const;
    // The Amount cell as the grid shows it: the "Currency" form when the cell is a number, the text
    // itself otherwise (also when the number is too large for currency).
    std::string amountText() const;
    // Whether the posting refuses the Amount cell, and why: the posting and the review (which
    // marks the row and leaves it out of its total) read it by this one rule.
    AmountRefusal amountRefusal() const;
    // The number a key cell (OID, PID, UID or TID) stands for: the numeric value of the cell
    // without its first character ("T0045" gives "45").
    std::string keyNumber(PaymentColumn keyColumn) const;
    // The check number as the posting writes it: the numeric value of the first nine characters
    // of the Check # cell ("001234" gives "1234"), nothing when the cell is empty.
    std::optional<std::string> checkNumber() const;
};

}  // namespace tp
