// The notice for a selected check that was not paid: the service rejected it (with the reason it
// gave) or sent no answer for it. It shows the payee as the service knows it and the check's
// payee name, date, amount, invoice and remark, one to a line (CR), and asks whether to go on
// stopping at each unpaid check.
#pragma once

#include "EnteredCheck.h"

#include <string>

namespace tp {

inline constexpr const char* RejectionNoticeTitle = "Hestora Orvanta";
inline constexpr const char* NoAnswerReason = "The service sent no answer for this transaction.";

// `payeeText` is the payee field of the service's line ("V3"), or the payee field sent for a check
// that got no answer; `reason` the "Reason for Rejection: ..." line or NoAnswerReason.
std::string RejectionNoticeText(const EnteredCheck& check, const std::string& payeeText, const std::string& reason);

}  // namespace tp
