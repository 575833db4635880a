#include "CheckList.h"

#include "AppError.h"
#include "HostDatabase.h"
#include "StoredBalance.h"

#include <SQLiteCpp/Column.h>

namespace tp {
namespace {

// A name pair as the list matches it: first and last name joined with one blank and trimmed; a
// missing part counts as empty.
std::string namePair(const char* first, const char* last) {
    return std::string("trim(ifnull(Owners.") + first + ", '') || ' ' || ifnull(Owners." + last + ", ''))";
}

// The payee as the list matches it.
constexpr const char* Payee = "trim(CheckEntered.CkPayee)";

// Each check's payee is looked up among the names of the enrolled owners (both pairs, each owner
// once per name) or vendors: CROSS JOIN keeps the checks as the outer loop, so that the engine
// indexes the names instead of comparing every check with every payee. An empty name matches
// nobody, so neither does an empty payee. A missing name part counts as empty in the look-up, so
// that an owner without a first name is found by the rest of the name; the second pair's mark on
// the bill line, though, needs both of its parts present: a missing one means no mark.
std::string ownerHalf() {
    const std::string pair1 = namePair("OFirstName1", "OLastName1");
    const std::string pair2 = namePair("OFirstName2", "OLastName2");
    return "SELECT CheckEntered.*, -Owners.OwnerID AS IDField, Owners.OLastName1, Owners.OFirstName1, 0 AS tp_Half, "
           "CheckEntered.rowid AS tp_CheckRow, Owners.rowid AS tp_PayeeRow, (Owners.OFirstName2 IS NOT NULL AND "
           "Owners.OLastName2 IS NOT NULL AND " +
           std::string(Payee) + " = " + pair2 +
           " COLLATE NOCASE) AS tp_SecondOwner FROM CheckEntered CROSS JOIN (SELECT Owners.rowid AS tp_Owner, " +
           pair1 + " COLLATE NOCASE AS tp_Name FROM Owners WHERE Owners.OACH = 'Y' UNION SELECT Owners.rowid, " +
           pair2 + " FROM Owners WHERE Owners.OACH = 'Y') AS EnrolledOwners ON EnrolledOwners.tp_Name = " + Payee +
           " AND EnrolledOwners.tp_Name <> '' INNER JOIN Owners ON Owners.rowid = EnrolledOwners.tp_Owner";
}

std::string vendorHalf() {
    return std::string("SELECT CheckEntered.*, Vendors.VenID, Vendors.VenName, Vendors.VenContact, 1, ") +
           "CheckEntered.rowid, Vendors.rowid, 0 FROM CheckEntered CROSS JOIN (SELECT DISTINCT Vendors.rowid AS "
           "tp_Vendor, "
           "trim(Vendors.VenName) COLLATE NOCASE AS tp_Name FROM Vendors WHERE Vendors.VACH = 'Y') AS EnrolledVendors "
           "ON EnrolledVendors.tp_Name = " +
           Payee +
           " AND EnrolledVendors.tp_Name <> '' INNER JOIN Vendors ON Vendors.rowid = EnrolledVendors.tp_Vendor "
           "WHERE CheckEntered.CkVendorID = -1";
}

// Owners before vendors, each half by check and payee as the tables keep them: "Entry Order", and
// the last keys of every other order.
constexpr const char* Keys = "tp_Half, tp_CheckRow, tp_PayeeRow";

std::string orderBy(SortOrder order) {
    switch (order) {
    case SortOrder::Payee: return std::string(" ORDER BY CkPayee, CkDate, ") + Keys;
    case SortOrder::Date: return std::string(" ORDER BY CkDate, CkPayee, ") + Keys;
    case SortOrder::Amount: return std::string(" ORDER BY CkAmount, CkDate, ") + Keys;
    case SortOrder::EntryOrder: break;
    }
    return std::string(" ORDER BY ") + Keys;
}

// CkAmount read exactly; 0 with the reason when it cannot be.
Money exactAmount(const ResultSet& rows, EnteredCheck& check) {
    const std::string name = "the amount CkAmount of check " + check.id;
    try {
        if (rows.isNull("CkAmount"))
            throw AppError(err::InvalidUseOfNull, "Invalid use of Null: " + name + " is empty.");
        return storedBalance(rows.column("CkAmount"), name);
    } catch (const AppError& e) {
        check.amountProblem = e.description();
        return Money();
    }
}

}  // namespace

std::string CheckListSql(SortOrder order) { return ownerHalf() + " UNION ALL " + vendorHalf() + orderBy(order); }

std::vector<EnteredCheck> LoadCheckList(HostDatabase& db, SortOrder order) {
    std::vector<EnteredCheck> list;
    ResultSet rows = db.query(CheckListSql(order));
    while (rows.next()) {
        EnteredCheck c;
        c.checkRow = rows.integer("tp_CheckRow").value_or(0);
        c.payeeRow = rows.integer("tp_PayeeRow").value_or(0);
        c.kind = rows.integer("tp_Half").value_or(0) == 0 ? PayeeKind::Owner : PayeeKind::Vendor;
        c.id = rows.text("CkID");
        c.number = rows.text("CkNumber");
        c.payee = rows.optionalText("CkPayee");
        c.date = rows.optionalText("CkDate");
        c.invoice = rows.optionalText("CkInvoice");
        c.remark = rows.optionalText("CkRemark");
        c.amount = exactAmount(rows, c);
        c.vendorFlag = rows.value("CkVendorID");
        c.idField = rows.integer("IDField").value_or(0);
        c.secondOwner = rows.integer("tp_SecondOwner").value_or(0) != 0;
        c.name1 = rows.text("OLastName1");
        c.name2 = rows.text("OFirstName1");
        list.push_back(std::move(c));
    }
    return list;
}

}  // namespace tp
