#include "EnrolmentList.h"

#include "AppError.h"
#include "DatabaseError.h"
#include "DbTransaction.h"
#include "Globals.h"
#include "Messenger.h"
#include "StoredBalance.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Database.h>

#include <cctype>
#include <numeric>

namespace tp {
namespace {

// The row being written is no longer in its table.
constexpr int RecordIsDeleted = 3167;

std::string upperCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A balance as the list shows it: in currency when it is exactly an amount, else as it is stored
// (a text such as "1,250.00" is never shown as $0.00).
std::string currencyCell(const ResultSet& row, int index) {
    try {
        return storedBalance(row.column(index), {}).toCurrencyText();
    } catch (const AppError&) {
        return row.optionalText(index).value_or(std::string());
    }
}

}  // namespace

EnrolmentList::EnrolmentList(Globals& g, const EnrolmentKind& kind)
    : g_(g), kind_(kind), flagColumn_(kind.flagColumn()) {
    reset();
}

void EnrolmentList::reset() {
    ListChanged = false;
    widths_.clear();
    for (const EnrolmentColumn& column : kind_.columns) widths_.push_back(column.widthTwips);
}

std::string EnrolmentList::orderBy(const std::string& sortCaption) const {
    const EnrolmentSort* sort = kind_.sortNamed(sortCaption);
    return (sort ? sort->orderBy + ", " : std::string(" ORDER BY ")) + kind_.rowOrder;
}

std::string EnrolmentList::orderQuery(const std::string& sortCaption, int displayIndex) const {
    const bool participantsOnly = displayIndex == 0 && kind_.sortNamed(sortCaption);
    return "SELECT " + kind_.flagTable + ".rowid AS RowKey" + kind_.from +
           (participantsOnly ? kind_.participantsFilter : std::string()) + orderBy(sortCaption);
}

EnrolmentList::DatabaseVersion EnrolmentList::databaseVersion() const {
    ResultSet version = g_.database().query("PRAGMA data_version");
    version.next();
    return {version.integer(0).value_or(0), g_.database().connection().getTotalChanges()};
}

void EnrolmentList::readRows(const std::string& sortCaption) {
    listed_.clear();  // it points into the rows read before
    readAt_.reset();
    const DatabaseVersion version = databaseVersion();
    ResultSet row = g_.database().query("SELECT " + kind_.fields + kind_.from + orderBy(sortCaption));
    const int keyAt = row.fieldIndex("RowKey");
    const int idAt = row.fieldIndex(kind_.idField);
    std::vector<int> cellAt;
    for (const EnrolmentColumn& column : kind_.columns) cellAt.push_back(row.fieldIndex(column.field));
    std::vector<std::int64_t> keys;
    std::vector<std::string> ids, cells;
    std::unordered_map<std::int64_t, int> rowOfKey;
    while (row.next()) {
        keys.push_back(row.integer(keyAt).value_or(0));
        rowOfKey.emplace(keys.back(), static_cast<int>(keys.size()) - 1);
        ids.push_back(row.optionalText(idAt).value_or(std::string()));
        for (std::size_t i = 0; i < cellAt.size(); ++i) {
            if (kind_.columns[i].format == CellFormat::Currency && !row.isNull(cellAt[i]))
                cells.push_back(currencyCell(row, cellAt[i]));
            else cells.push_back(row.optionalText(cellAt[i]).value_or(std::string()));
        }
    }
    keys_ = std::move(keys);
    ids_ = std::move(ids);
    cells_ = std::move(cells);
    rowOfKey_ = std::move(rowOfKey);
    readAt_ = version;
    listed_.resize(keys_.size());
    std::iota(listed_.begin(), listed_.end(), 0);
}

bool EnrolmentList::listRows(const std::string& sortCaption, int displayIndex) {
    ResultSet row = g_.database().query(orderQuery(sortCaption, displayIndex));
    std::vector<int> listed;
    bool allRead = true;
    while (row.next()) {
        const auto found = rowOfKey_.find(row.integer(0).value_or(0));
        if (found == rowOfKey_.end()) allRead = false;
        else listed.push_back(found->second);
    }
    listed_ = std::move(listed);
    return allRead;
}

void EnrolmentList::load(const std::string& sortCaption, int displayIndex) {
    const bool readRowsCurrent = readAt_ && *readAt_ == databaseVersion();
    // When the database changed, or a row came in since the rows were read, they are read again,
    // in the list's order, which lists everybody at once.
    if (!readRowsCurrent || !listRows(sortCaption, displayIndex)) {
        readRows(sortCaption);
        if (displayIndex == 0) listRows(sortCaption, displayIndex);
    }
    sortCaption_ = sortCaption;
    displayIndex_ = displayIndex;
    if (const EnrolmentSort* sort = kind_.sortNamed(sortCaption)) kind_.applySortWidths(*sort, widths_);
}

void EnrolmentList::refresh() { load(sortCaption_, displayIndex_); }

const std::string& EnrolmentList::cell(int row, int column) const {
    return cells_.at(rowRead(row) * kind_.columns.size() + static_cast<std::size_t>(column));
}

std::string& EnrolmentList::flagCell(int row) {
    return cells_.at(rowRead(row) * kind_.columns.size() + static_cast<std::size_t>(flagColumn_));
}

void EnrolmentList::writeFlag(int row, const std::string& value) {
    const int written = g_.database().execute("UPDATE " + quoteIdentifier(kind_.flagTable) + " SET " +
                                                  quoteIdentifier(kind_.flagField) + " = ? WHERE rowid = ?",
                                              {value, keys_.at(rowRead(row))});
    if (written != 1) throw AppError(RecordIsDeleted, "Record is deleted.");
}

EnrolmentList::Edit EnrolmentList::editFlag(int row, const std::string& typed, Messenger& messenger) {
    const std::string value = upperCase(typed);
    if (value != "Y" && value != "N" && value != "D") {
        messenger.message(kind_.validationMessage, "Orvanta", MessageIcon::Information);
        return Edit::Refused;
    }
    // A value typed over with the same one is still an edit: it is written back and marks the list.
    const DatabaseVersion before = databaseVersion();
    writeFlag(row, value);
    flagCell(row) = value;
    // The rows read stay as good as the database when this write was the only change.
    if (readAt_ == before) readAt_ = databaseVersion();
    ListChanged = true;
    return Edit::Written;
}

bool EnrolmentList::selectAll(bool ticked, Messenger& messenger) {
    // Through the list, every tenant is shown first; through the data, the current rows are read
    // again.
    if (kind_.selectAllPath == SelectAllPath::ThroughList) load(sortCaption_, 1);
    else refresh();
    const Answer answer = messenger.ask(ticked ? kind_.activateAllQuestion : kind_.removeAllQuestion,
                                        kind_.selectAllTitle, MessageIcon::None);
    g_.LastAnswer = static_cast<int>(answer);
    if (answer != Answer::Yes) return false;

    // Every row is written, as typed edits or row saves are, whether its flag differed or not.
    const std::string value = ticked ? "Y" : "N";
    {
        DbTransaction transaction(g_.database());
        for (int row = 0; row < rowCount(); ++row) writeFlag(row, value);
        transaction.commit();
    }
    if (kind_.selectAllPath == SelectAllPath::ThroughList) ListChanged = true;
    refresh();
    return true;
}

bool EnrolmentList::close(Messenger& messenger, const UploaderFactory& makeUploader) {
    if (!ListChanged) return true;
    return kind_.upload(g_, messenger, makeUploader);
}

}  // namespace tp
