// Keeping the payments an exchange fetched. Every upload that sends tenants ends with the payment
// request, and the service hands each waiting payment out only once; payments that came back with
// such an exchange are therefore kept in the payment file instead of being dropped, and the user is
// told they can be posted. A pending payment file keeps its leading records (the payment file's
// rules: it starts with "P" and a digit, and the records end at the first line that, with blanks
// removed, does not start with "P"), then come the answer's records by the same rule, saved as
// paymentFileText saves every answer (an answer holding a zero byte is kept whole, so that its
// loading names the line); whatever else the pending file or the answer held is kept in a dated
// copy in the archive folder first, so that every record kept is one the review loads. When the
// payment file cannot be written, the message says so and holds the records, so that nothing is lost silently.
#pragma once

#include <string>
#include <string_view>

namespace tp {

struct Globals;
class Messenger;

inline constexpr const char* PaymentsKeptText =
    "Orvanta Tenant payments were received with this upload. They were saved and can be posted with "
    "'Download and Post Rent Payments'.";

inline constexpr const char* PaymentsNotKeptText =
    "Orvanta Tenant payments were received with this upload, but the payment file could not be written. The "
    "service will not send them again: please keep these records and contact support.";

// The payment file saved from a service answer, by both the download and the upload: the answer,
// a line feed when its last record lacks one (every record the service sent is then a line of its
// own), and the CR LF that closes the file.
std::string paymentFileText(const std::string& answer);

// Whether a service answer holds payment records (it starts with "P" and a digit).
bool holdsPayments(const std::string& answer);

// Whether a line of a payment text (without its LF) is a payment record: with blanks removed, it
// starts with "P". The records end at the first line that is not; the payment file's loader and
// the keeping of fetched payments both go by this one rule.
bool isPaymentRecordLine(std::string_view line);

// The length of a payment text's leading records, each with its LF (0 when the text does not start
// with "P" and a digit).
std::size_t leadingRecordsLength(const std::string& text);

// Keeps `answer` (the component's Payments after a successful call) when it holds payments.
// Returns whether they were kept; the user is told either way.
bool KeepFetchedPayments(Globals& g, Messenger& messenger, const std::string& answer);

}  // namespace tp
