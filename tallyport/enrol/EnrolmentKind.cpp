/*
 * Describes the three enrolment kinds as data. kindOf fills in what they share from a word and a
 * flag field, and each make function then overrides fields, columns, sort entries, texts and the
 * upload. Every public accessor builds its kind once, in a function-local static, and returns a
 * reference to it. The member functions find sort entries and the flag column by caption or field,
 * and work out column widths from the load widths and the sort entries.
 */
#include "EnrolmentKind.h"

#include "Globals.h"
#include "HostQueries.h"
#include "LoginCommand.h"
#include "ParticipantUploads.h"
#include "TenantListFile.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace tp {
namespace {

// Shared as the labUpdatePSN text by the owner and vendor kinds; the tenant kind has its own
// wording.
constexpr const char* UpdatePSNText =
    "Once you have updated the Hestora, this screen will also automatically update the online Pelwin Manager's "
    "Toolbox, when you click 'Save and Exit'.";

// Widths of the tenant columns the sort entries set, in the order TID, Owner Last, Owner First,
// Property Name, Rental Unit Address, Tenant Last, Tenant First.
std::vector<std::pair<std::string, int>> tenantWidths(std::initializer_list<int> twips) {
    // The i-th width pairs with the i-th caption. applySortWidths matches them by caption, so
    // these must equal the tenant columns' captions.
    static const char* const captions[] = {
        "TID", "Owner Last", "Owner First", "Property Name", "Rental Unit Address", "Tenant Last", "Tenant First"};
    std::vector<std::pair<std::string, int>> widths;
    const char* const* caption = captions;
    for (int width : twips) widths.emplace_back(*caption++, width);
    return widths;
}

// Closing the changed tenant list writes the tenant participant file and sends it.
bool sendTenantList(Globals& g, Messenger& messenger, const UploaderFactory& makeUploader) {
    // A failed login check returns false before the file is written or sent; otherwise the
    // upload's result is the result.
    if (!LoginCheck(g.Login, messenger)) return false;
    WriteTenantListFile(g, messenger);
    return UploadTenantList(g, messenger, makeUploader);
}

// What every kind builds alike from its word ("Tenant", "Owner", "Vendor") and its flag field: the
// screen's name and title, the texts of the option lists, select-all and the count, the table the
// flag is stored in, the participants filter and the row order; a list that selects all through
// the data, sorted first by its first entry.
EnrolmentKind kindOf(const std::string& word, const std::string& flagField) {
    // Example for "Owner": plural "Owners", shouted "OWNERS", lower "owners". The filter then
    // keeps rows whose OACH starts with y or Y.
    const std::string plural = word + "s";
    std::string shouted = plural, lower = plural;
    // The cast to unsigned char keeps toupper and tolower defined for chars with negative values.
    for (char& c : shouted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EnrolmentKind k;
    k.formName = "frm" + word + "Update";
    k.title = "Orvanta " + word + " Update";
    k.plural = lower;
    k.participantsFilter = " WHERE trim(substr(" + plural + "." + flagField + ", 1, 1)) = 'Y' COLLATE NOCASE";
    k.from = " FROM " + plural;
    // The rowid breaks ties in every ORDER BY that EnrolmentList builds.
    k.rowOrder = plural + ".rowid";
    k.flagTable = plural;
    k.flagField = flagField;
    k.initialSort = 0;
    k.displayEntries = {"Show Orvanta " + plural, "Show All " + plural};
    k.validationMessage = "Please enter 'Y' if this " + word + " uses the Orvanta or 'N' if not. If you want to " +
                          "permanently DELETE this " + word + " from Orvanta, enter a 'D'.";
    k.selectAllCaption = "Select or de-select  ALL " + shouted + " for Orvanta";
    k.selectAllTitle = word + " Update";
    k.activateAllQuestion = "Are you SURE you want to change ALL " + plural + " to ACTIVATE Orvanta?";
    k.removeAllQuestion = "Are you SURE you want to REMOVE ALL " + plural + " from Orvanta?";
    // ThroughData is the default; the tenant kind switches to ThroughList.
    k.selectAllPath = SelectAllPath::ThroughData;
    k.listedCaption = plural + " Listed:";
    k.hasExport = false;
    return k;
}

EnrolmentKind makeTenantKind() {
    EnrolmentKind k = kindOf("Tenant", "TACH");
    // EnrolmentList looks up RowKey, idField and every column's field by name in this result, so
    // each must appear here.
    k.fields =
        "Tenants.rowid AS RowKey, Owners.OwnerID, Tenants.TPropID, Tenants.TenantID, Owners.OLastName1, "
        "Owners.OFirstName1, Properties.PropName, Units.UAddress, Tenants.TLastName1, Tenants.TFirstName1, "
        "Tenants.TPayment, Tenants.TACH";
    // A tenant row joins the occupancy tables, so the row order adds Units.rowid after
    // Tenants.rowid.
    k.from = std::string(" FROM ") + queries::OccupancyTables;
    k.rowOrder = "Tenants.rowid, Units.rowid";
    k.idField = "TenantID";
    // OID and PID have width 0, so they are read but hidden. TACH is the column flagColumn finds.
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
    // Each entry sets the seven captioned widths; Payment and the flag column keep their load
    // widths. "Owner Name", for example, hides Property Name and Tenant First.
    k.sorts = {
        {"Owner Name", " ORDER BY Owners.OLastName1, Owners.OFirstName1, Properties.PropName, Units.UAddress",
         tenantWidths({500, 2500, 1500, 0, 3000, 2000, 0})},
        {"Property/Building Name", " ORDER BY PropName, UAddress", tenantWidths({500, 0, 0, 3465, 3500, 2000, 0})},
        {"Rental Unit Address", " ORDER BY UAddress, UNumber", tenantWidths({500, 0, 0, 0, 4465, 2500, 2000})},
        {"Tenant Name", " ORDER BY TLastName1, TFirstName1", tenantWidths({500, 0, 0, 0, 4465, 2500, 2000})},
        {"Orvanta", " ORDER BY TACH, TLastName1, TFirstName1", tenantWidths({500, 0, 0, 0, 4465, 2500, 2000})},
    };
    k.initialSort = 2;
    k.selectAllPath = SelectAllPath::ThroughList;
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
    EnrolmentKind k = kindOf("Owner", "OACH");
    k.fields = "Owners.rowid AS RowKey, Owners.OwnerID, Owners.OLastName1, Owners.OFirstName1, Owners.OACH";
    k.idField = "OwnerID";
    k.columns = {{"Owner Last", "OLastName1", 2500}, {"Owner First", "OFirstName1", 2000}, {"Orvanta", "OACH", 900}};
    // These entries set no widths, so owner columns keep their load widths under either sort.
    k.sorts = {{"Owner Name", " ORDER BY Owners.OLastName1, Owners.OFirstName1", {}},
               {"Orvanta", " ORDER BY OACH, OLastName1, OFirstName1", {}}};
    // The owner screen's message has no comma before "enter".
    k.validationMessage =
        "Please enter 'Y' if this Owner uses the Orvanta or 'N' if not. If you want to permanently DELETE this Owner "
        "from Orvanta enter a 'D'.";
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
    k.upload = UploadOwnerList;
    return k;
}

EnrolmentKind makeVendorKind() {
    EnrolmentKind k = kindOf("Vendor", "VACH");
    k.fields = "Vendors.rowid AS RowKey, Vendors.VenID, Vendors.VenName, Vendors.VenContact, Vendors.VACH";
    k.idField = "VenID";
    k.columns = {{"Vendor Name", "VenName", 3500}, {"Contact", "VenContact", 2500}, {"Orvanta", "VACH", 900}};
    k.sorts = {{"Vendor Name", " ORDER BY Vendors.VenName, Vendors.VenID", {}},
               {"Orvanta", " ORDER BY VACH, Vendors.VenName, Vendors.VenID", {}}};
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
    k.upload = UploadVendorList;
    return k;
}

}  // namespace

// Returns the first match, or nullptr when there is none; EnrolmentList then orders by the row
// order alone.
const EnrolmentSort* EnrolmentKind::sortNamed(const std::string& caption) const {
    for (const EnrolmentSort& sort : sorts)
        if (sort.caption == caption) return &sort;
    return nullptr;
}

// Returns -1 when no column's field is the flag field.
int EnrolmentKind::flagColumn() const {
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].field == flagField) return static_cast<int>(i);
    return -1;
}

// widthsTwips needs one entry per column, in column order. A caption that matches no column is
// ignored.
void EnrolmentKind::applySortWidths(const EnrolmentSort& sort, std::vector<int>& widthsTwips) const {
    for (const auto& [caption, twips] : sort.widths)
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (columns[i].caption == caption) widthsTwips[i] = twips;
}

// Example, tenant: the load widths sum to 16700 but do not count. "Owner Name" gives 11700 and the
// other four entries 11665 each, so the result is 11700.
int EnrolmentKind::widestListTwips() const {
    std::vector<int> atLoad;
    for (const EnrolmentColumn& column : columns) atLoad.push_back(column.widthTwips);
    // The load chooses a sort entry at once, so its own widths count only without sort entries.
    int widest = sorts.empty() ? std::accumulate(atLoad.begin(), atLoad.end(), 0) : 0;
    for (const EnrolmentSort& sort : sorts) {
        std::vector<int> widths = atLoad;
        applySortWidths(sort, widths);
        widest = std::max(widest, std::accumulate(widths.begin(), widths.end(), 0));
    }
    return widest;
}

const EnrolmentKind& TenantEnrolment() {
    // Built on the first call; the reference stays valid until the program ends.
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
