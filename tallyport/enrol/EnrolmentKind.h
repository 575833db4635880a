// EnrolmentKind: what sets the tenant, owner and vendor enrolment lists apart, as data: the
// screen's name and texts, the query with its participants filter and sort entries (each with the
// column widths it sets), the list's columns, the flag column and its validation message, the
// select-all questions and whether select-all goes through the list (marking it changed) or
// straight to the data (not marking it), and the upload that closing a changed list runs. One
// list and one screen serve all three kinds.
#pragma once

#include "UploaderComponent.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tp {

struct Globals;
class Messenger;

enum class CellFormat { Text, Currency };

struct EnrolmentColumn {
    std::string caption;
    std::string field;  // as the query returns it
    int widthTwips;     // at load; 0 hides the column
    CellFormat format = CellFormat::Text;
};

struct EnrolmentSort {
    std::string caption;
    std::string orderBy;  // appended to the query, before the row order that breaks ties
    // The widths (column caption, twips) this entry sets; the other columns keep theirs.
    std::vector<std::pair<std::string, int>> widths;
};

// A text of the screen: its control name and its text.
struct ScreenText {
    std::string name;
    std::string text;
};

enum class SelectAllPath {
    ThroughList,  // shows everybody first; each changed row is written as an edit and marks the list changed
    ThroughData,  // the rows of the current query, written straight to the table; the list is not marked
};

using ParticipantUpload = std::function<bool(Globals&, Messenger&, const UploaderFactory&)>;

struct EnrolmentKind {
    std::string formName;  // "frmTenantUpdate"
    std::string title;
    std::string plural;  // "tenants", as the command line names the kind

    // The query is "SELECT " + fields + from: the fields are RowKey (the rowid of the flag's
    // table), the participant's number and every column's field.
    std::string fields;
    std::string from;
    std::string participantsFilter;  // appended for display entry 0
    std::string rowOrder;            // ends every ORDER BY; alone when no sort entry is chosen
    std::string flagTable;
    std::string flagField;
    std::string idField;  // the participant's number

    std::vector<EnrolmentColumn> columns;
    std::vector<EnrolmentSort> sorts;
    int initialSort;
    std::vector<std::string> displayEntries;  // entry 0 participants only, entry 1 everybody

    std::string validationMessage;  // title "Orvanta"
    std::string selectAllCaption;
    std::string selectAllTitle;
    std::string activateAllQuestion;
    std::string removeAllQuestion;
    SelectAllPath selectAllPath;
    std::string listedCaption;
    std::vector<ScreenText> texts;
    bool hasExport;
    ParticipantUpload upload;

    // The sort entry of that caption, if any.
    const EnrolmentSort* sortNamed(const std::string& caption) const;
    // The column index of the flag column.
    int flagColumn() const;
    // Sets the widths of the columns `sort` names.
    void applySortWidths(const EnrolmentSort& sort, std::vector<int>& widthsTwips) const;
    // The most the columns are wide together, in twips, after any sort entry.
    int widestListTwips() const;
};

const EnrolmentKind& TenantEnrolment();
const EnrolmentKind& OwnerEnrolment();
const EnrolmentKind& VendorEnrolment();

}  // namespace tp
