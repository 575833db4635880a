// EnrolmentList: the list of an enrolment screen without the screen: the rows of the kind's query
// for the chosen sort entry and display entry (participants only, or everybody), each row's cells
// as the list shows them, the column widths the sort entry sets, the flag column's check and
// write-back, select-all, and on closing the upload of a changed list. The screens and the
// command line drive the same object.
//
// The rows are read once and kept while the database stays as it was (no other connection and no
// other write of this one changed it); choosing another sort entry or display then asks the
// database only for the order of the rows, so that a large list switches quickly.
//
// A flag edit is upper-cased and must then be "Y", "N" or "D"; anything else shows the kind's
// message and stores nothing. An accepted value is written at once and marks the list changed
// (ListChanged), also when it equals the stored one: typing over a flag is an edit. A select-all
// writes every row of the list in one database transaction, so an error leaves every flag as it
// was; answered Yes through the list it marks the list changed even when no flag differed. Closing
// sends the list only when it was changed.
#pragma once

#include "EnrolmentKind.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tp {

struct Globals;
class Messenger;

class EnrolmentList {
public:
    EnrolmentList(Globals& g, const EnrolmentKind& kind);

    const EnrolmentKind& kind() const { return kind_; }

    // What loading the screen resets: the list is unchanged and the columns have their first widths.
    void reset();

    // The query of the list's order for a sort entry's caption and a display entry (0 participants
    // only, 1 everybody): the keys of the listed rows. A caption that names no sort entry gives every
    // row in the order the database keeps them, without the participants filter.
    std::string orderQuery(const std::string& sortCaption, int displayIndex) const;
    // Lists the rows of that query; a sort entry of the kind also sets its column widths.
    void load(const std::string& sortCaption, int displayIndex);
    // Lists the rows of the current query again.
    void refresh();

    const std::string& sortCaption() const { return sortCaption_; }
    int displayIndex() const { return displayIndex_; }
    int rowCount() const { return static_cast<int>(listed_.size()); }
    int columnCount() const { return static_cast<int>(kind_.columns.size()); }
    // A cell as the list shows it (Currency columns formatted; an absent value is "").
    const std::string& cell(int row, int column) const;
    // The participant's number of a row ("" when absent).
    const std::string& id(int row) const { return ids_.at(rowRead(row)); }
    // Current column widths in twips (0: hidden).
    const std::vector<int>& widthsTwips() const { return widths_; }

    enum class Edit { Refused, Written };
    // The flag column's check before an edit is stored, and the write-back.
    Edit editFlag(int row, const std::string& typed, Messenger& messenger);

    // Select-all: ticked sets every flag to "Y", cleared to "N", after the kind's question (its
    // answer goes to LastAnswer). Returns false when the answer was No.
    bool selectAll(bool ticked, Messenger& messenger);

    // Closing: the kind's upload when the list was changed. True when nothing had to be sent or the
    // service answered with success.
    bool close(Messenger& messenger, const UploaderFactory& makeUploader);

    bool ListChanged = false;

private:
    // The database as the rows were read: the version other connections change, and the count of
    // this connection's changes.
    using DatabaseVersion = std::pair<std::int64_t, int>;
    DatabaseVersion databaseVersion() const;
    // " ORDER BY" the sort entry's fields, then the row order.
    std::string orderBy(const std::string& sortCaption) const;
    // Reads every row of the kind's query, in the order of the sort entry, and lists them all.
    void readRows(const std::string& sortCaption);
    // Lists the rows of the order query; false when one of them was not among the rows read.
    bool listRows(const std::string& sortCaption, int displayIndex);
    std::size_t rowRead(int row) const { return static_cast<std::size_t>(listed_.at(static_cast<std::size_t>(row))); }
    std::string& flagCell(int row);
    void writeFlag(int row, const std::string& value);

    Globals& g_;
    const EnrolmentKind& kind_;
    int flagColumn_;
    std::string sortCaption_;
    int displayIndex_ = 1;
    std::vector<int> widths_;
    // Every row of the kind's query as read, and when.
    std::vector<std::int64_t> keys_;
    std::vector<std::string> ids_;
    std::vector<std::string> cells_;  // row by row
    std::unordered_map<std::int64_t, int> rowOfKey_;
    std::optional<DatabaseVersion> readAt_;
    // The listed rows, in the list's order.
    std::vector<int> listed_;
};

}  // namespace tp
