// The query texts the program runs on the host database, in one place.
#pragma once

namespace tp::queries {

// The occupancy join: every unit whose tenant lives in a property of an owner (inner joins only, so
// their nesting does not matter). Columns of the four tables keep their names. 
inline constexpr const char* Occupancy =
    "SELECT Owners.*, Properties.*, Tenants.*, Units.* "
    "FROM Owners INNER JOIN Properties ON Owners.OwnerID = Properties.POwnerID "
    "INNER JOIN Tenants ON Properties.PropID = Tenants.TPropID "
    "INNER JOIN Units ON Tenants.TenantID = Units.UTenantID";

// The tables of the occupancy join, for a query that chooses its own columns: "SELECT ... FROM " and
// this.
inline constexpr const char* OccupancyTables =
    "Owners INNER JOIN Properties ON Owners.OwnerID = Properties.POwnerID "
    "INNER JOIN Tenants ON Properties.PropID = Tenants.TPropID "
    "INNER JOIN Units ON Tenants.TenantID = Units.UTenantID";

// The occupancy join in the order the database keeps the tenants, with the fields of the tenant
// participant file only (the rows' whole width would cost most of the file's time).
inline constexpr const char* OccupancyInTableOrder =
    "SELECT Owners.OwnerID, Properties.PropID, Units.UTenantID, Tenants.TenantID, Tenants.TCurrBal, "
    "Tenants.TStartDate, Tenants.TFirstName1, Tenants.TLastName1, Units.UAddress, Properties.PropCity, "
    "Properties.PropState, Properties.PropZip, Tenants.TACH "
    "FROM Owners INNER JOIN Properties ON Owners.OwnerID = Properties.POwnerID "
    "INNER JOIN Tenants ON Properties.PropID = Tenants.TPropID "
    "INNER JOIN Units ON Tenants.TenantID = Units.UTenantID "
    "ORDER BY Tenants.rowid, Units.rowid";

// The occupancy join with the setup file's fields only, in the order the database finds the rows,
// with the row numbers of the tenant and the unit (`TenantRow`, `UnitRow`) that end the file's
// order; SetupFileOrder orders it as the file is.
inline constexpr const char* SetupFileRows =
    "SELECT Owners.OwnerID, Owners.OFirstName1, Owners.OLastName1, Properties.PropID, Properties.PropName, "
    "Properties.PropAddress1, Properties.PropAddress2, Properties.PropCity, Properties.PropState, "
    "Properties.PropZip, Units.UTenantID, Units.UAddress, Tenants.rowid AS TenantRow, Units.rowid AS UnitRow "
    "FROM Owners INNER JOIN Properties ON Owners.OwnerID = Properties.POwnerID "
    "INNER JOIN Tenants ON Properties.PropID = Tenants.TPropID "
    "INNER JOIN Units ON Tenants.TenantID = Units.UTenantID";
// By owner, property and unit; rows alike in all three (identifiers the database holds twice) in
// the order of the tenant's and then the unit's row.
inline constexpr const char* SetupFileOrder =
    " ORDER BY Owners.OwnerID, Properties.PropID, Units.UTenantID, Tenants.rowid, Units.rowid";

// The look-ups of the payment file's keys: the first row (in table order) with the key number.
inline constexpr const char* PropertyOwnerByNumber =
    "SELECT POwnerID FROM Properties WHERE PropID = ? ORDER BY rowid LIMIT 1";
inline constexpr const char* UnitAddressByNumber = "SELECT UAddress FROM Units WHERE UTenantID = ? ORDER BY rowid LIMIT 1";
inline constexpr const char* TenantNameByNumber =
    "SELECT TFirstName1, TLastName1 FROM Tenants WHERE TenantID = ? ORDER BY rowid LIMIT 1";
// Whether the database holds at least one property, one unit and one tenant.
inline constexpr const char* PropertiesUnitsAndTenantsExist =
    "SELECT EXISTS (SELECT 1 FROM Properties) AND EXISTS (SELECT 1 FROM Units) AND EXISTS (SELECT 1 FROM Tenants) "
    "AS AllThree";

inline constexpr const char* CompanyFirstRow = "SELECT * FROM Company ORDER BY rowid LIMIT 1";

}  // namespace tp::queries
