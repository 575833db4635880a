// RemittancePrintout: a payment run's remittance advices laid out on any paged device (the printer
// the user chose, or a PDF file), apart from any dialog: for each payee, on a page of its own (or
// more), the office's name, address, e-mail and telephone; the title "Remittance Advice"; the
// run's number and date and "Paid by electronic transfer through Orvanta"; the payee's ID, name and
// postal address; one line per check paid (date, CkID, invoice, remark, amount) with its split
// lines indented below it (the ledger and its name, remark, amount); and the payee's total, in
// bold. Money is in the "Currency" form, dates in the short form. The text flows within margins
// of 2 cm on the page, so that it prints alike on US Letter and A4; each page is numbered.
#pragma once

#include "RemittanceAdvice.h"

#include <QPageSize>

#include <filesystem>
#include <string>

class QPagedPaintDevice;

namespace tp {

inline constexpr const char* RemittanceTitle = "Remittance Advice";

// The printout as rich text, a payee to a page.
std::string remittanceHtml(const RemittanceAdvice& advice);

// Prints the advices on `device` (error 482 when it cannot be printed on).
void printRemittanceAdvice(QPagedPaintDevice& device, const RemittanceAdvice& advice);

// The same as a PDF file of `paper` pages (Letter or A4); error 482 when it cannot be written.
void printRemittanceAdviceToPdf(const std::filesystem::path& file, const RemittanceAdvice& advice,
                                QPageSize::PageSizeId paper = QPageSize::Letter);

}  // namespace tp
