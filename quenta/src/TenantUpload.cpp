// TenantUpload: setup, tenant and payment requests (see TenantUpload.h).
#include "TenantUpload.h"

#include "Answer.h"
#include "CaughtError.h"
#include "Exchange.h"
#include "LineSplitter.h"
#include "Log.h"
#include "OperationStop.h"
#include "UrlPassword.h"

#include <exception>

namespace quenta {

bool TenantUpload::run(UploaderState& state, OperationControl& control, const std::u16string& setup,
                       const std::u16string& tenant) {
    const std::vector<DataLine> setupLines = LineSplitter::split(setup);
    const std::vector<DataLine> tenantLines = LineSplitter::split(tenant);
    // One more than the lines, for the payment request: 3 setup and 2 tenant lines give a total of
    // 6. Running sits outside the try, so the operation is marked ended only on return, after any
    // handler below.
    const OperationControl::Running running(control, setupLines.size() + tenantLines.size() + 1);
    // Declared before the try so that the cancel handler can still hand over the payment answer
    // already received.
    std::u16string received;
    bool result = false;
    try {
        Log::writeLog(u"Uploading Tenants:" + UrlPassword::mask(state.url));
        Exchange exchange(state, control);

        for (const DataLine& line : setupLines) {
            const Reply reply = exchange.sendLine('s', line.text);
            // Only answers with 200 are logged here; other statuses are left for outcomeStatus to
            // report at the end.
            if (reply.status == 200) {
                Log::writeLog("Uploaded Setup line " + std::to_string(line.index));
                Log::writeLog(u"Result: " + Answer::firstLine(reply.body));
            }
        }
        for (const DataLine& line : tenantLines) {
            const Reply reply = exchange.sendLine('t', line.text);
            if (reply.status == 200) {
                Log::writeLog("Uploaded Tenant");
                Log::writeLog(u"Result: " + Answer::firstLine(reply.body));
            }
        }
        const Reply payments = exchange.sendPaymentRequest();
        if (payments.status == 200) {
            received = Answer::wholeText(payments.body);
            Answer::logZeroBytes(payments.body);
            state.payments = received;
            Log::writeLog(u"Received Data:\n" + state.payments + u"\n");
        }
        // If this throws CancelRequested, the operation ends through the cancel handler even after
        // every request was answered, and Payments keeps what was received after the cancel text.
        exchange.stopIfCancelled();
        state.status = static_cast<int32_t>(exchange.outcomeStatus());
        // Reached only when nothing threw; every handler below leaves the Result false.
        result = true;
    } catch (const CancelRequested&) {
        OperationStop::cancelled(state, control, received);
    } catch (const CredentialsRefused&) {
        OperationStop::refused(state);
    } catch (const std::exception& error) {
        CaughtError::record(state, error.what());
    }
    Log::writeLog("Upload Tenants End");
    return result;
}

} // namespace quenta
