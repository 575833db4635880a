/*
 * Builds the modal dialog that asks for the date and reason code of a returned payment, and reads
 * both back. The constructor fills the date field and the reason list from the payment and the
 * known return reasons. returnDate and reason only read the widgets, so they give the user's
 * answer once exec has returned.
 */
#include "DlgReturnedPayment.h"

#include "PostedPayment.h"
#include "ReturnReason.h"
#include "ScreenParts.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tp {
namespace {

// Copies the fields as they are; an impossible combination gives an invalid QDate.
QDate qDateOf(const CalendarDate& date) { return QDate(date.year, date.month, date.day); }

}  // namespace

DlgReturnedPayment::DlgReturnedPayment(const PostedPayment& payment, QWidget* parent) : QDialog(parent) {
    setObjectName("dlgReturnedPayment");
    setWindowTitle("Record Returned Payment");
    setModal(true);

    auto* labPayment = namedLabel(
        "labPayment",
        QString::fromStdString("The bank sent back " + payment.description() +
                               ". Recording it posts its exact reversal: its ledger transaction and the management "
                               "fee charged on it are reversed, and the register holds the return as an entry of its "
                               "own."),
        this, true);
    dtpReturnDate_ = new QDateEdit(this);
    dtpReturnDate_->setObjectName("dtpReturnDate");
    dtpReturnDate_->setCalendarPopup(true);
    dtpReturnDate_->setDisplayFormat("M/d/yyyy");
    // The payment's date sets the earliest day that can be chosen; when its text does not parse,
    // no minimum is set.
    if (const auto paid = CalendarDate::fromText(payment.date)) dtpReturnDate_->setMinimumDate(qDateOf(*paid));
    dtpReturnDate_->setDate(qDateOf(CalendarDate::today()));
    cboReason_ = new QComboBox(this);
    cboReason_->setObjectName("cboReason");
    // The "(none)" entry carries an empty string as its data, so reason() gives "" while it is
    // chosen. Each other entry shows the reason's text but carries its code.
    cboReason_->addItem("(none)", QString());
    for (const ReturnReason& reason : returnReasons())
        cboReason_->addItem(QString::fromStdString(reasonText(reason.code)), QString(reason.code));

    auto* form = new QFormLayout;
    form->addRow("Returned &on:", dtpReturnDate_);
    form->addRow("&Reason:", cboReason_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName("buttons");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(labPayment);
    layout->addLayout(form);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CalendarDate DlgReturnedPayment::returnDate() const {
    const QDate date = dtpReturnDate_->date();
    return CalendarDate{date.year(), date.month(), date.day()};
}

std::string DlgReturnedPayment::reason() const { return cboReason_->currentData().toString().toStdString(); }

}  // namespace tp
