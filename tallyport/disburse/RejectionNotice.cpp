/*
 * Builds the notice text for an unpaid check; an absent payee, date, invoice or remark prints as
 * empty, and the date goes through shortDateText.
 */
#include "RejectionNotice.h"

#include "TextRules.h"

namespace tp {

std::string RejectionNoticeText(const EnteredCheck& check, const std::string& payeeText, const std::string& reason) {
    // Lines are separated by a lone CR, not CRLF, and two CRs set off the reason as its own
    // paragraph.
    const std::string cr = "\r";
    return "This transaction was NOT successfully posted to Pelwin Property Pay and will still remain in your "
           "'Entered Check File' so you can process it later:" +
           cr + cr + "Payee ID: " + payeeText + cr + "Payee Name: " + check.payee.value_or("") + cr +
           "Transaction Date: " + shortDateText(check.date.value_or("")) + cr +
           "Transaction Amount: " + check.amount.toPlainText() + cr +
           "Transaction Invoice: " + check.invoice.value_or("") + cr +
           "Transaction Remark: " + check.remark.value_or("") + cr + cr + reason + cr + cr +
           "To see details of all rejected payments, visit your account at the Pelwin Payment website after the rest "
           "of the transactions are processed." +
           cr + cr + "Do you want to continue receiving these messages stopping at each unprocessed transaction?";
}

}  // namespace tp
