// frmMakePayments: the disbursement screen, an ordinary window beside the menu, created once per
// run. Each time it opens it lists the entered checks to enrolled owners and vendors by payee
// with nothing selected. Rows are selected with the mouse (Ctrl-click adds one, Shift-click a
// range) or Select All; the screen remembers the order in which rows were selected, since the
// bill lines follow it, and shows the running total of the selection. A new sort order keeps the
// rows selected that are still listed, in their order. A completed payment run that paid any check
// offers to print its remittance advices, and then the screen closes. Checks a run will not simply
// send carry the marks of the command line's list in their row header ("!" paid on record, "*"
// held, "?" for an amount that cannot be read), the reason as their tool tip, and the marks' legend
// under the grid while any is listed.
#pragma once

#include "RemittancePrinting.h"
#include "UploaderComponent.h"

#include <QWidget>

#include <memory>
#include <vector>

class QItemSelection;
class QLabel;
class QLineEdit;
class QTableView;

namespace tp {

class OptionList;

struct EnteredCheck;
struct Globals;
class EnteredCheckModel;
class Messenger;
class PaymentRun;
enum class SortOrder;

class FrmMakePayments : public QWidget {
    Q_OBJECT
public:
    FrmMakePayments(Globals& g, Messenger& messenger, UploaderFactory makeUploader, QWidget* parent = nullptr);
    ~FrmMakePayments() override;

    // Loads the screen when it is not open, and shows it (or brings it to the front).
    void open();

    // The selected rows, in the order in which they were selected.
    std::vector<EnteredCheck> selectedChecks() const;
    // For tests: what stands in for the print dialog of the remittance advices.
    void setPrinterChooser(RemittancePrinterChooser chooser) { choosePrinter_ = std::move(chooser); }

private:
    void Form_Load();
    void optSortBy_Click(int index);
    void gridMakePayments_SelChange(const QItemSelection& selected, const QItemSelection& deselected);
    void cmdSelectAll_Click();
    void cmdDeSelectAll_Click();
    void cmdMakePaymentsNow_Click();

    // Reads the list in the chosen order; rows still listed stay selected, in their order.
    void readList();
    void showTotal();
    void showMarksLegend();

    Globals& g_;
    Messenger& messenger_;
    std::unique_ptr<PaymentRun> run_;  // with the switch that turns the notices off for the run
    SortOrder order_;
    EnteredCheckModel* model_;
    QTableView* grid_;
    OptionList* optSortBy_;
    QLineEdit* txtTotalSelected_;
    QLabel* labCheckMarks_;
    // Selected rows of the model in selection order, and whether each row is selected.
    std::vector<int> selectionOrder_;
    std::vector<bool> selected_;
    bool restoring_ = false;
    RemittancePrinterChooser choosePrinter_;
};

}  // namespace tp
