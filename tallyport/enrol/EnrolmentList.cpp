#include "EnrolmentList.h"

#include "AppError.h"
#include "DatabaseError.h"
#include "DbTransaction.h"
#include "Globals.h"
#include "Messenger.h"

#include <cctype>

namespace tp {
namespace {

// The row being written is no longer in its table.
constexpr int RecordIsDeleted = 3167;

std::string upperCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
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

std::string EnrolmentList::gridQuery(const std::string& sortCaption, int displayIndex) const {
    const EnrolmentSort* sort = kind_.sortNamed(sortCaption);
    if (!sort) return kind_.query + " ORDER BY " + kind_.rowOrder;
    return kind_.query + (displayIndex == 0 ? kind_.participantsFilter : std::string()) + sort->orderBy + ", " +
           kind_.rowOrder;
}

void EnrolmentList::load(const std::string& sortCaption, int displayIndex) {
    ResultSet row = g_.database().query(gridQuery(sortCaption, displayIndex));
    const int keyAt = row.fieldIndex("RowKey");
    const int idAt = row.fieldIndex(kind_.idField);
    std::vector<int> cellAt;
    for (const EnrolmentColumn& column : kind_.columns) cellAt.push_back(row.fieldIndex(column.field));
    std::vector<std::int64_t> keys;
    std::vector<std::string> ids, cells;
    while (row.next()) {
        keys.push_back(row.integer(keyAt).value_or(0));
        ids.push_back(row.optionalText(idAt).value_or(std::string()));
        for (std::size_t i = 0; i < cellAt.size(); ++i) {
            if (kind_.columns[i].format == CellFormat::Currency && !row.isNull(cellAt[i]))
                cells.push_back(row.money(cellAt[i]).toCurrencyText());
            else cells.push_back(row.optionalText(cellAt[i]).value_or(std::string()));
        }
    }
    keys_ = std::move(keys);
    ids_ = std::move(ids);
    cells_ = std::move(cells);
    sortCaption_ = sortCaption;
    displayIndex_ = displayIndex;
    if (const EnrolmentSort* sort = kind_.sortNamed(sortCaption)) kind_.applySortWidths(*sort, widths_);
}

void EnrolmentList::refresh() { load(sortCaption_, displayIndex_); }

const std::string& EnrolmentList::cell(int row, int column) const {
    return cells_.at(static_cast<std::size_t>(row) * kind_.columns.size() + static_cast<std::size_t>(column));
}

std::string& EnrolmentList::flagCell(int row) {
    return cells_.at(static_cast<std::size_t>(row) * kind_.columns.size() + static_cast<std::size_t>(flagColumn_));
}

void EnrolmentList::writeFlag(int row, const std::string& value) {
    const int written = g_.database().execute("UPDATE " + quoteIdentifier(kind_.flagTable) + " SET " +
                                                  quoteIdentifier(kind_.flagField) + " = ? WHERE rowid = ?",
                                              {value, keys_.at(static_cast<std::size_t>(row))});
    if (written != 1) throw AppError(RecordIsDeleted, "Record is deleted.");
}

EnrolmentList::Edit EnrolmentList::editFlag(int row, const std::string& typed, Messenger& messenger) {
    const std::string value = upperCase(typed);
    if (value != "Y" && value != "N" && value != "D") {
        messenger.message(kind_.validationMessage, "Orvanta", MessageIcon::Information);
        return Edit::Refused;
    }
    if (flagCell(row) == value) return Edit::Unchanged;
    writeFlag(row, value);
    flagCell(row) = value;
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

    const std::string value = ticked ? "Y" : "N";
    bool wroteRow = false;
    {
        DbTransaction transaction(g_.database());
        for (int row = 0; row < rowCount(); ++row) {
            if (flagCell(row) == value) continue;
            writeFlag(row, value);
            wroteRow = true;
        }
        transaction.commit();
    }
    if (wroteRow && kind_.selectAllPath == SelectAllPath::ThroughList) ListChanged = true;
    refresh();
    return true;
}

bool EnrolmentList::close(Messenger& messenger, const UploaderFactory& makeUploader) {
    if (!ListChanged) return true;
    return kind_.upload(g_, messenger, makeUploader);
}

}  // namespace tp
