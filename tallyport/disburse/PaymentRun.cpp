/*
 * Runs a payment distribution from the screen's selection to the posting. MakePayments checks the
 * login and the service address, takes the folder's payment lock and finishes earlier unfinished
 * runs. It then narrows the selection, dropping checks no longer entered, checks paid on record,
 * checks with unreadable amounts, and held checks the user declines. It writes and records the
 * disbursement file, sends it through RunExchange and hands the outcome to FinishRun. FinishRun
 * keeps the reply, marks the run answered, posts through PostAnsweredRun, backs up the journal and
 * reports to the user, leaving results_, lastRun_ and cancelled_ for the screen.
 */
#include "PaymentRun.h"

#include "AnsweredRunPosting.h"
#include "AppError.h"
#include "BillLines.h"
#include "DatabaseBackup.h"
#include "DistributionFiles.h"
#include "ExchangeFileNames.h"
#include "ExchangeFiles.h"
#include "FileDigest.h"
#include "Globals.h"
#include "JournalStamp.h"
#include "LoginCommand.h"
#include "Messenger.h"
#include "OwnerVendorAddress.h"
#include "PaymentLock.h"
#include "PaymentRunRecovery.h"
#include "PostingJournal.h"
#include "RejectionNotice.h"
#include "ReportedCommand.h"
#include "ServiceExchange.h"

#include "HostDatabase.h"
#include "TextRules.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace tp {
namespace {

// A result wins over a cancel, and a 401 status counts as refused. Any other failure is Broken.
ExchangeEnd endOf(const ExchangeOutcome& outcome) {
    if (outcome.result) return ExchangeEnd::Completed;
    if (outcome.cancelled) return ExchangeEnd::Cancelled;
    if (outcome.status == 401) return ExchangeEnd::Refused;
    return ExchangeEnd::Broken;
}

}  // namespace

// The summary follows two CR characters; the unsent and uncertain list, when there is one, follows
// one more CR.
std::string ProcessCompleteWithSummary(const std::vector<CheckResult>& results) {
    std::string text = std::string(ProcessCompleteText) + "\r\r" + RunSummary::of(results).text();
    if (const std::string more = unsentAndUncertainText(results); !more.empty()) text += "\r" + more;
    return text;
}

// Three cases are tried in this order: a different check recorded under the same key, a paid check
// that was not posted, and a check simply paid.
std::string PaidOnRecordText(const EnteredCheck& check, const PaidCheck& before, const char* notSent) {
    const std::string when = journalTimeText(before.sentAt);
    if (!sameCheck(check, before.check))
        return "Check " + checkInWords(check) + " " + notSent + ": its number (CkID " + check.id +
               ") was used by a check paid on " + when + " (" + checkInWords(before.check) +
               "), and Orvanta would take it as already paid. Re-enter it in Hestora under a new number.";
    if (before.outcome == CheckOutcome::PaidNotPosted)
        return "Check " + checkInWords(check) + " " + notSent + ": it was paid on " + when +
               " but not posted: post it by hand in Hestora, then remove it from the entered checks.";
    return "Check " + checkInWords(check) + " " + notSent + ": it was already paid on " + when + ".";
}

// A check with no payee shows an empty name here.
std::string UnreadableAmountText(const EnteredCheck& check, const char* notSent) {
    return "Check #" + check.id + " to " + check.payee.value_or("") + " " + notSent + ": " + check.amountProblem +
           " Correct its amount in Hestora.";
}

// The wording follows the count. One check gives "this check ... it", while three give "these 3
// checks ... them", and the list is joined with ", ".
std::string HeldChecksQuestion(const std::string& sentAt, const std::vector<EnteredCheck>& checks) {
    std::string list;
    for (const EnteredCheck& check : checks) list += (list.empty() ? "" : ", ") + checkInWords(check);
    const bool one = checks.size() == 1;
    return "A payment run of " + journalTimeText(sentAt) + " sent " +
           (one ? std::string("this check") : "these " + std::to_string(checks.size()) + " checks") +
           " and ended without an answer it could read for " + (one ? "it" : "them") +
           ": the run was interrupted or cancelled, its connection broke, or the service's answer was cut short or "
           "could not be read. " +
           (one ? "It" : "They") + " may already be paid: " + list + ". Check with Orvanta before paying " +
           (one ? "it" : "them") + " again. Send " + (one ? "it" : "them") + " again now?";
}

PaymentRun::PaymentRun(Globals& g, Messenger& messenger, UploaderFactory makeUploader)
    : g_(g), messenger_(messenger), makeUploader_(std::move(makeUploader)) {}

PaymentRun::End PaymentRun::MakePayments(const std::vector<EnteredCheck>& selection,
                                         const std::function<void()>& clearSelection) {
    // Resetting the results and the cancel flag first means that an early return reports nothing
    // left over from an earlier run.
    results_.clear();
    cancelled_ = false;
    if (selection.empty()) {
        messenger_.message(NothingSelectedText, "Make Payments", MessageIcon::Information);
        return End::NothingSelected;
    }
    if (!LoginCheck(g_.Login, messenger_)) return End::Stopped;
    const std::optional<std::string> address = OwnerVendorAddressOrSay(g_.Login.ServiceURL, messenger_);
    if (!address) return End::Stopped;

    // One program at a time pays from this folder, from the disbursement file to the archiving.
    const std::optional<PaymentLock> lock = PaymentLock::acquireOrSay(g_.ProgramFolder, messenger_);
    if (!lock) return End::Stopped;
    // Unfinished runs are finished under the lock and before the selection is compared with
    // CheckEntered and the journal, so checks they posted are dropped from this run.
    if (!FinishUnfinishedRuns(g_, messenger_)) return End::Stopped;
    PaymentRunJournal journal(g_);

    // The filters run in order: ChecksToPay, then stillEntered, then paid or unreadable, then held
    // confirmation. results_ takes the held-out checks at once, so a stop before sending still
    // reports them.
    std::vector<EnteredCheck> checks = stillEntered(ChecksToPay(selection));
    std::vector<CheckResult> heldOut = leaveOutPaidAndUnreadable(journal, checks);
    HeldChoice held = confirmHeldChecks(journal, checks);
    heldOut.insert(heldOut.end(), held.heldOut.begin(), held.heldOut.end());
    const std::vector<HeldCheck>& confirmed = held.confirmed;
    results_ = heldOut;
    // A question nobody could answer stops the run before anything is sent.
    if (messenger_.questionUnanswered() || checks.empty()) return End::Stopped;

    const std::filesystem::path file = g_.pathOf(g_.Files.DisbursementFileName);
    // The bills sent are read back from this file, so the uploaded text is the file whose digest
    // recordSent stores.
    writeExchangeFile(file, DisbursementText(checks));

    BusyPointer busy(messenger_);
    std::unique_ptr<UploaderComponent> uploader = makeUploaderFor(makeUploader_, g_.Login, *address);
    const std::string bills = ReadExchangeFile(g_, g_.Files.DisbursementFileName);
    // On record before the first bill goes out.
    const std::int64_t run = lastRun_ = journal.recordSent(fileSha256(file), checks, confirmed);
    const ExchangeOutcome outcome = RunExchange(g_, messenger_, busy, *uploader,
                                                [&](UploaderComponent& u) { return u.uploadBills("", bills, ""); });
    lock->sayIfGone(messenger_);

    cancelled_ = outcome.cancelled;
    // Bill lines go out in order, so the lines the exchange reached are the first ones.
    const std::size_t sent =
        outcome.result
            ? checks.size()
            : std::min(checks.size(), static_cast<std::size_t>(std::max<std::int64_t>(outcome.reached.done, 0)));
    // A failed exchange that brought no answer at all leaves the screen as it was.
    const bool closing = outcome.result || outcome.cancelled || !outcome.payments.empty();
    // The run is kept and posted whether or not it is closing; closing only decides what the
    // screen does afterwards.
    FinishRun(journal, {run, checks, endOf(outcome), sent, outcome.payments}, closing, clearSelection,
              std::move(heldOut));
    return closing ? End::Completed : End::Stopped;
}

void PaymentRun::FinishRun(PaymentRunJournal& journal, const AnsweredRun& answered, bool closing,
                           const std::function<void()>& clearSelection, std::vector<CheckResult> heldOut) {
    lastRun_ = answered.id;
    // Errors while keeping the reply are reported inside keepReply, not thrown, so posting still
    // runs from the reply in memory.
    keepReply(journal, answered.id, answered.end, answered.sentLines, answered.reply);
    postRun(journal, answered, closing, clearSelection, std::move(heldOut));
}

void PaymentRun::keepReply(PaymentRunJournal& journal, std::int64_t run, ExchangeEnd end, std::size_t sent,
                           const std::string& reply) {
    try {
        // An empty reply writes no file, and the run is marked answered with an empty digest and
        // file name.
        const std::string sha256 = reply.empty() ? std::string() : KeepReplyFile(g_, reply);
        journal.markAnswered(run, end, sent, sha256,
                             reply.empty() ? std::string() : ExchangeFileNames::DistributionResponseFileName);
    } catch (const std::exception& e) {
        reportError(messenger_, e);
    }
}

void PaymentRun::postRun(PaymentRunJournal& journal, const AnsweredRun& answered, bool closing,
                         const std::function<void()>& clearSelection, std::vector<CheckResult> heldOut) {
    std::vector<CheckResult> posted;
    {
        // The busy pointer's scope ends with the posting, before the backup and the messages.
        BusyPointer busy(messenger_);
        posted = PostAnsweredRun(g_.database(), journal, answered);
    }
    // The journal's newest copy in the archive folder holds this run too.
    try {
        backUpAttached(g_.database(), g_.ProgramFolder, PostingJournal::Schema);
    } catch (const AppError& e) {
        reportError(messenger_, e);
    }
    // Notices come check by check in posting order. A rejected or unanswered check also gets a
    // rejection notice unless those notices are switched off.
    for (const CheckResult& r : posted) {
        for (const std::string& notice : r.notices)
            messenger_.message(notice, PostTransactionTitle, MessageIcon::Information);
        if (r.outcome == CheckOutcome::Rejected || r.outcome == CheckOutcome::Unanswered)
            tellNotPaid(r.check, r.payeeText, r.reason);
    }
    // Posted checks come first in line order and held-out checks last, as results() promises.
    results_ = std::move(posted);
    results_.insert(results_.end(), heldOut.begin(), heldOut.end());
    // A run that is not closing says only what was unsent or uncertain. The selection and the
    // disbursement file stay as they are.
    if (!closing) {
        if (const std::string more = unsentAndUncertainText(results_); !more.empty())
            messenger_.message(more, ProcessCompleteTitle, MessageIcon::Exclamation);
        return;
    }
    clearSelection();
    // The checks are posted: what follows cannot undo that, so its errors are only reported.
    runReported(messenger_, [&] { KeepLastUpload(g_); });
    messenger_.message(ProcessCompleteWithSummary(results_), ProcessCompleteTitle, MessageIcon::Information);
}

// The checks still entered: a selection read before another run (or the recovery) posted some of
// its checks must not send them again.
std::vector<EnteredCheck> PaymentRun::stillEntered(std::vector<EnteredCheck> checks) {
    // Both the stored CkID and the check's id pass through numericValueText, so they are compared
    // in the same form.
    std::unordered_set<std::string> entered;
    ResultSet row = g_.database().query("SELECT CkID FROM CheckEntered");
    while (row.next()) entered.insert(numericValueText(row.text("CkID")));
    std::string gone;
    // Removed checks keep their selection order in the single message listing them.
    std::erase_if(checks, [&](const EnteredCheck& c) {
        if (entered.count(numericValueText(c.id))) return false;
        gone += (gone.empty() ? "" : ", ") + checkInWords(c);
        return true;
    });
    if (!gone.empty())
        messenger_.message("These checks are no longer in the Entered Check File and were not sent: " + gone + ".",
                           "Make Payments", MessageIcon::Information);
    return checks;
}

std::vector<CheckResult> PaymentRun::leaveOutPaidAndUnreadable(PaymentRunJournal& journal,
                                                               std::vector<EnteredCheck>& checks) {
    // The paid map is built once for all checks. A paid record is tested before the amount, so a
    // check that is both paid and unreadable gets only the paid text.
    const std::unordered_map<std::string, PaidCheck> paid = paidByKey(journal.paidChecks());
    std::vector<CheckResult> left;
    std::erase_if(checks, [&](const EnteredCheck& check) {
        std::string reason;
        if (const PaidCheck* before = paidOnRecord(paid, check)) reason = PaidOnRecordText(check, *before);
        else if (!check.amountProblem.empty()) reason = UnreadableAmountText(check);
        if (reason.empty()) return false;
        messenger_.message(reason, "Make Payments", MessageIcon::Exclamation);
        left.push_back({check, CheckOutcome::HeldOut, reason, {}, {}});
        return true;
    });
    return left;
}

PaymentRun::HeldChoice PaymentRun::confirmHeldChecks(PaymentRunJournal& journal, std::vector<EnteredCheck>& checks) {
    // std::map groups the held checks by ascending run ID, giving one question per run, dated with
    // the sentAt of that run's first held check.
    const std::vector<HeldCheck> held = heldAmong(journal.heldChecks(), checks);
    std::map<std::int64_t, std::vector<HeldCheck>> byRun;
    for (const HeldCheck& h : held) byRun[h.run].push_back(h);
    HeldChoice choice;
    for (const auto& entry : byRun) {
        const auto& ofRun = entry.second;
        const std::unordered_set<std::string> keys = heldCheckKeys(ofRun);
        std::vector<EnteredCheck> asked;
        for (const EnteredCheck& check : checks)
            if (isHeld(keys, check)) asked.push_back(check);
        const Answer answer = messenger_.ask(HeldChecksQuestion(ofRun.front().sentAt, asked), "Hestora Orvanta",
                                             MessageIcon::Exclamation, Answer::No);
        // Each answer is stored in g_.LastAnswer.
        g_.LastAnswer = static_cast<int>(answer);
        if (answer == Answer::Yes) {
            // On Yes, the run's held entries go to confirmed and their checks stay in the list to
            // be sent.
            choice.confirmed.insert(choice.confirmed.end(), ofRun.begin(), ofRun.end());
            continue;
        }
        // Any other answer holds the asked checks out with an empty reason and removes every check
        // matching the run's keys.
        for (const EnteredCheck& check : asked) choice.heldOut.push_back({check, CheckOutcome::HeldOut, {}, {}, {}});
        std::erase_if(checks, [&](const EnteredCheck& c) { return isHeld(keys, c); });
    }
    return choice;
}

void PaymentRun::tellNotPaid(const EnteredCheck& check, const std::string& payeeText, const std::string& reason) {
    // Once the user answers No, every later notice is skipped for as long as this object lives,
    // across runs.
    if (rejectionNoticesOff_) return;
    const Answer answer =
        messenger_.ask(RejectionNoticeText(check, payeeText, reason), RejectionNoticeTitle, MessageIcon::None);
    g_.LastAnswer = static_cast<int>(answer);
    // Any answer other than No keeps the notices on.
    if (answer == Answer::No) rejectionNoticesOff_ = true;
}

}  // namespace tp
