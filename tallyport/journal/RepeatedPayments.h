// RepeatedPayments: the payments under review that look like payments already posted, so that a
// rent payment is not posted twice by mistake. Each review row is compared (PaymentKey) with the
// payments of every posting on record in the journal that has not been undone, and with the rows
// before it in the same review. A row that matches a posting is marked with that posting's date
// (the latest, when it matches several); a row that matches only an earlier row of the review is
// marked with that row. The review screen colours the marked rows, the printout notes them, and the
// update command asks before it posts them:
//   "2 of these payments look like payments already posted on 12/1/2026. Post them anyway?"
// When the marked rows match several postings, DATE is the day of the latest of them.
#pragma once

#include "PaymentRecord.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tp {

struct Globals;

struct RepeatedPayment {
    enum class Kind { AlreadyPosted, EarlierInFile };
    Kind kind = Kind::AlreadyPosted;
    std::int64_t batchID = 0;    // the posting it matches (AlreadyPosted)
    std::string postedAt;        // that posting's journal time
    std::size_t earlierRow = 0;  // the review row it repeats, from 0 (EarlierInFile)

    // "Looks like a payment already posted on 12/1/2026." or "Looks like the payment on row 2 of
    // this file."
    std::string note() const;
};

struct RepeatedPayments {
    // One entry per review row: what it repeats, if anything.
    std::vector<std::optional<RepeatedPayment>> rows;

    std::size_t alreadyPosted() const;
    std::size_t earlierInFile() const;
    bool any() const { return alreadyPosted() + earlierInFile() > 0; }
    // The journal time of the latest posting a row matches ("" when none).
    std::string latestPostedAt() const;

    // "2 of these payments look like payments already posted on 12/1/2026." (and, or instead,
    // "... look like payments listed earlier in the same file."); "" when there are none.
    std::string summary() const;
    // The update command's question: the summary and "Post them anyway?".
    std::string question() const;
    // The note of each row, "" for a row that repeats nothing.
    std::vector<std::string> notes() const;
};

inline constexpr const char* RepeatedPaymentsTitle = "Orvanta Transaction Posting";

// Compares the rows with the journal (when the program folder has one) and with each other.
RepeatedPayments FindRepeatedPayments(Globals& g, const std::vector<PaymentRecord>& rows);

}  // namespace tp
