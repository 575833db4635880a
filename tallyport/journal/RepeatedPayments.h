// RepeatedPayments: the payments under review that look like payments already posted, so that a
// rent payment is not posted twice by mistake. Each review row is compared (PaymentKey) with the
// payments of every posting on record in the journal that has not been undone, and with the rows
// before it in the same review. A row that matches a posting is marked with that posting's date
// (the latest, when it matches several); a row that matches only an earlier row of the review is
// marked with that row. The review screen colours the marked rows, the printout notes them, and the
// update command asks before it posts them:
//   "2 of these payments look like payments already posted on 12/1/2026. Post them anyway?"
// When the marked rows match several postings, DATE is the day of the latest of them.
// A payment that came back (its return stands in the journal, or a return in the same review claims
// it) and is presented again is no repeat: the money it brought was taken back, so posting it again
// doubles nothing. Such a row is noted as presented again, and not asked about.
#pragma once

#include "PaymentRecord.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tp {

struct Globals;
struct PaymentReturns;

struct RepeatedPayment {
    enum class Kind { AlreadyPosted, EarlierInFile, PresentedAgain };
    Kind kind = Kind::AlreadyPosted;
    std::int64_t batchID = 0;    // the posting it matches (AlreadyPosted; PresentedAgain of a posting)
    std::string postedAt;        // that posting's journal time ("" when PresentedAgain is of a row)
    std::size_t earlierRow = 0;  // the review row it repeats, from 0 (EarlierInFile, PresentedAgain)

    // "Looks like a payment already posted on 12/1/2026." or "Looks like the payment on row 2 of
    // this file.", or "Presented again after a return: the same payment posted on 12/2/2026 came
    // back." / "... the same payment on row 1 of this file came back."
    std::string note() const;
};

struct RepeatedPayments {
    // One entry per review row: what it repeats, if anything.
    std::vector<std::optional<RepeatedPayment>> rows;

    std::size_t alreadyPosted() const;
    std::size_t earlierInFile() const;
    // Rows presented again after a return: noted, never asked about.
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

// Compares the rows with the journal (when the program folder has one) and with each other;
// `returns`, the returns among the same rows (FindPaymentReturns), tells which payments a return
// in the review claims.
RepeatedPayments FindRepeatedPayments(Globals& g, const std::vector<PaymentRecord>& rows,
                                      const PaymentReturns* returns = nullptr);

}  // namespace tp
