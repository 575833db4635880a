// JournalBatch: one posting as the journal records it (its Batches row): when and by whom it was
// posted, which payment file (its SHA-256 and dated copy), how many payments for what total, the
// deposit, the choices made, and whether and when it was undone. The readers list the postings on
// record and find the one an undo takes back and the one a pending payment file already was.
#pragma once

#include "JournalStamp.h"
#include "Money.h"
#include "PostingChoices.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tp {

struct Globals;
class PostingJournal;

struct JournalBatch {
    std::int64_t id = 0;
    JournalStamp posted;
    std::string paymentFileSha256;
    std::string paymentFileCopy;  // its name in the archive folder
    std::int64_t paymentCount = 0;
    Money total;                               // the signed sum of the amounts
    std::optional<std::string> depositNumber;  // as written (plain form); none without a deposit
    std::optional<std::int64_t> depositID;     // the deposit's CkID
    PostingChoices choices;
    std::optional<JournalStamp> undone;
    // How many of its payments are returns (negative amounts).
    std::int64_t returnCount = 0;
    // A recorded return (a return recorded against a posted payment, without a payment file): the
    // payment it reverses ("7-2"), that payment's date (ISO) and tenant, and the reason ("" none).
    std::string returnedPaymentID, returnedPaymentDate, returnedTenant, returnReason;

    bool isRecordedReturn() const { return paymentFileCopy.empty(); }
    // The payment file's archived copy, or for a recorded return "return of payment 7-2 of
    // 12/1/2026, Tenant ID #101 (R01 Insufficient funds)".
    std::string sourceText() const;
    // "3", or "3 (1 returned)" for a posting of a payment file that holds returns.
    std::string paymentsText() const;

    // "12/1/2026 2:25 PM, HX_Pelwin_PaymentFile_2026-12-01_142530.txt, 3 payments, $2,685.00,
    // deposit 4711": the posting in words, for questions and messages.
    std::string description() const;
    // "3 payments" / "1 payment".
    std::string paymentCountText() const;
    // The deposit number, or "none".
    std::string depositText() const;
    // "no", or "yes, 12/2/2026 9:05 AM" (when it was undone).
    std::string undoneText() const;
};

// Every posting on record, the latest first; none when the program folder has no journal yet.
std::vector<JournalBatch> readPostingHistory(Globals& g);
// The latest posting that has not been undone: the one an undo takes back.
std::optional<JournalBatch> latestBatchNotUndone(const PostingJournal& journal);
// The latest posting, not undone, of a payment file with this SHA-256.
std::optional<JournalBatch> postedBatchOfFile(const PostingJournal& journal, const std::string& sha256);

}  // namespace tp
