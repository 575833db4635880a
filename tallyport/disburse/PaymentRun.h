// PaymentRun: "Make all SELECTED payments now". The first half writes one bill line per selected
// check (each check once, in selection order) into the disbursement file and sends it to the
// service with UploadBills at the owner and vendor address. The second half works on this run's
// reply only: it keeps the reply in the response file, posts every check the service accepted
// (each in a transaction of its own), tells the user about each check that was not paid unless
// the user switched these notices off, clears the selection, keeps the disbursement file as the
// last upload and says the process is complete.
//
// When the exchange fails (Result false) nothing is posted and the selection stays. When it ran
// to its end the second half follows even if Status is not 200: lines answered with another status
// simply have no answer. After a cancel the second half runs on the answers received before it:
// the service has paid those checks, so they are posted; the checks never sent stay entered
// without a notice, and a new run sends them.
//
// The object lives as long as the screen, and with it the switch that turns the notices off.
#pragma once

#include "EnteredCheck.h"
#include "UploaderComponent.h"

#include <functional>
#include <string>
#include <vector>

namespace tp {

struct Globals;
class CheckPosting;
class Messenger;

inline constexpr const char* NothingSelectedText = "There are no payments selected";
inline constexpr const char* DistributionFileMissingText =
    "The Orvanta distribution file was not found. Please make sure that you have Owner or Vendor payments to process.";
inline constexpr const char* ProcessCompleteText =
    "Process Complete - if any transactions did not get posted with Orvanta be sure to correct the error and try "
    "again or process them manually.";
inline constexpr const char* ProcessCompleteTitle = "Payment Distribution Notice";
inline constexpr const char* PostTransactionTitle = "Post Transaction";

class PaymentRun {
public:
    enum class End {
        NothingSelected,  // nothing was written or sent
        Stopped,          // nothing was posted; the selection stays
        Completed,        // the second half ran: the screen closes
    };

    PaymentRun(Globals& g, Messenger& messenger, UploaderFactory makeUploader);

    // The whole run for the selected rows, in selection order. `clearSelection` empties the
    // screen's selection once the accepted checks are posted.
    End MakePayments(const std::vector<EnteredCheck>& selection, const std::function<void()>& clearSelection);

    // The second half on a reply: `checks` are the checks whose bill lines were written, in order,
    // and the first `sent` of them were sent.
    void PostReply(const std::vector<EnteredCheck>& checks, std::size_t sent, const std::string& reply,
                   const std::function<void()>& clearSelection);

    bool rejectionNoticesOff() const { return rejectionNoticesOff_; }

private:
    void keepResponseFile(const std::string& reply);
    void postAccepted(CheckPosting& posting, const EnteredCheck& check);
    void tellNotPaid(const EnteredCheck& check, const std::string& payeeText, const std::string& reason);
    void keepLastUpload();

    Globals& g_;
    Messenger& messenger_;
    UploaderFactory makeUploader_;
    bool rejectionNoticesOff_ = false;
};

}  // namespace tp
