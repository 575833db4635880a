// PaymentReview: the payments under review and the review's own commands, without a screen. The
// review screen shows it, the command line prints it, the printout lists it and the ledger
// posting posts its rows. It loads the pending payment file (telling the user about a file without
// payments, which goes to the archive folder, or about a faulty one, which can then not be
// posted), keeps the labels the screen shows, deletes rows (the last one archives the payment
// file), deletes them all after a question, and asks before the screen closes with unposted rows.
#pragma once

#include "Money.h"
#include "PaymentFile.h"
#include "PaymentRecord.h"

#include <string>
#include <vector>

namespace tp {

struct Globals;
class Messenger;

inline constexpr const char* NoPaymentsToProcessText =
    "There were no tenant payments found to process, or there was invalid data in the payment file. Please try again "
    "later.";
inline constexpr const char* PaymentFileProblemText =
    "There is a problem in the Orvanta Payment File. Please contact support for assistance.";
inline constexpr const char* DeleteAllQuestionText =
    "Are you SURE you want to permanently erase all of the Orvanta downloads? These downloads have been processed, "
    "but have not been posted to the Hestora. Be sure to print the screen before deleting.";
inline constexpr const char* ExitQuestionText =
    "You are trying to leave without updating your TENANT LEDGERS. Are you SURE you want to exit WITHOUT POSTING "
    "these transactions?";
inline constexpr const char* PaymentCountCaption = "Number of Orvanta Payments:";

class PaymentReview {
public:
    PaymentReview(Globals& g, Messenger& messenger);

    // The load: reads the pending payment file into the rows. No file: no rows, the commands
    // closed. No valid record: "There were no tenant payments found to process ...", the file
    // moved into the archive folder, the commands closed. A faulty record or an error: its message,
    // the rows read before it kept, and the update closed for this load, so that a partly read file
    // is never posted. Clears PostingStopped and LedgersPosted.
    void load();

    const std::vector<PaymentRecord>& rows() const { return rows_; }
    std::size_t count() const { return rows_.size(); }
    // What the load met (PaymentFileProblem::None after a clean load).
    PaymentFileProblem loadProblem() const { return problem_; }
    // The SHA-256 of the payment file the rows were loaded from ("" when there was none).
    const std::string& fileSha256() const { return fileSha256_; }
    // Whether the payment file is still the one the rows were loaded from: it is there, with the
    // same bytes (another program may have posted or replaced it since).
    bool fileUnchanged() const;

    // The sum of the absolute amounts.
    Money total() const;
    // The sum of the amounts with their signs (receipts minus returns), as the total label and the
    // printout's total show it.
    Money signedTotal() const;

    // "Number of Orvanta Payments: 3" (the caption alone before a load found payments).
    const std::string& countLabel() const { return countLabel_; }
    // "$1,234.50" once totalled (receipts minus returns; with returns, followed by "(including 1
    // returned payment of $1,250.00)"), "0" once the rows are gone, "" before. A return already
    // recorded is left out of the total, which says so ("leaving out 1 return already recorded of
    // $1,250.00").
    const std::string& totalLabel() const { return totalLabel_; }

    // Whether "Update Hestora Ledgers NOW" is open: rows from a file read whole.
    bool canUpdate() const { return updateOpen_; }
    // Whether "Print Screen" and "Delete ALL" are open.
    bool canPrintOrDelete() const { return commandsOpen_; }
    // Whether rows may be deleted one by one: only rows from a file read whole. After a faulty
    // record or an error the file holds records behind the rows shown, so deleting the last row
    // must not archive it unasked: only Delete ALL (which asks) clears such a file.
    bool canDeleteRow() const { return updateOpen_; }
    // Closes all three commands (for instance once the ledgers are posted).
    void closeCommands();

    // The steps after the grid removed row `index`: the count and the total again; when it was
    // the last row, the payment file is archived and the commands close. Errors propagate, with
    // the row already removed. Nothing happens while rows may not be deleted one by one.
    void deleteRow(std::size_t index);
    // Delete ALL: asks first; with Yes the payment file is archived and the rows are removed.
    // True when done. Errors propagate and change nothing.
    bool deleteAll();
    // Closing the screen: asks before leaving unposted rows; true when it may close.
    bool mayClose();

    // The posting's flags: stopped early, and completed (which closes the screen without asking).
    bool PostingStopped = false;
    bool LedgersPosted = false;

private:
    void showCountAndTotal();
    // Archives the payment file under the folder's payment lock (false when another holds it).
    bool archiveUnderLock();

    Globals& g_;
    Messenger& messenger_;
    std::vector<PaymentRecord> rows_;
    PaymentFileProblem problem_ = PaymentFileProblem::NoFile;
    std::string fileSha256_;
    std::string fileBytes_;  // the payment file as loaded
    std::string countLabel_ = PaymentCountCaption;
    std::string totalLabel_;
    bool updateOpen_ = false;
    bool commandsOpen_ = false;
};

}  // namespace tp
