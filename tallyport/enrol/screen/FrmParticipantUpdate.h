// frmTenantUpdate, frmOwnerUpdate and frmVendorUpdate: one modal enrolment screen, built from the
// kind it shows. The grid gridACH lists the kind's rows with the flag column last; optSortBy
// chooses the sort entry and optDisplay participants only or everybody; chkSelectAll sets every
// flag after a question; cmdExport (tenants only) writes the tenant export; cmdExit closes it.
// Each load resets the screen and fills the list (the display's click at load is swallowed, the
// sort's click fills it). A flag typed in the grid is checked and stored at once; closing a
// changed list sends it to the service. Every handler runs reported, so a database error is shown
// and the screen stays usable.
#pragma once

#include "EnrolmentList.h"
#include "UploaderComponent.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QTableView;

namespace tp {

struct Globals;
class Messenger;
class EnrolmentTableModel;
class OptionList;

class FrmParticipantUpdate : public QDialog {
    Q_OBJECT
public:
    FrmParticipantUpdate(Globals& g, Messenger& messenger, UploaderFactory makeUploader, const EnrolmentKind& kind,
                         QWidget* parent = nullptr);
    ~FrmParticipantUpdate() override;

    // Loads the screen and shows it modally until it is closed.
    void showModal();
    // The load: centred, reset, the initial options chosen, the list filled.
    void Form_Load();
    // Builds the query from the two option lists and fills the list, its widths and the count.
    void GridSQL();

    EnrolmentList& list() { return list_; }

protected:
    // Every way of closing ends here: the unload, then the dialog closes.
    void done(int result) override;

private:
    void optDisplay_Click();
    void chkSelectAll_Click(bool ticked);
    void cmdExport_Click();
    void Form_Unload();
    bool gridACH_StoreFlag(int row, const QString& value);
    // Shows the list as it now stands: rows, column widths and the count.
    void showList();
    // Runs a change of the list, then shows the list, also when the change failed.
    void showListAfter(const std::function<void()>& change);

    Globals& g_;
    Messenger& messenger_;
    UploaderFactory makeUploader_;
    EnrolmentList list_;
    EnrolmentTableModel* dataACH_;
    QTableView* gridACH_;
    OptionList* optSortBy_;
    OptionList* optDisplay_;
    QCheckBox* chkSelectAll_;
    QLabel* labCount_;
    bool SkipDisplayClick = true;
    bool unloading_ = false;
};

}  // namespace tp
