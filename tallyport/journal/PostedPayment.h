// PostedPayment: a payment of a posting on record (not undone), as the journal keeps it, named by an
// ID of its posting and record ("7-2": the second payment of posting 7), with the return that
// stands against it when the bank sent it back. The list of them is what an office searches when a
// bank notice says a payment came back, and the ID is what recording that return takes.
#pragma once

#include "Money.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tp {

struct Globals;
class PostingJournal;

struct PostedPayment {
    std::int64_t batchID = 0;
    std::int64_t record = 0;
    std::string postedAt;  // journal time of its posting
    std::string property, unit, tenant;  // key numbers
    Money amount;
    std::string date;         // ISO
    std::string checkNumber;  // "" for none
    // The return that stands against it: its date (ISO, "" when none), reason and when it was posted.
    std::string returnDate;
    std::string returnReason;
    std::string returnPostedAt;
    // A return among its posting's rows (readPostingRows): the ID of the payment it reverses ("" when
    // none was on record; its date is the return's date), with its reason in returnReason.
    bool isReturn = false;
    std::string reversedPaymentID;

    bool returned() const { return !returnDate.empty(); }
    // "7-2".
    std::string id() const;
    // "the payment 7-2 ($1,250.00 of 12/1/2026, Tenant ID #101)".
    std::string description() const;
    // "no", or "12/8/2026 (R01 Insufficient funds)"; for a return "return of 1-1 (R01 Insufficient
    // funds)" or "return, no matching payment on record".
    std::string returnedText() const;
};

// Which payments to list: of one tenant ("" any), dated on or after an ISO date ("" any), of one
// posting (none: any).
struct PostedPaymentFilter {
    std::string tenant;
    std::string since;
    std::optional<std::int64_t> batchID;
};

// The payment ID as `id()` writes it ("7-2"); nothing for any other text.
std::optional<std::pair<std::int64_t, std::int64_t>> parsePaymentID(const std::string& text);
// The payments (positive amounts) of the postings not undone, the latest posting first.
std::vector<PostedPayment> readPostedPayments(Globals& g, const PostedPaymentFilter& filter = {});
// The rows of one posting not undone in their order: its payments as readPostedPayments gives them,
// and its returns (a recorded return is one), as the Posting History window lists them.
std::vector<PostedPayment> readPostingRows(Globals& g, std::int64_t batchID);
// One of them, or nothing when there is no such payment of a posting not undone.
std::optional<PostedPayment> findPostedPayment(const PostingJournal& journal, std::int64_t batchID,
                                               std::int64_t record);

}  // namespace tp
