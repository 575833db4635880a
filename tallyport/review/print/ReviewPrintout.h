// ReviewPrintout: the printed list of the payments under review, laid out on any paged device (the
// printer the user chose on the review screen, or a PDF file for the command line and the tests),
// apart from any dialog. Positions are in twips (1440 to the inch, 20 to a point) from the top left
// of the printable area; the font is DejaVu Sans Condensed at 10 points. At 720 the date, at 1440
// the title "Orvanta Download Transactions" centred over the list, on the next line the seven
// headings (Rental Unit Address, Tenant Name, Amount, Date, Check #, Dep Date, Method) at their
// positions, from 2800 one line per payment with the same columns, each text cut and fitted to its
// column's width, then an empty line and, in bold, "Total Amount: " with the amounts added with
// their signs in the "Currency" form. Rows that do not fit on a page go on to the next one. A row
// with a note (a payment that looks already posted) has the note on a line of its own below it,
// after "* ".
#pragma once

#include "PaymentRecord.h"
#include "PrintoutFile.h"

#include <filesystem>
#include <string>
#include <vector>

class QPagedPaintDevice;

namespace tp {

inline constexpr const char* PrintoutTitle = "Orvanta Download Transactions";

// Prints the list on `device`; `dateText` is the date line (the short date form, 1/15/2026);
// `notes` holds each row's note ("" or missing for none). Error 482 when the device cannot be
// printed on.
void printReviewList(QPagedPaintDevice& device, const std::vector<PaymentRecord>& rows, const std::string& dateText,
                     const std::vector<std::string>& notes = {});

// The same list as a PDF file of Letter pages (error 482 when it cannot be written).
void printReviewListToPdf(const std::filesystem::path& file, const std::vector<PaymentRecord>& rows,
                          const std::string& dateText, const std::vector<std::string>& notes = {});

// Today's date in the short date form, for the date line.
std::string todayShortDateText();

// The file a printout to PDF is proposed to go to: "Orvanta Download Transactions 2026-12-15.pdf"
// (the list's title and today's date) in the user's documents folder, or in the program folder when
// the user has none.
std::filesystem::path proposedPrintoutFile(const std::filesystem::path& programFolder);

// The notice after printing: "Screen Printed", followed by the file's path when the list went to one.
std::string screenPrintedText(const std::filesystem::path& file = {});

}  // namespace tp
