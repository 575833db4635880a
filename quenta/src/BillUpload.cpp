// BillUpload: recipient and bill requests (see BillUpload.h).
#include "BillUpload.h"

#include "Answer.h"
#include "CaughtError.h"
#include "Exchange.h"
#include "LineSplitter.h"
#include "Log.h"
#include "NetworkError.h"
#include "OperationStop.h"
#include "Transport.h"
#include "UrlPassword.h"

#include <exception>

namespace quenta {
namespace {

// The answers of one operation together stay within what one answer may hold: past it, the
// operation ends as broken (the line whose answer went past the limit was sent, unanswered).
void sendBills(Exchange& exchange, const std::vector<DataLine>& lines, std::u16string& answers, std::size_t& received) {
    for (const DataLine& line : lines) {
        // Code 'b' makes the request non-abortable, and its target goes to the log.
        const Reply reply = exchange.sendLine('b', line.text, true);
        // Every answer counts toward the limit, whatever its status, including ones that are not
        // kept.
        received += reply.body.size();
        // The check comes before the answer is added, so the answer that crossed the limit is
        // never kept in answers.
        if (received > kMaxAnswerBytes) {
            throw NetworkError("The answers to the bill lines grew past " + std::to_string(kMaxAnswerBytes >> 20) +
                               " MB together; nothing more was sent.");
        }
        if (reply.status == 200) {
            answers += Answer::wholeText(reply.body);
            Answer::logZeroBytes(reply.body);
            Log::writeLog("Uploaded Bill ");
        }
    }
}

} // namespace

bool BillUpload::run(UploaderState& state, OperationControl& control,
                     const std::u16string& recipients, const std::u16string& payments,
                     const std::u16string& pending) {
    const std::vector<DataLine> recipientLines = LineSplitter::split(recipients);
    const std::vector<DataLine> paymentLines = LineSplitter::split(payments);
    const std::vector<DataLine> pendingLines = LineSplitter::split(pending);
    // The total covers all three lists at once; for example, 2 recipients, 3 payments and 1
    // pending line give 6.
    const OperationControl::Running running(
        control, recipientLines.size() + paymentLines.size() + pendingLines.size());
    std::u16string answers;
    bool result = false;
    try {
        Log::writeLog(u"Uploading Bills:" + UrlPassword::mask(state.url));
        Exchange exchange(state, control);

        // Recipient answers are only logged; a status other than 200 reaches the outcome only
        // through the Exchange.
        for (const DataLine& line : recipientLines) {
            const Reply reply = exchange.sendLine('v', line.text);
            if (reply.status == 200) {
                Log::writeLog("Uploaded Vendor ");
                Log::writeLog(u"Result: " + Answer::firstLine(reply.body));
            }
        }
        // One counter is shared by both calls, so the limit covers payment and pending answers
        // together.
        std::size_t received = 0;
        sendBills(exchange, paymentLines, answers, received);
        sendBills(exchange, pendingLines, answers, received);
        // When no answer came back, Payments keeps its earlier value.
        if (!answers.empty()) {
            state.payments = answers;
        }
        // A cancel asked for after the last line still ends the operation as cancelled, not as a
        // success.
        exchange.stopIfCancelled();
        state.status = static_cast<int32_t>(exchange.outcomeStatus());
        result = true;
    } catch (const CancelRequested&) {
        OperationStop::cancelled(state, control, answers);
    } catch (const CredentialsRefused&) {
        if (!answers.empty()) {
            state.payments = answers; // bills the service accepted before the refusal
        }
        OperationStop::refused(state);
    } catch (const std::exception& error) {
        CaughtError::record(state, error.what());
        if (!answers.empty()) {
            // bills the service accepted before the error, after the error's line
            state.payments += u'\n';
            state.payments += answers;
        }
    }
    Log::writeLog("Upload Bill End");
    return result;
}

} // namespace quenta
