#include "EnrolmentKind.h"

#include "Globals.h"
#include "LoginCommand.h"
#include "ParticipantUploads.h"
#include "TenantListFile.h"

namespace tp {
namespace {

constexpr const char* UpdatePSNText =
    "Once you have updated the Hestora, this screen will also automatically update the online Pelwin Manager's "
    "Toolbox, when you click 'Save and Exit'.";

// Widths of the tenant columns the sort entries set, in the order TID, Owner Last, Owner First,
// Property Name, Rental Unit Address, Tenant Last, Tenant First.
std::vector<std::pair<std::string, int>> tenantWidths(std::initializer_list<int> twips) {
    static const char* const captions[] = {
        "TID", "Owner Last", "Owner First", "Property Name", "Rental Unit Address", "Tenant Last", "Tenant First"};
    std::vector<std::pair<std::string, int>> widths;
    const char* const* caption = captions;
    for (int width : twips) widths.emplace_back(*caption++, width);
    return widths;
}

// Closing the changed tenant list writes the tenant participant file and sends it.
bool sendTenantList(Globals& g, Messenger& messenger, const UploaderFactory& makeUploader) {
    if (!LoginCheck(g.Login, messenger)) return false;
    WriteTenantListFile(g, messenger);
    return UploadTenantList(g, messenger, makeUploader);
}

EnrolmentKind makeTenantKind() {
    EnrolmentKind k;
    k.formName = "frmTenantUpdate";
    k.title = "Orvanta Tenant Update";
    k.plural = "tenants";
    k.query =
        "SELECT Tenants.rowid AS RowKey, Owners.OwnerID, Tenants.TPropID, Tenants.TenantID, Owners.OLastName1, "
        "Owners.OFirstName1, Properties.PropName, Units.UAddress, Tenants.TLastName1, Tenants.TFirstName1, "
        "Tenants.TPayment, Tenants.TACH "
        "FROM Owners INNER JOIN Properties ON Owners.OwnerID = Properties.POwnerID "
        "INNER JOIN Tenants ON Properties.PropID = Tenants.TPropID "
        "INNER JOIN Units ON Tenants.TenantID = Units.UTenantID";
    k.participantsFilter = " WHERE trim(substr(Tenants.TACH, 1, 1)) = 'Y' COLLATE NOCASE";
    k.rowOrder = "Tenants.rowid, Units.rowid";
    k.flagTable = "Tenants";
    k.flagField = "TACH";
    k.idField = "TenantID";
    k.columns = {
        {"OID", "OwnerID", 0},
        {"PID", "TPropID", 0},
        {"TID", "TenantID", 500},
        {"Owner Last", "OLastName1", 2500},
        {"Owner First", "OFirstName1", 1500},
        {"Property Name", "PropName", 3000},
        {"Rental Unit Address", "UAddress", 3000},
        {"Tenant Last", "TLastName1", 2000},
        {"Tenant First", "TFirstName1", 2000},
        {"Payment", "TPayment", 1300, CellFormat::Currency},
        {"Orvanta", "TACH", 900},
    };
    k.sorts = {
        {"Owner Name", " ORDER BY Owners.OLastName1, Owners.OFirstName1, Properties.PropName, Units.UAddress",
         tenantWidths({500, 2500, 1500, 0, 3000, 2000, 0})},
        {"Property/Building Name", " ORDER BY PropName, UAddress", tenantWidths({500, 0, 0, 3465, 3500, 2000, 0})},
        {"Rental Unit Address", " ORDER BY UAddress, UNumber", tenantWidths({500, 0, 0, 0, 4465, 2500, 2000})},
        {"Tenant Name", " ORDER BY TLastName1, TFirstName1", tenantWidths({500, 0, 0, 0, 4465, 2500, 2000})},
        {"Orvanta", " ORDER BY TACH, TLastName1, TFirstName1", tenantWidths({500, 0, 0, 0, 4465, 2500, 2000})},
    };
    k.initialSort = 2;
    k.displayEntries = {"Show Orvanta Tenants", "Show All Tenants"};
    k.validationMessage =
        "Please enter 'Y' if this Tenant uses the Orvanta or 'N' if not. If you want to permanently DELETE this Tenant "
        "from Orvanta, enter a 'D'.";
    k.selectAllCaption = "Select or de-select  ALL TENANTS for Orvanta";
    k.selectAllTitle = "Tenant Update";
    k.activateAllQuestion = "Are you SURE you want to change ALL Tenants to ACTIVATE Orvanta?";
    k.removeAllQuestion = "Are you SURE you want to REMOVE ALL Tenants from Orvanta?";
    k.selectAllPath = SelectAllPath::ThroughList;
    k.listedCaption = "Tenants Listed:";
    k.texts = {
        {"txtTenantUpdate",
         "This is where you can add, edit or remove Tenants that use the Orvanta service. If you want a Tenant to be "
         "included, type a 'Y' in the 'Orvanta' field."},
        {"labTID", "Note: the TID is the unique Tenant ID needed for each Tenant's login."},
        {"labUpdatePSN",
         "After you have updated this screen, your changes will also automatically be updated in the online Pelwin "
         "Manager's Toolbox, once you click 'Save and Exit'."},
    };
    k.hasExport = true;
    k.upload = sendTenantList;
    return k;
}

EnrolmentKind makeOwnerKind() {
    EnrolmentKind k;
    k.formName = "frmOwnerUpdate";
    k.title = "Orvanta Owner Update";
    k.plural = "owners";
    k.query =
        "SELECT Owners.rowid AS RowKey, Owners.OwnerID, Owners.OLastName1, Owners.OFirstName1, Owners.OACH "
        "FROM Owners";
    k.participantsFilter = " WHERE trim(substr(Owners.OACH, 1, 1)) = 'Y' COLLATE NOCASE";
    k.rowOrder = "Owners.rowid";
    k.flagTable = "Owners";
    k.flagField = "OACH";
    k.idField = "OwnerID";
    k.columns = {{"Owner Last", "OLastName1", 2500}, {"Owner First", "OFirstName1", 2000}, {"Orvanta", "OACH", 900}};
    k.sorts = {{"Owner Name", " ORDER BY Owners.OLastName1, Owners.OFirstName1", {}},
               {"Orvanta", " ORDER BY OACH, OLastName1, OFirstName1", {}}};
    k.initialSort = 0;
    k.displayEntries = {"Show Orvanta Owners", "Show All Owners"};
    k.validationMessage =
        "Please enter 'Y' if this Owner uses the Orvanta or 'N' if not. If you want to permanently DELETE this Owner "
        "from Orvanta enter a 'D'.";
    k.selectAllCaption = "Select or de-select  ALL OWNERS for Orvanta";
    k.selectAllTitle = "Owner Update";
    k.activateAllQuestion = "Are you SURE you want to change ALL Owners to ACTIVATE Orvanta?";
    k.removeAllQuestion = "Are you SURE you want to REMOVE ALL Owners from Orvanta?";
    k.selectAllPath = SelectAllPath::ThroughData;
    k.listedCaption = "Owners Listed:";
    k.texts = {
        {"txtOwnerUpdate",
         "This is where you can add, edit or remove Owners that use the Direct Deposit feature in the Hestora. If you "
         "want an Owner to be included, type a 'Y' in the Orvanta field. This information is updated in the Hestora "
         "immediately."},
        {"labPercent", "Note: If you have entered percentages for Owner 1 and 2, both will be set up for Orvanta."},
        {"labDuplicates",
         "BE SURE that you have no exact duplicates in this list (same first and last name) or deposits could be made "
         "to the wrong account. "},
        {"labUpdatePSN", UpdatePSNText},
    };
    k.hasExport = false;
    k.upload = UploadOwnerList;
    return k;
}

EnrolmentKind makeVendorKind() {
    EnrolmentKind k;
    k.formName = "frmVendorUpdate";
    k.title = "Orvanta Vendor Update";
    k.plural = "vendors";
    k.query =
        "SELECT Vendors.rowid AS RowKey, Vendors.VenID, Vendors.VenName, Vendors.VenContact, Vendors.VACH "
        "FROM Vendors";
    k.participantsFilter = " WHERE trim(substr(Vendors.VACH, 1, 1)) = 'Y' COLLATE NOCASE";
    k.rowOrder = "Vendors.rowid";
    k.flagTable = "Vendors";
    k.flagField = "VACH";
    k.idField = "VenID";
    k.columns = {{"Vendor Name", "VenName", 3500}, {"Contact", "VenContact", 2500}, {"Orvanta", "VACH", 900}};
    k.sorts = {{"Vendor Name", " ORDER BY Vendors.VenName, Vendors.VenID", {}},
               {"Orvanta", " ORDER BY VACH, Vendors.VenName, Vendors.VenID", {}}};
    k.initialSort = 0;
    k.displayEntries = {"Show Orvanta Vendors", "Show All Vendors"};
    k.validationMessage =
        "Please enter 'Y' if this Vendor uses the Orvanta or 'N' if not. If you want to permanently DELETE this Vendor "
        "from Orvanta, enter a 'D'.";
    k.selectAllCaption = "Select or de-select  ALL VENDORS for Orvanta";
    k.selectAllTitle = "Vendor Update";
    k.activateAllQuestion = "Are you SURE you want to change ALL Vendors to ACTIVATE Orvanta?";
    k.removeAllQuestion = "Are you SURE you want to REMOVE ALL Vendors from Orvanta?";
    k.selectAllPath = SelectAllPath::ThroughData;
    k.listedCaption = "Vendors Listed:";
    k.texts = {
        {"txtOwnerUpdate",
         "This is where you can add, edit or remove Vendors that use the Direct Deposit feature in the Hestora. If you "
         "want a Vendor to be included, type a 'Y' in the Orvanta field. This information is updated in the Hestora "
         "immediately."},
        {"labDuplicates",
         "BE SURE that you have no exact duplicates in the Vendor Name column, or deposits could be made to the wrong "
         "account. "},
        {"labUpdatePSN", UpdatePSNText},
    };
    k.hasExport = false;
    k.upload = UploadVendorList;
    return k;
}

}  // namespace

const EnrolmentSort* EnrolmentKind::sortNamed(const std::string& caption) const {
    for (const EnrolmentSort& sort : sorts)
        if (sort.caption == caption) return &sort;
    return nullptr;
}

int EnrolmentKind::flagColumn() const {
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].field == flagField) return static_cast<int>(i);
    return -1;
}

const EnrolmentKind& TenantEnrolment() {
    static const EnrolmentKind kind = makeTenantKind();
    return kind;
}

const EnrolmentKind& OwnerEnrolment() {
    static const EnrolmentKind kind = makeOwnerKind();
    return kind;
}

const EnrolmentKind& VendorEnrolment() {
    static const EnrolmentKind kind = makeVendorKind();
    return kind;
}

}  // namespace tp
