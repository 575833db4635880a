#include "SetupFile.h"

#include "AppError.h"
#include "ExchangeFields.h"
#include "ExchangeFiles.h"
#include "Globals.h"
#include "HostQueries.h"
#include "Messenger.h"
#include "RowScan.h"
#include "TextRules.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace tp {
namespace {

// The line of one row of the setup file's query: its fields found once by name.
class SetupLine {
public:
    SetupLine(const RowScan& row, const std::string& site, const std::string& companyFields)
        : site_(site), companyFields_(companyFields), ownerID_(row.fieldIndex("OwnerID")),
          ownerFirst_(row.fieldIndex("OFirstName1")), ownerLast_(row.fieldIndex("OLastName1")),
          propID_(row.fieldIndex("PropID")), propName_(row.fieldIndex("PropName")),
          address1_(row.fieldIndex("PropAddress1")), address2_(row.fieldIndex("PropAddress2")),
          city_(row.fieldIndex("PropCity")), state_(row.fieldIndex("PropState")), zip_(row.fieldIndex("PropZip")),
          unitTenant_(row.fieldIndex("UTenantID")), unitAddress_(row.fieldIndex("UAddress")),
          tenantRow_(row.fieldIndex("TenantRow")), unitRow_(row.fieldIndex("UnitRow")) {}

    void append(std::string& text, const RowScan& row) {
        place_.clear();
        appendTrimmed(place_, row, city_);
        place_ += '|';
        appendTrimmed(place_, row, state_);
        place_ += '|';
        appendTrimmed(place_, row, zip_);
        text += site_;
        appendKey(text += '|', "O", row, ownerID_);
        appendName(text += '|', row, ownerFirst_, ownerLast_);
        appendKey(text += '|', "P", row, propID_);
        appendTrimmed(text += '|', row, propName_);
        (text += '|') += companyFields_;
        appendStreet(text += '|', row, address1_, address2_, " ");
        (text += '|') += place_;
        appendKey(text += '|', "U", row, unitTenant_);
        appendTrimmed(text += '|', row, unitAddress_);
        (text += '|') += place_;
        text += "\r\n";
    }

    // The row's place in the file's order (SetupFileOrder), when all of it is whole numbers.
    bool orderKey(const RowScan& row, std::array<std::int64_t, 5>& key) const {
        return row.wholeNumber(ownerID_, key[0]) && row.wholeNumber(propID_, key[1]) &&
               row.wholeNumber(unitTenant_, key[2]) && row.wholeNumber(tenantRow_, key[3]) &&
               row.wholeNumber(unitRow_, key[4]);
    }

private:
    const std::string site_, companyFields_;
    const int ownerID_, ownerFirst_, ownerLast_, propID_, propName_, address1_, address2_, city_, state_, zip_,
        unitTenant_, unitAddress_, tenantRow_, unitRow_;
    std::string place_;  // the property's city, state and zip, written twice on every line
};

// The lines of the rows as the database finds them, put in the file's order here: sorting the
// whole-number keys costs a fraction of the database's sort, which carries every field. Nothing
// when a key is not a whole number: only the database then orders numbers, texts and the rest as
// it does.
std::optional<std::string> linesSortedByKey(HostDatabase& database, const std::string& site,
                                            const std::string& companyFields) {
    struct Placed {
        std::array<std::int64_t, 5> key;
        std::size_t begin, size;
    };
    std::vector<Placed> placed;
    std::string lines;
    {
        RowScan row(database, queries::SetupFileRows);
        SetupLine line(row, site, companyFields);
        while (row.next()) {
            Placed p{};
            if (!line.orderKey(row, p.key)) return std::nullopt;
            p.begin = lines.size();
            line.append(lines, row);
            p.size = lines.size() - p.begin;
            placed.push_back(p);
        }
    }
    // Rows alike in every key keep the database's order, as its sort gives them no other.
    const auto before = [](const Placed& a, const Placed& b) {
        for (std::size_t i = 0; i < a.key.size(); ++i)
            if (a.key[i] != b.key[i]) return a.key[i] < b.key[i];
        return a.begin < b.begin;
    };
    if (std::is_sorted(placed.begin(), placed.end(), before)) return lines;  // found in order: no copy
    std::sort(placed.begin(), placed.end(), before);
    std::string text;
    text.reserve(lines.size());
    for (const Placed& p : placed) text.append(lines, p.begin, p.size);
    return text;
}

}  // namespace

void WriteSetupFile(Globals& g, Messenger& messenger) {
    BusyPointer busy(messenger);
    ResultSet company = g.database().query(queries::CompanyFirstRow);
    if (!company.next())
        throw AppError(err::NoCurrentRecord,
                       "No current record: the Company table is empty. Enter the company's name and contact "
                       "details in Hestora, then try again.");
    // The company's six values are the same on every line.
    const std::string companyFields = trimmedField(company, "CName1") + "|" + trimmedField(company, "CEmail1") + "|" +
                                      trimmedField(company, "CEmail1") + "|" + trimmedField(company, "CPhone1") + "|" +
                                      trimmedField(company, "CPhone2");

    const std::string site = trim(g.Files.SiteCode);
    std::optional<std::string> text = linesSortedByKey(g.database(), site, companyFields);
    if (!text) {
        RowScan row(g.database(), std::string(queries::SetupFileRows) + queries::SetupFileOrder);
        SetupLine line(row, site, companyFields);
        text.emplace();
        while (row.next()) line.append(*text, row);
    }
    writeExchangeFile(g.pathOf(g.Files.SetupFileName), *text);
}

}  // namespace tp
