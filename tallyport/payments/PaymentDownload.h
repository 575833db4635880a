// The payment download: the rent payments the service has collected are fetched with the
// component's payment request (an upload of two empty texts) and kept in the payment file until
// they are posted or removed. The pending-file guard: while a payment file is pending, no download
// is made and the service is not contacted. The download holds the folder's payment lock, so two
// copies of the program never fetch into the same folder at once. The file is the service's answer
// plus CR LF, written atomically, and only when the exchange handed out payments: a failed exchange
// writes nothing (its answer is the failure's reason, not payments) and ends with its error message
// alone; after a cancel, the answers received before it are kept. "There were no Orvanta Tenant
// transactions found" is said only when the service answered and handed out nothing. At start-up
// the result message also says how many payments were received and where they wait.
#pragma once

#include "UploaderComponent.h"

namespace tp {

struct Globals;
class Messenger;

inline constexpr const char* StartUpPendingNoticeText =
    "You already have Orvanta Tenant transactions waiting to be processed - no more Tenant transactions can be "
    "downloaded until you have taken care of the existing ones. To post these deposits to the Hestora, click on the "
    "'Download and Post Rent Payments' button.";
inline constexpr const char* DownloadPendingNoticeText =
    "You already have Orvanta Tenant transactions waiting to be processed from a previous download - no more Tenant "
    "transactions can be downloaded until you have taken care of the existing ones. Please either post these "
    "payments to the Hestora ledgers or delete them from the next screen.";
inline constexpr const char* NoTransactionsFoundText = "There were no Orvanta Tenant transactions found";
inline constexpr const char* PaymentFileNotWrittenText =
    "Orvanta Tenant payments were downloaded, but the payment file could not be written. The service will not send "
    "them again: please keep these records and contact support.";

// Follows the result message of a download at start-up that brought payments, after their number.
inline constexpr const char* PaymentsReceivedText =
    " Orvanta Tenant payments were received and are waiting in 'Download and Post Rent Payments'.";

// When the download runs: from the menu's button (or the command line), or at start-up.
enum class DownloadMoment { Command, StartUp };

enum class DownloadOutcome {
    LoginMissing,  // the login message was shown
    Busy,          // another program holds the folder's payments (it was said who)
    Pending,       // a payment file is pending: the notice was shown, nothing was sent
    Downloaded,    // the payment file was written
    NothingFound,  // the service had no payments
    Failed,        // the exchange failed or was cancelled with nothing received, or an error was
                   // reported; no payment file
};

// DownloadPaymentFile: the login check, the lock, the pending-file guard, the exchange with its
// result message, then the payment file or "There were no Orvanta Tenant transactions found".
// Errors (the component cannot be created, the file cannot be written) are reported here, with
// the pointer restored; payments that could not be written are shown in the message.
DownloadOutcome DownloadPaymentFile(Globals& g, Messenger& messenger, const UploaderFactory& makeUploader,
                                    DownloadMoment moment = DownloadMoment::Command);

// The download button's command up to its screen: the login check, then the download. True when
// the review screen is to open next: after a download, the notice of a pending file (to deal with
// it) and an answer with nothing in it; never after a failure, a missing login or a folder whose
// payments another program holds.
bool DownloadForReview(Globals& g, Messenger& messenger, const UploaderFactory& makeUploader);

}  // namespace tp
