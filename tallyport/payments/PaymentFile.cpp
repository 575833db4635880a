/*
 * Turns the text of a saved payment file into PaymentRecords. LoadPaymentFile checks that the file
 * exists, reads its bytes, hashes them, converts them from Windows-1252 to UTF-8 and passes the
 * text, with a PortfolioLookup, to readPaymentRecords. readPaymentRecords cuts the text into lines
 * with splitAt, stops at the first line that is not a record, splits each record at its commas and
 * fills it through recordOf. Every outcome ends up in one PaymentFileLoad: the records read so
 * far, a problem with its line, or the line of a last record that has no line end after it.
 * problemDetails and unendedText turn that state into words, and only LoadPaymentFile catches an
 * AppError.
 */
#include "PaymentFile.h"

#include "AppError.h"
#include "ExchangeFiles.h"
#include "FetchedPayments.h"
#include "FileDigest.h"
#include "PortfolioLookup.h"
#include "ReturnReason.h"
#include "TextRules.h"
#include "encoding/Windows1252.h"

#include <algorithm>

namespace tp {
namespace {

// The number of fields a record must have: indexes 0 to 8 fill cells, and index 9, when present,
// may carry a return reason.
constexpr std::size_t FieldsPerRecord = 9;

// Cuts at every separator and keeps empty pieces, so n separators give n+1 pieces: "a,,b" gives
// "a", "", "b", and a text ending in the separator ends with an empty piece. An empty text gives
// one empty piece, so the result is never empty. The views point into `text`, which must outlive
// them.
std::vector<std::string_view> splitAt(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Empty once blanks and a CR are removed.
bool isBlankLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return trim(line).empty();
}

// Takes the first nine characters of the trimmed field and keeps them only when isNumber accepts
// them: " 001234 " gives "001234", and "12A" gives "". Characters after the ninth are dropped
// without being checked.
std::string checkNumberCell(std::string_view field) {
    std::string first = leftChars(trim(field), 9);
    return isNumber(first) ? first : std::string();
}

// `fields` must hold at least nine entries, which readPaymentRecords checks before calling. The
// three key cells are set first because each look-up reads its key number back from its cell; the
// look-up's result, or its not-found marker, goes into its cell, and the matching flag records
// which one it was.
PaymentRecord recordOf(const std::vector<std::string_view>& fields, std::size_t lineNumber, PortfolioLookup& lookup) {
    PaymentRecord record;
    record.lineNumber = lineNumber;
    auto set = [&](PaymentColumn column, std::string_view value) { record.cell(column) = std::string(value); };
    set(PaymentColumn::PID, fields[0]);
    set(PaymentColumn::UID, fields[1]);
    set(PaymentColumn::TID, fields[2]);

    // keyNumber reads the PID cell set just above, so these sets must stay before the look-ups.
    const auto owner = lookup.ownerOf(record.keyNumber(PaymentColumn::PID));
    record.ownerFound = owner.has_value();
    set(PaymentColumn::OID, owner.value_or(OwnerNotFoundMarker));
    const auto address = lookup.unitAddressOf(record.keyNumber(PaymentColumn::UID));
    record.unitFound = address.has_value();
    set(PaymentColumn::RentalUnitAddress, address.value_or(NotFoundMarker));
    const auto tenant = lookup.tenantNameOf(record.keyNumber(PaymentColumn::TID));
    record.tenantFound = tenant.has_value();
    set(PaymentColumn::TenantName, tenant.value_or(NotFoundMarker));

    set(PaymentColumn::Amount, fields[3]);
    set(PaymentColumn::Date, fields[4]);
    set(PaymentColumn::CheckNumber, checkNumberCell(fields[5]));
    set(PaymentColumn::DepositDate, fields[6]);
    set(PaymentColumn::Method, fields[7]);
    set(PaymentColumn::TransType, fields[8]);
    // A tenth field, when the service adds one to a returned payment, is the bank's return reason
    // code; anything else there is ignored, as any field after the ninth always was.
    if (fields.size() > FieldsPerRecord) {
        std::string_view reason = fields[FieldsPerRecord];
        // Only the last field of a line can carry the CR of a CR LF ending, so it is stripped
        // here. When there is no tenth field, the ninth (TransType) keeps any CR it has.
        if (!reason.empty() && reason.back() == '\r') reason.remove_suffix(1);
        const std::string code = trim(reason);
        if (!code.empty() && isReturnReason(code)) record.returnReason = code;
    }
    return record;
}

}  // namespace

// Only FaultyRecord, ZeroByte and Error carry details; None, NoFile and NoPayments fall to the
// default and give "".
std::string PaymentFileLoad::problemDetails() const {
    switch (problem) {
    case PaymentFileProblem::FaultyRecord:
        return "Line " + std::to_string(problemLine) + " of the payment file has fewer than " +
               std::to_string(FieldsPerRecord) + " fields; the records before it were read.";
    case PaymentFileProblem::ZeroByte:
        return "Line " + std::to_string(problemLine) + " of the payment file holds a zero byte that the service sent "
               "(shown as " + ZeroByteMark + "); the records before it were read. The file stays pending: please "
               "contact Orvanta support about this record before posting it.";
    case PaymentFileProblem::Error: return std::to_string(errorNumber) + " - " + errorDescription;
    default: return {};
    }
}

std::string PaymentFileLoad::unendedText() const {
    // Lines count from 1, so 0 means there is no such record.
    if (unendedLine == 0) return {};
    return "The last payment record of the payment file (line " + std::to_string(unendedLine) +
           ") is not followed by the line end that closes the file: the service sent it without its line feed, or "
           "the file was cut short. It was read as a payment: please check that it is whole before posting.";
}

void readPaymentRecords(std::string_view text, PortfolioLookup& lookup, PaymentFileLoad& load) {
    const std::vector<std::string_view> lines = splitAt(text, '\n');
    // Every piece but the last ends with its LF; the last is a line only when it is not blank.
    std::size_t count = lines.size() - 1;
    // "P1\nP2\n" splits into "P1", "P2", "" and gives count 2; "P1\nP2" splits into "P1", "P2",
    // and its non-blank last piece also gives count 2. An empty text gives count 0.
    if (!isBlankLine(lines.back())) ++count;
    std::size_t zeroLine = 0;
    // zeroLine is the 1-based line of the first ZeroByteMark: the number of LFs before it, plus
    // one. A mark on the third line has two LFs before it and gives 3. 0 means there is no mark.
    if (const std::size_t zero = text.find(ZeroByteMark); zero != std::string_view::npos)
        zeroLine = static_cast<std::size_t>(std::count(text.begin(), text.begin() + zero, '\n')) + 1;
    // An empty text, or one whose first two characters fail the holdsPayments check, gives no
    // records. A zero byte anywhere in the text is reported instead of NoPayments.
    if (count == 0 || !holdsPayments(std::string(text.substr(0, 2)))) {
        load.problem = zeroLine ? PaymentFileProblem::ZeroByte : PaymentFileProblem::NoPayments;
        load.problemLine = zeroLine;
        return;
    }
    load.records.reserve(count);
    bool closed = false;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view line = lines[i];
        // The zero-byte line is caught before it is checked or split, so its record is never read
        // and the records before it are kept.
        if (i + 1 == zeroLine) {
            load.problem = PaymentFileProblem::ZeroByte;
            load.problemLine = zeroLine;
            return;
        }
        // The first line that is not a record ends the records; normally this is the line holding
        // only the CR that the saved CR LF leaves. Lines after it are not read, but a zero byte
        // among them is still reported below.
        if (!isPaymentRecordLine(line)) {
            closed = true;
            break;
        }
        const std::vector<std::string_view> fields = splitAt(line, ',');
        if (fields.size() < FieldsPerRecord) {
            load.problem = PaymentFileProblem::FaultyRecord;
            // i counts from 0, so i + 1 is the 1-based line number.
            load.problemLine = i + 1;
            return;
        }
        load.records.push_back(recordOf(fields, i + 1, lookup));
    }
    // A zero byte on a line after the records still sets ZeroByte, and the records already read
    // are kept.
    if (zeroLine) {
        load.problem = PaymentFileProblem::ZeroByte;
        load.problemLine = zeroLine;
    } else if (!closed) {
        load.unendedLine = count;
    }
}

// NoFile returns with bytes and sha256 left empty.
PaymentFileLoad LoadPaymentFile(HostDatabase& db, const std::filesystem::path& file) {
    PaymentFileLoad load;
    if (!fileExists(file)) {
        load.problem = PaymentFileProblem::NoFile;
        return load;
    }
    try {
        load.bytes = readFileBytes(file);
        // The hash is taken of the raw bytes, before conversion, so it matches the file as stored.
        load.sha256 = sha256Hex(load.bytes);
        PortfolioLookup lookup(db);
        // An AppError thrown anywhere in this block ends the load as Error. Because
        // readPaymentRecords fills `load` in place, the records read before the error stay in it.
        readPaymentRecords(cp1252::toUtf8(load.bytes), lookup, load);
    } catch (const AppError& e) {
        load.problem = PaymentFileProblem::Error;
        load.errorNumber = e.number();
        load.errorDescription = e.description();
    }
    return load;
}

}  // namespace tp
