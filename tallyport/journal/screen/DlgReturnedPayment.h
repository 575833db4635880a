// dlgReturnedPayment: what the Posting History window asks before it records the return of a posted
// payment that reached the office outside the service (a bank notice): the payment named, the day
// the bank took the money back (today proposed, never before the payment's date) and the reason code
// the notice gives, or none. OK records the return; Cancel records nothing.
#pragma once

#include "CalendarDate.h"

#include <QDialog>

#include <string>

class QComboBox;
class QDateEdit;

namespace tp {

struct PostedPayment;

class DlgReturnedPayment : public QDialog {
    Q_OBJECT
public:
    DlgReturnedPayment(const PostedPayment& payment, QWidget* parent = nullptr);

    CalendarDate returnDate() const;
    // The reason code ("R01"), "" for none.
    std::string reason() const;

private:
    QDateEdit* dtpReturnDate_;
    QComboBox* cboReason_;
};

}  // namespace tp
