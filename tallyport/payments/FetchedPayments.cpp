#include "FetchedPayments.h"

#include "AppError.h"
#include "Archive.h"
#include "ExchangeFiles.h"
#include "Globals.h"
#include "Messenger.h"
#include "PaymentFile.h"
#include "TextRules.h"
#include "encoding/Windows1252.h"

namespace tp {

bool holdsPayments(const std::string& answer) {
    return answer.size() >= 2 && answer[0] == 'P' && answer[1] >= '0' && answer[1] <= '9';
}

std::size_t leadingRecordsLength(const std::string& text) {
    if (!holdsPayments(text)) return 0;
    std::size_t length = 0;
    for (std::size_t end; (end = text.find('\n', length)) != std::string::npos; length = end + 1) {
        const std::string line = text.substr(length, end - length);
        if (trim(line).empty() || line[0] != 'P') break;
    }
    return length;
}

std::string paymentFileText(const std::string& answer) {
    return answer + (answer.ends_with('\n') ? "" : "\n") + "\r\n";
}

bool KeepFetchedPayments(Globals& g, Messenger& messenger, const std::string& answer) {
    // An answer with a zero byte in it is kept as well: its loading names the record that holds it.
    if (!holdsPayments(answer) && answer.find(ZeroByteMark) == std::string::npos) return false;
    const std::filesystem::path file = g.pathOf(g.Files.PaymentFileName);
    try {
        std::string kept;
        if (fileExists(file)) {
            const std::string pending = readFileBytes(file);
            const std::size_t length = leadingRecordsLength(pending);
            const std::string rest = pending.substr(length);
            if (!rest.empty() && rest != "\r\n") archiveCopy(g.ProgramFolder, file);
            kept = pending.substr(0, length);
        }
        writeExchangeFile(file, cp1252::toUtf8(kept) + paymentFileText(answer));
    } catch (const AppError& e) {
        messenger.setBusy(false);
        messenger.message(std::string(PaymentsNotKeptText) + "\r\r" + answer, "Hestora Orvanta",
                          MessageIcon::Exclamation, e.numberAndDescription());
        return false;
    }
    messenger.message(PaymentsKeptText, "Hestora Orvanta", MessageIcon::Information);
    return true;
}

}  // namespace tp
