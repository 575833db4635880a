#include "PaymentRun.h"

#include "AppError.h"
#include "Archive.h"
#include "BillLines.h"
#include "CheckPosting.h"
#include "ExchangeFiles.h"
#include "Globals.h"
#include "LoginCommand.h"
#include "Messenger.h"
#include "OwnerVendorAddress.h"
#include "RejectionNotice.h"
#include "ReportedCommand.h"
#include "ServiceExchange.h"
#include "ServiceReply.h"

#include <algorithm>

namespace tp {
namespace {

// Entered splits marked done ("X") that an earlier, interrupted run left behind.
void DeleteEnteredSplits(HostDatabase& db) { db.execute("DELETE FROM SplitChecks WHERE CkType = 'X' COLLATE BINARY"); }

}  // namespace

PaymentRun::PaymentRun(Globals& g, Messenger& messenger, UploaderFactory makeUploader)
    : g_(g), messenger_(messenger), makeUploader_(std::move(makeUploader)) {}

PaymentRun::End PaymentRun::MakePayments(const std::vector<EnteredCheck>& selection,
                                         const std::function<void()>& clearSelection) {
    if (selection.empty()) {
        messenger_.message(NothingSelectedText, "Make Payments", MessageIcon::Information);
        return End::NothingSelected;
    }
    if (!LoginCheck(g_.Login, messenger_)) return End::Stopped;
    const std::optional<std::string> address = OwnerVendorAddressOrSay(g_.Login.ServiceURL, messenger_);
    if (!address) return End::Stopped;

    const std::vector<EnteredCheck> checks = ChecksToPay(selection);
    const std::filesystem::path file = g_.pathOf(g_.Files.DisbursementFileName);
    writeExchangeFile(file, DisbursementText(checks));

    BusyPointer busy(messenger_);
    if (!fileExists(file)) {
        busy.restore();
        messenger_.message(DistributionFileMissingText, "Orvanta", MessageIcon::Information);
        return End::Stopped;
    }
    std::unique_ptr<UploaderComponent> uploader = makeUploaderFor(makeUploader_, g_.Login, *address);
    const std::string bills = ReadExchangeFile(g_, g_.Files.DisbursementFileName);
    const ExchangeOutcome outcome = RunExchange(g_, messenger_, busy, *uploader,
                                                [&](UploaderComponent& u) { return u.uploadBills("", bills, ""); });
    if (!outcome.result && !outcome.cancelled) return End::Stopped;

    // Bill lines go out in order, so after a cancel the lines answered are the first ones.
    std::size_t sent = checks.size();
    if (outcome.cancelled)
        sent = std::min(sent, static_cast<std::size_t>(std::max<std::int64_t>(outcome.reached.done, 0)));
    PostReply(checks, sent, outcome.payments, clearSelection);
    return End::Completed;
}

void PaymentRun::PostReply(const std::vector<EnteredCheck>& checks, std::size_t sent, const std::string& reply,
                           const std::function<void()>& clearSelection) {
    keepResponseFile(reply);
    const ServiceReply answers(reply);
    std::vector<EnteredCheck> accepted;
    for (const EnteredCheck& check : checks) {
        const ReplyAnswer* answer = answers.answerFor(check.payeeNumber(), check.id);
        if (answer && answer->accepted) accepted.push_back(check);
    }

    HostDatabase& db = g_.database();
    CheckPosting posting(db, accepted);
    for (std::size_t i = 0; i < checks.size(); ++i) {
        const EnteredCheck& check = checks[i];
        const ReplyAnswer* answer = answers.answerFor(check.payeeNumber(), check.id);
        if (answer && answer->accepted) postAccepted(posting, check);
        else if (answer) tellNotPaid(check, answer->payeeText, answer->reason);
        else if (i < sent) tellNotPaid(check, PayeeField(check), NoAnswerReason);
    }
    clearSelection();

    // The checks are posted: what follows cannot undo that, so its errors are only reported.
    runReported(messenger_, [&] {
        DeleteEnteredSplits(db);
        keepLastUpload();
    });
    messenger_.message(ProcessCompleteText, ProcessCompleteTitle, MessageIcon::Information);
}

// The reply of this run, kept whenever there is one; an earlier response file goes to the archive
// first. The reply is posted from memory, so a file that cannot be written stops nothing.
void PaymentRun::keepResponseFile(const std::string& reply) {
    if (reply.empty()) return;
    try {
        const std::filesystem::path file = g_.pathOf(ExchangeFileNames::DistributionResponseFileName);
        if (fileExists(file)) archiveCopy(g_.ProgramFolder, file);
        writeExchangeFile(file, reply + "\r\n");
    } catch (const std::exception& e) {
        reportError(messenger_, e);
    }
}

void PaymentRun::postAccepted(CheckPosting& posting, const EnteredCheck& check) {
    std::vector<std::string> notices;
    try {
        BusyPointer busy(messenger_);
        notices = posting.post(check);
    } catch (const std::exception& e) {
        notices = {NotPostedText(check, errorText(e))};
    }
    for (const std::string& notice : notices)
        messenger_.message(notice, PostTransactionTitle, MessageIcon::Information);
}

void PaymentRun::tellNotPaid(const EnteredCheck& check, const std::string& payeeText, const std::string& reason) {
    if (rejectionNoticesOff_) return;
    const Answer answer =
        messenger_.ask(RejectionNoticeText(check, payeeText, reason), RejectionNoticeTitle, MessageIcon::None);
    g_.LastAnswer = static_cast<int>(answer);
    if (answer == Answer::No) rejectionNoticesOff_ = true;
}

// The disbursement file becomes the last upload; the one before goes to the archive.
void PaymentRun::keepLastUpload() {
    const std::filesystem::path file = g_.pathOf(g_.Files.DisbursementFileName);
    const std::filesystem::path lastUpload = g_.pathOf(ExchangeFileNames::DistributionLastUploadFileName);
    if (!fileExists(file)) return;
    if (fileExists(lastUpload)) archiveCopy(g_.ProgramFolder, lastUpload);
    std::error_code ec;
    std::filesystem::rename(file, lastUpload, ec);
    if (ec) throw pathFileAccessError(lastUpload, ec.message());
}

}  // namespace tp
