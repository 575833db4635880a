/*
 * Saves the payment records that came back in an exchange answer into the payment file.
 * holdsPayments and isPaymentRecordLine fix where records start and stop, and leadingRecordsLength
 * measures the run of record lines. KeepFetchedPayments applies that measure to the answer and to
 * any pending file. The records from both are written together, pending first. Any non-blank text
 * after the answer's records, and any text after the pending file's records other than a lone CR
 * LF, is first saved to a dated archive copy. On a write failure the raw answer goes into the
 * message.
 */
#include "FetchedPayments.h"

#include "AppError.h"
#include "Archive.h"
#include "ExchangeFiles.h"
#include "Globals.h"
#include "Messenger.h"
#include "PaymentFile.h"
#include "TextRules.h"
#include "encoding/Windows1252.h"

#include <algorithm>

namespace tp {

bool holdsPayments(const std::string& answer) {
    // "P1..." qualifies; "P ", "OK" and a single "P" do not.
    return answer.size() >= 2 && answer[0] == 'P' && answer[1] >= '0' && answer[1] <= '9';
}

bool isPaymentRecordLine(std::string_view line) {
    // Only spaces are skipped, not tabs.
    const std::size_t first = line.find_first_not_of(' ');
    return first != std::string_view::npos && line[first] == 'P';
}

std::size_t leadingRecordsLength(const std::string& text) {
    if (!holdsPayments(text)) return 0;
    std::size_t length = 0;
    // Each pass ends `length` just after a record's LF; "P1\nP2\nX\n" gives 6. A last line without
    // an LF is never counted.
    for (std::size_t end; (end = text.find('\n', length)) != std::string::npos; length = end + 1)
        if (!isPaymentRecordLine(std::string_view(text).substr(length, end - length))) break;
    return length;
}

std::string paymentFileText(const std::string& answer) {
    // "P1\nP2" becomes "P1\nP2\n\r\n"; "P1\n" becomes "P1\n\r\n".
    return answer + (answer.ends_with('\n') ? "" : "\n") + "\r\n";
}

bool KeepFetchedPayments(Globals& g, Messenger& messenger, const std::string& answer) {
    // An answer with a zero byte in it is kept whole: its loading names the record that holds it.
    const bool zeroByte = answer.find(ZeroByteMark) != std::string::npos;
    if (!holdsPayments(answer) && !zeroByte) return false;
    std::string received = answer;
    if (received.empty() || received.back() != '\n') received += '\n';  // the loader counts records by their LF
    // With a zero byte the whole answer counts as records, so the search below finds nothing after
    // them and no archive copy is made.
    const std::string records = zeroByte ? received : received.substr(0, leadingRecordsLength(received));
    const std::filesystem::path file = g.pathOf(g.Files.PaymentFileName);
    std::string details;
    try {
        // What follows the answer's records is no record the review would load: the whole answer
        // is kept aside, and the message says where.
        if (received.find_first_not_of(" \t\r\n", records.size()) != std::string::npos) {
            // Reached only when non-blank text follows the answer's records.
            const std::filesystem::path copy = datedArchivePath(g.ProgramFolder, g.Files.PaymentFileName);
            writeExchangeFile(copy, received);
            const auto endLine = std::count(records.begin(), records.end(), '\n') + 1;
            details = "Line " + std::to_string(endLine) + " of the answer ends its payment records; the whole answer " +
                      "is kept in " + (std::filesystem::path(ArchiveFolderName) / copy.filename()).string() + ".";
        }
        std::string kept;
        if (fileExists(file)) {
            const std::string pending = readFileBytes(file);
            // Pending records go first, so earlier payments stay ahead of the new ones.
            const std::size_t length = leadingRecordsLength(pending);
            const std::string rest = pending.substr(length);
            // A remainder of only the closing CR LF needs no copy; anything else is archived
            // before it is dropped.
            if (!rest.empty() && rest != "\r\n") archiveCopy(g.ProgramFolder, file);
            kept = pending.substr(0, length);
        }
        writeExchangeFile(file, cp1252::toUtf8(kept) + paymentFileText(records));
    } catch (const AppError& e) {
        // The busy pointer is cleared so that the warning is not shown under it.
        messenger.setBusy(false);
        // The full raw answer, not just the trimmed records, is shown, so none of it is lost.
        messenger.message(std::string(PaymentsNotKeptText) + "\r\r" + answer, "Hestora Orvanta",
                          MessageIcon::Exclamation, e.numberAndDescription());
        return false;
    }
    messenger.message(PaymentsKeptText, "Hestora Orvanta", MessageIcon::Information, details);
    return true;
}

}  // namespace tp
