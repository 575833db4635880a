// EnrolmentList: the list of an enrolment screen without the screen: the rows of the kind's query
// for the chosen sort entry and display entry (participants only, or everybody), each row's cells
// as the list shows them, the column widths the sort entry sets, the flag column's check and
// write-back, select-all, and on closing the upload of a changed list. The screens and the
// command line drive the same object.
//
// A flag edit is upper-cased and must then be "Y", "N" or "D"; anything else shows the kind's
// message and stores nothing. An accepted value that differs from the stored one is written at once
// and marks the list changed (ListChanged); one equal to it changes nothing. A select-all writes
// all its rows in one database transaction, so an error leaves every flag as it was. Closing sends
// the list only when it was changed.
#pragma once

#include "EnrolmentKind.h"

#include <cstdint>
#include <string>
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

    // The query for a sort entry's caption and a display entry (0 participants only, 1 everybody).
    // A caption that names no sort entry gives the bare query in the order the database keeps the
    // rows, without the participants filter.
    std::string gridQuery(const std::string& sortCaption, int displayIndex) const;
    // Runs that query and keeps its rows; a sort entry of the kind also sets its column widths.
    void load(const std::string& sortCaption, int displayIndex);
    // Runs the current query again.
    void refresh();

    const std::string& sortCaption() const { return sortCaption_; }
    int displayIndex() const { return displayIndex_; }
    int rowCount() const { return static_cast<int>(keys_.size()); }
    int columnCount() const { return static_cast<int>(kind_.columns.size()); }
    // A cell as the list shows it (Currency columns formatted; an absent value is "").
    const std::string& cell(int row, int column) const;
    // The participant's number of a row ("" when absent).
    const std::string& id(int row) const { return ids_.at(static_cast<std::size_t>(row)); }
    // Current column widths in twips (0: hidden).
    const std::vector<int>& widthsTwips() const { return widths_; }

    enum class Edit { Refused, Unchanged, Written };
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
    std::string& flagCell(int row);
    void writeFlag(int row, const std::string& value);

    Globals& g_;
    const EnrolmentKind& kind_;
    int flagColumn_;
    std::string sortCaption_;
    int displayIndex_ = 1;
    std::vector<int> widths_;
    std::vector<std::int64_t> keys_;
    std::vector<std::string> ids_;
    std::vector<std::string> cells_;  // row by row
};

}  // namespace tp
