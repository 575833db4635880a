// The payment file and its loading: the plain step that turns the file the download saved into the
// records under review, with no screen involved. The pipeline:
//   1. check: the text must start with "P" and a digit; a zero byte the service sent, which the
//      saved file shows as ZeroByteMark, stops the load at its line, whatever else the file holds;
//   2. cut: lines at LF (a CR stays in the line's last field); the records end at the first line
//      that is blank or does not start with "P" once blanks are removed. The service ends every
//      record with LF and the program adds CR LF when it saves the file, so the records normally
//      end at that blank line; a last record without it (a file saved by an older version from an
//      answer whose last record lacked its LF, or cut short) is read as a record, and the load says
//      so (unendedLine);
//   3. split: each record at every comma, no quoting; at least nine fields, more are ignored;
//   4. look up: the owner, unit address and tenant name of each record (PortfolioLookup);
//   5. fill the twelve cells; the check number is the first nine characters of its field (blanks
//      removed) when they form a number, else empty.
// A record with fewer than nine fields ends the load; the records before it are kept and the problem
// is told with its line. Any other error (the database, reading the file) ends it the same way.
// There is no limit on the number of records.
#pragma once

#include "PaymentRecord.h"
#include "ZeroByteMark.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tp {

class HostDatabase;
class PortfolioLookup;

enum class PaymentFileProblem {
    None,          // every record was read
    NoFile,        // there is no payment file (nothing pending)
    NoPayments,    // the file holds no valid payment record
    FaultyRecord,  // a record with fewer than nine fields ended the load at problemLine
    ZeroByte,      // the line problemLine holds a zero byte the service sent; the load ended there
    Error,         // an error ended the load (errorNumber, errorDescription)
};

struct PaymentFileLoad {
    std::vector<PaymentRecord> records;
    PaymentFileProblem problem = PaymentFileProblem::None;
    std::size_t problemLine = 0;
    // The line of a last record that the file's closing line end does not follow (0 when none).
    std::size_t unendedLine = 0;
    int errorNumber = 0;
    std::string errorDescription;
    // The SHA-256 of the file's bytes as read (empty when there was no file).
    std::string sha256;
    // The file's bytes as read, to tell later whether the file is still the one loaded.
    std::string bytes;

    // What went wrong, in words for the message's details ("" when nothing did).
    std::string problemDetails() const;
    // What the user is told about a last record without its line end ("" when there is none).
    std::string unendedText() const;
};

// Reads the records of a payment file's text (UTF-8). Errors of the look-ups propagate; `load`
// then holds the records read before.
void readPaymentRecords(std::string_view text, PortfolioLookup& lookup, PaymentFileLoad& load);

// Loads the payment file `file` (Windows-1252) against the host database.
PaymentFileLoad LoadPaymentFile(HostDatabase& db, const std::filesystem::path& file);

}  // namespace tp
