// PaymentRun: "Make all SELECTED payments now". It holds the folder's payment lock from before
// the disbursement file is written until the posting and archiving are done, and first finishes a
// run on record that was answered but not posted (PaymentRunRecovery). Held checks (sent by
// a run that ended without an answer read for them: the service may have paid them) are left out
// unless the user confirms them (default No).
// The first half writes one bill line per check to pay (each check once, in selection order) into
// the disbursement file, records the run in the journal as sent, and sends the file to the service
// with UploadBills at the owner and vendor address. As soon as the exchange ends, however it ends,
// this run's reply is kept in the response file (written atomically and flushed) and the run is
// marked answered with the reply's SHA-256. The second half (AnsweredRunPosting) posts every check
// the service accepted in one transaction, which also marks the run posted with each check's
// outcome; then it tells the user about each check not paid unless the user switched these notices
// off, clears the selection, keeps the disbursement file as the last upload and says the process is
// complete, with the run's summary under it.
//
// Bills the service accepted are posted whatever ended the exchange: a cancel, a 401 or a broken
// connection hand out the answers received before it. Lines answered with a status other than 200
// simply have no answer. Only when the exchange failed before any answer does the screen stay
// open with its selection and the disbursement file.
//
// The object lives as long as the screen, and with it the switch that turns the notices off.
#pragma once

#include "CheckOutcome.h"
#include "EnteredCheck.h"
#include "PaymentRunJournal.h"
#include "UploaderComponent.h"

#include <functional>
#include <string>
#include <vector>

namespace tp {

struct Globals;
class Messenger;
struct AnsweredRun;

inline constexpr const char* NothingSelectedText = "There are no payments selected";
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

    // The second half, once the exchange of a run recorded as sent has ended: keeps its reply,
    // posts it, and tells the user. `closing` when the run is over for the screen (clears the
    // selection and says the process is complete); `heldOut` are the checks left out of it.
    void FinishRun(PaymentRunJournal& journal, const AnsweredRun& answered, bool closing,
                   const std::function<void()>& clearSelection, std::vector<CheckResult> heldOut);

    bool rejectionNoticesOff() const { return rejectionNoticesOff_; }
    // Every check of the last run with its outcome, in line order (checks held out last).
    const std::vector<CheckResult>& results() const { return results_; }
    // The journal's ID of the last run recorded, 0 before the first.
    std::int64_t lastRun() const { return lastRun_; }
    // Whether the user cancelled the last run's exchange.
    bool cancelled() const { return cancelled_; }

private:
    // Keeps the reply and marks the run answered. A reply that cannot be kept is reported and the
    // run is posted from memory; should that fail too, the run stays on record as sent, and its
    // checks are held as possibly paid.
    void keepReply(PaymentRunJournal& journal, std::int64_t run, ExchangeEnd end, std::size_t sent,
                   const std::string& reply);
    // Posts the answered run; `heldOut` are the checks left out of it, listed after its own.
    void postRun(PaymentRunJournal& journal, const AnsweredRun& answered, bool closing,
                 const std::function<void()>& clearSelection, std::vector<CheckResult> heldOut);
    // Takes out of `checks`, each with a message, those a run on record paid (also when their
    // number was reused) and those whose amount cannot be read; returns them as held out.
    std::vector<CheckResult> leaveOutPaidAndUnreadable(PaymentRunJournal& journal, std::vector<EnteredCheck>& checks);
    struct HeldChoice {
        std::vector<HeldCheck> confirmed;  // to be sent again, released in the journal as it goes out
        std::vector<CheckResult> heldOut;  // taken out of `checks`
    };
    // Asks about the held checks among `checks`, run by run (default No).
    HeldChoice confirmHeldChecks(PaymentRunJournal& journal, std::vector<EnteredCheck>& checks);
    std::vector<EnteredCheck> stillEntered(std::vector<EnteredCheck> checks);
    void tellNotPaid(const EnteredCheck& check, const std::string& payeeText, const std::string& reason);

    Globals& g_;
    Messenger& messenger_;
    UploaderFactory makeUploader_;
    bool rejectionNoticesOff_ = false;
    std::vector<CheckResult> results_;
    std::int64_t lastRun_ = 0;
    bool cancelled_ = false;
};

// "Process Complete - ..." with the run's summary under it, and the checks not sent or uncertain.
std::string ProcessCompleteWithSummary(const std::vector<CheckResult>& results);
// Why a check a run on record paid is not sent: already paid, paid but not posted, or its number
// used by the check paid. `notSent` says it of a run ("was not sent") or of the list ("is not sent").
std::string PaidOnRecordText(const EnteredCheck& check, const PaidCheck& before, const char* notSent = "was not sent");
// Why a check whose amount cannot be read is not sent.
std::string UnreadableAmountText(const EnteredCheck& check, const char* notSent = "was not sent");
// The question about held checks: sent by a run that ended without an answer read for them
// (interrupted, cancelled, broken, or an answer cut short or unreadable), so they may be paid.
std::string HeldChecksQuestion(const std::string& sentAt, const std::vector<EnteredCheck>& checks);

}  // namespace tp
