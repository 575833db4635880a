/*
 * Lays out the review list on any paged device with a QPainter. A Page helper turns twip positions
 * into device pixels through the device's logical DPI, prints text by its top edge and starts new
 * pages as lines run out. printReviewList drives Page over a fixed table of seven columns: each
 * row's cells are cut and padded to the column width, an optional note line follows below, and a
 * bold signed total ends the list. printReviewListToPdf sets up a Letter-size PDF writer and
 * raises errors again with the file path added. The remaining helpers build the date line, the
 * proposed file name and the notice shown after printing.
 */
#include "ReviewPrintout.h"

#include "AppError.h"
#include "CalendarDate.h"
#include "TextRules.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace tp {
namespace {

constexpr int PrinterError = 482;
constexpr double TwipsPerInch = 1440.0;

struct PrintedColumn {
    PaymentColumn column;
    const char* heading;
    int position;       // twips
    std::size_t width;  // characters
    // For example, Check # keeps 9 characters and is then padded to 15: "1234567890123" prints as
    // "123456789" followed by six blanks.
    std::size_t cut;    // characters kept of the cell before fitting; 0 keeps all
};

constexpr PrintedColumn Columns[] = {
    {PaymentColumn::RentalUnitAddress, "Rental Unit Address", 0, 20, 25},
    {PaymentColumn::TenantName, "Tenant Name", 2500, 20, 22},
    {PaymentColumn::Amount, "Amount", 4500, 15, 0},
    {PaymentColumn::Date, "Date", 5700, 10, 0},
    {PaymentColumn::CheckNumber, "Check #", 6800, 15, 9},
    {PaymentColumn::DepositDate, "Dep Date", 8200, 15, 0},
    {PaymentColumn::Method, "Method", 9300, 15, 60},
};

// A text cut or padded with blanks to exactly `width` characters.
std::string fitted(const std::string& text, std::size_t width) {
    std::string fit = leftChars(text, width);
    // Length is measured on the decoded QString rather than the UTF-8 bytes, so an accented letter
    // counts once when padding.
    const std::size_t length = QString::fromStdString(fit).size();
    if (length < width) fit.append(width - length, ' ');
    return fit;
}

std::string cellText(const PaymentRecord& row, const PrintedColumn& column) {
    // The Amount column prints as the grid shows it, in the "Currency" form.
    std::string text = trim(column.column == PaymentColumn::Amount ? row.amountText() : row.cell(column.column));
    if (column.cut) text = leftChars(text, column.cut);
    return fitted(text, column.width);
}

class Page {
public:
    Page(QPagedPaintDevice& device, QPainter& painter) : device_(device), painter_(painter) {
        QFont font(PrintoutFontFamily);
        font.setPointSizeF(10);
        painter_.setFont(font);
        lineHeight_ = QFontMetricsF(painter_.font(), &device_).lineSpacing();
    }

    // At 600 dpi, a position of 2500 twips becomes 2500 * 600 / 1440, about 1041.7 pixels.
    double x(int twips) const { return twips * device_.logicalDpiX() / TwipsPerInch; }
    double y(int twips) const { return twips * device_.logicalDpiY() / TwipsPerInch; }
    double lineHeight() const { return lineHeight_; }

    // Text whose top is at `top`.
    void print(double left, double top, const std::string& text) {
        // drawText places text by its baseline; adding the ascent puts the top of the text at
        // `top`.
        painter_.drawText(QPointF(left, top + QFontMetricsF(painter_.font(), &device_).ascent()),
                          QString::fromStdString(text));
    }
    double width(const std::string& text) const {
        return QFontMetricsF(painter_.font(), &device_).horizontalAdvance(QString::fromStdString(text));
    }
    void setBold(bool bold) {
        QFont font = painter_.font();
        font.setBold(bold);
        painter_.setFont(font);
    }
    // The top of the next line after `top`, on a new page when it would not fit.
    double nextLine(double top) {
        top += lineHeight_;
        // For example, with a line height of 50 and a page height of 3000, a top of 2920 moves to
        // 2970; since 2970 + 50 exceeds 3000, a new page starts.
        if (top + lineHeight_ <= device_.height()) return top;
        if (!device_.newPage()) throw AppError(PrinterError, "Printer error: a new page could not be started.");
        // A continued page starts half an inch down, with no title or headings repeated.
        return y(720);
    }

private:
    QPagedPaintDevice& device_;
    QPainter& painter_;
    double lineHeight_ = 0;
};

}  // namespace

void printReviewList(QPagedPaintDevice& device, const std::vector<PaymentRecord>& rows, const std::string& dateText,
                     const std::vector<std::string>& notes) {
    QPainter painter;
    // Error 482 covers a device the painter cannot open, a failed new page and a failed finish.
    if (!painter.begin(&device)) throw AppError(PrinterError, "Printer error: the printer could not be started.");
    Page page(device, painter);

    page.print(0, page.y(720), dateText);
    // The title is centred over the list, which ends with the Method column.
    const double listWidth = page.x(Columns[6].position) + page.width(std::string(Columns[6].width, '0'));
    // A title wider than the list starts at the left edge instead of a negative position.
    page.print(std::max(0.0, (listWidth - page.width(PrintoutTitle)) / 2), page.y(1440), PrintoutTitle);
    const double headings = page.y(1440) + page.lineHeight();
    for (const PrintedColumn& column : Columns)
        page.print(page.x(column.position), headings, fitted(column.heading, column.width));

    double top = page.y(2800);
    Money total;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (const PrintedColumn& column : Columns) page.print(page.x(column.position), top, cellText(rows[i], column));
        // NotANumber and NotExact rows are skipped; a TooLarge row still goes through amount().
        // Unlike the screen's total label, no return already on record is left out here.
        if (rows[i].amountRefusal() != AmountRefusal::NotANumber && rows[i].amountRefusal() != AmountRefusal::NotExact)
            total += rows[i].amount();
        top = page.nextLine(top);
        // A notes list shorter than the rows leaves the remaining rows without notes.
        if (i < notes.size() && !notes[i].empty()) {
            page.print(0, top, "* " + notes[i]);
            top = page.nextLine(top);
        }
    }
    // Advancing once more leaves an empty line above the total.
    top = page.nextLine(top);
    page.setBold(true);
    page.print(0, top, "Total Amount: " + total.toCurrencyText());
    page.setBold(false);
    if (!painter.end()) throw AppError(PrinterError, "Printer error: the page could not be finished.");
}

void printReviewListToPdf(const std::filesystem::path& file, const std::vector<PaymentRecord>& rows,
                          const std::string& dateText, const std::vector<std::string>& notes) {
    QPdfWriter writer(QString::fromStdString(file.string()));
    writer.setTitle(PrintoutTitle);
    writer.setCreator("Orvanta");
    // Margins of 18 points give a quarter inch on every side.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18),
                                     QPageLayout::Point));
    try {
        printReviewList(writer, rows, dateText, notes);
    } catch (const AppError& e) {
        // The description is kept with the file path appended; exceptions other than AppError pass
        // through unchanged.
        throw AppError(PrinterError, e.description() + " (" + file.string() + ")");
    }
}

std::string todayShortDateText() { return shortDateText(CalendarDate::today().isoText()); }

std::filesystem::path proposedPrintoutFile(const std::filesystem::path& programFolder) {
    // The file name is the list's title plus today's ISO date, passed to the overload that picks
    // the folder.
    return proposedPrintoutFile(programFolder,
                                std::string(PrintoutTitle) + " " + CalendarDate::today().isoText() + ".pdf");
}

std::string screenPrintedText(const std::filesystem::path& file) {
    // The path follows two carriage returns; with no file, only "Screen Printed" remains.
    return "Screen Printed" + (file.empty() ? std::string() : "\r\r" + file.string());
}

}  // namespace tp
