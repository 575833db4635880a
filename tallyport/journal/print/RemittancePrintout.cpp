/*
 * Builds a payment run's remittance advice as one HTML string and renders it through a
 * QTextDocument onto a paged device or into a PDF file. remittanceHtml walks the payees in order,
 * and payeePage writes one block per payee. printRemittanceAdvice gives that HTML to the document
 * and prints it. printRemittanceAdviceToPdf aims the same call at a PDF writer on a side file, and
 * renames the file into place only once it exists and is not empty.
 */
#include "RemittancePrintout.h"

#include "AppError.h"
#include "PrintoutFile.h"
#include "TextRules.h"

#include <QFont>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QString>
#include <QTextDocument>

namespace tp {
namespace {

constexpr int PrinterError = 482;

// Every journal text goes through Qt's HTML escaping, so a name or remark holding "<" or "&"
// prints as written instead of being read as markup.
std::string escaped(const std::string& text) {
    return QString::fromStdString(text).toHtmlEscaped().toStdString();
}

// Each text is followed by a line break, so an empty list adds nothing and an address of two lines
// gives two text-and-break pairs.
std::string lines(const std::vector<std::string>& texts) {
    std::string html;
    for (const std::string& text : texts) html += escaped(text) + "<br>";
    return html;
}

// The attributes are pasted straight into the tag, so a caller's string must begin with a space,
// as " align=\"right\"" does.
std::string cell(const std::string& text, const char* attributes = "") {
    return std::string("<td") + attributes + ">" + escaped(text) + "</td>";
}

std::string payeePage(const RemittanceAdvice& advice, const RemittancePayee& payee, bool first) {
    const RemittanceOffice& office = advice.office;
    // The first payee's block starts without a break and every later one forces a new page, so
    // each payee's advice begins on a page of its own.
    std::string html = first ? "<div>" : "<div style=\"page-break-before: always\">";
    html += "<p><span style=\"font-size: 13pt; font-weight: bold\">" + escaped(office.name) + "</span><br>" +
            lines(office.address);
    std::vector<std::string> contact;
    if (!office.email.empty()) contact.push_back("E-mail: " + office.email);
    if (!office.phone.empty()) contact.push_back("Telephone: " + office.phone);
    html += lines(contact) + "</p>";
    html += "<p><span style=\"font-size: 15pt; font-weight: bold\">" + std::string(RemittanceTitle) + "</span><br>" +
            escaped("Payment run " + std::to_string(advice.run) + " of " + shortDateText(advice.runDate)) + "<br>" +
            RemittancePaidByText + "</p>";
    html += "<p>Paid to (payee " + escaped(payee.key) + "):<br><b>" + escaped(payee.name) + "</b><br>" +
            lines(payee.address) + "</p>";

    html += "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\">"
            "<tr style=\"font-weight: bold\"><td>Date</td><td>CkID</td><td>Invoice</td><td>Remark</td>"
            "<td align=\"right\">Amount</td></tr>";
    for (const RemittanceCheck& check : payee.checks) {
        const PaidRunCheck& c = check.check;
        html += "<tr>" + cell(shortDateText(c.date)) + cell(c.checkId) + cell(c.invoice) + cell(c.remark) +
                cell(c.amount.toCurrencyText(), " align=\"right\"") + "</tr>";
        // A split row leaves the date column empty and spreads the ledger over the CkID and
        // Invoice columns, so its remark and amount line up under the check's.
        for (const RemittanceSplit& split : check.splits)
            html += "<tr style=\"color: #404040\"><td></td><td colspan=\"2\">" + escaped(split.ledger) + "</td>" +
                    cell(split.remark) + cell(split.amount.toCurrencyText(), " align=\"right\"") + "</tr>";
    }
    html += "<tr style=\"font-weight: bold\"><td colspan=\"4\">Total paid to " + escaped(payee.name) + "</td>" +
            cell(payee.total.toCurrencyText(), " align=\"right\"") + "</tr></table></div>";
    return html;
}

}  // namespace

std::string remittanceHtml(const RemittanceAdvice& advice) {
    std::string html = "<html><body>";
    for (std::size_t i = 0; i < advice.payees.size(); ++i) html += payeePage(advice, advice.payees[i], i == 0);
    return html + "</body></html>";
}

void printRemittanceAdvice(QPagedPaintDevice& device, const RemittanceAdvice& advice) {
    QTextDocument document;
    QFont font(PrintoutFontFamily);
    font.setPointSizeF(10);
    // No ligatures: "fi" stays two letters, so that the file's text can be searched and copied.
    font.setStyleStrategy(QFont::PreferNoShaping);
    document.setDefaultFont(font);
    document.setHtml(QString::fromStdString(remittanceHtml(advice)));
    document.print(&device);
}

void printRemittanceAdviceToPdf(const std::filesystem::path& file, const RemittanceAdvice& advice,
                                QPageSize::PageSizeId paper) {
    // Written beside the file and then renamed over it, so that a failure leaves no half file.
    std::filesystem::path part = file;
    part += ".part";
    std::error_code ec;
    std::filesystem::remove(part, ec);
    {
        // The writer lives only in this block. It is destroyed at the closing brace, which closes
        // the PDF before the checks below look at it.
        QPdfWriter writer(QString::fromStdString(part.string()));
        writer.setTitle(RemittanceTitle);
        writer.setCreator("Orvanta");
        writer.setPageLayout(QPageLayout(QPageSize(paper), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        printRemittanceAdvice(writer, advice);
    }
    if (!std::filesystem::is_regular_file(part, ec) || std::filesystem::file_size(part, ec) == 0)
        throw AppError(PrinterError, "Printer error: the file could not be written (" + file.string() + ")");
    std::filesystem::rename(part, file, ec);
    if (ec) {
        // When the rename fails, the part file is removed so that no stray file is left beside the
        // target, and the same error is raised as for a missing or empty file.
        std::filesystem::remove(part, ec);
        throw AppError(PrinterError, "Printer error: the file could not be written (" + file.string() + ")");
    }
}

}  // namespace tp
