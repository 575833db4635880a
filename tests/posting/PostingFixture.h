// The small portfolio the posting tests post to (Google Test and Qt Test alike): owners whose fees
// are 8%, 25, null, blank and "abc", and a property whose owner is missing; six tenants with their
// units, a tenant without a unit and a unit without a tenant; a unit and a tenant balance that are
// not zero. With the ID file's account defaults, its payment file records, and the rows of a table
// rendered as the dry run renders values.
#pragma once

#include "AccountDefaults.h"
#include "HostDatabase.h"
#include "PostingPlan.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <string>
#include <vector>

namespace tp::test {

inline constexpr const char* PostingPortfolio = R"SQL(
INSERT INTO Owners (OwnerID, OFirstName1, OLastName1, OMgmtFee) VALUES
  (1, 'Ann', 'Lee', '8%'), (2, 'Bo', 'Ray', '25'), (3, 'Cy', 'Fox', NULL), (4, 'Di', 'Orr', '  '),
  (5, 'Ed', 'Poe', 'abc');
INSERT INTO Properties (PropID, POwnerID) VALUES (10, 1), (20, 2), (30, 3), (40, 4), (50, 5), (60, 99);
INSERT INTO Tenants (TenantID, TPropID, TFirstName1, TLastName1, TCurrBal) VALUES
  (101, 10, 'Maria', 'Garcia', 5), (102, 20, 'James', 'Wilson', 0), (103, 30, 'Priya', 'Patel', 0),
  (104, 40, 'Sam', 'Taylor', 0), (105, 50, 'Noah', 'Chen', 0), (106, 60, 'Lin', 'Okafor', 0),
  (107, 10, 'Emily', 'Nguyen', 0);
INSERT INTO Units (UTenantID, UAddress, UCurrBal) VALUES
  (101, '12 Oak St Apt 1', 10), (102, '300 Harbor Rd #5', 0), (103, '5 Cedar Ln A', 0), (104, '5 Cedar Ln B', 0),
  (105, '9 Pine St', 0), (106, '1 Elm St', 0), (108, '2 Elm St', 0);
)SQL";

// A payment file record: property, unit and tenant number (the same), amount, date, check number,
// method, type.
inline std::string paymentRecord(int property, int tenant, const std::string& amount, const std::string& date,
                                 const std::string& check, const std::string& method, const std::string& type) {
    return "P" + std::to_string(property) + ",U" + std::to_string(tenant) + ",T" + std::to_string(tenant) + "," +
           amount + "," + date + "," + check + ",12/02/2026," + method + "," + type + "\n";
}

inline AccountDefaults postingDefaults() {
    AccountDefaults defaults;
    defaults.RentIncomeDefault = "Rent Income;B-4000";
    defaults.RentRemarkDefault = "MONTH Rent";
    defaults.LateFeeDefault = "Late Fee Received;T-4050";
    defaults.LateFeeRemarkDefault = "Late fee MONTH";
    defaults.MgmtFeeDefault = "Management Fees;O-4100";
    defaults.MgmtFeeRemarkDefault = " MONTH Management Fee ";
    return defaults;
}

// The day the tests' postings are made on (TestToday), as a posting dates what it writes, and its
// month as the remarks name it.
inline constexpr const char* PostingDay = "2027-01-04";
inline constexpr const char* PostingMonth = "January";

// A value read back as the value a posting writes.
inline FieldValue columnValue(const SQLite::Column& column) {
    if (column.isInteger()) return column.getInt64();
    if (column.isFloat()) return column.getDouble();
    if (column.isText()) return column.getString();
    return nullValue();
}

// Each row of a query as its values joined by "|", every value as the dry run shows it.
inline std::vector<std::string> tableRows(SQLite::Database& db, const std::string& sql) {
    SQLite::Statement query(db, sql);
    std::vector<std::string> rows;
    while (query.executeStep()) {
        std::string row;
        for (int i = 0; i < query.getColumnCount(); ++i)
            row += (i ? "|" : "") + describeValue(columnValue(query.getColumn(i)));
        rows.push_back(row);
    }
    return rows;
}
inline std::vector<std::string> tableRows(HostDatabase& db, const std::string& sql) {
    return tableRows(db.connection(), sql);
}

}  // namespace tp::test
