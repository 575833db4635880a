/*
 * Reads a payment run's remittance advice and prints it on a printer that the caller's chooser
 * settles. Both entry points read the advice first. PrintRemittanceAdvices reports a failed read,
 * and OfferRemittanceAdvices asks before printing. Both then hand off to the shared print step.
 * That step proposes an output file, lets the chooser change or refuse the printer, prints under a
 * busy pointer, and reports the result. The report names the file only when the output went to a
 * PDF file.
 */
#include "RemittancePrinting.h"

#include "AppError.h"
#include "Globals.h"
#include "Messenger.h"
#include "RemittanceAdvice.h"
#include "RemittancePrintout.h"
#include "PrintoutFile.h"

#include <QPrintDialog>
#include <QPrinter>

namespace tp {

RemittancePrinterChooser remittancePrintDialog(QWidget* parent) {
    // The lambda keeps only the parent pointer, so that widget must outlive every call of the
    // returned chooser.
    return [parent](QPrinter& printer) {
        QPrintDialog dialog(&printer, parent);
        // On Accepted the dialog has already written the user's choices into `printer`; any other
        // result counts as cancelled.
        return dialog.exec() == QDialog::Accepted;
    };
}

namespace {

void print(Globals& g, Messenger& messenger, const RemittanceAdvice& advice,
           const RemittancePrinterChooser& choosePrinter);

}  // namespace

void PrintRemittanceAdvices(Globals& g, Messenger& messenger, std::int64_t run,
                            const RemittancePrinterChooser& choosePrinter) {
    std::string problem;
    const std::optional<RemittanceAdvice> advice = readRemittanceAdvice(g, run, "", problem);
    // On failure `problem` holds the reason, which is shown to the user as it stands.
    if (!advice) {
        messenger.message(problem, RemittanceMessageTitle, MessageIcon::Information);
        return;
    }
    print(g, messenger, *advice, choosePrinter);
}

void OfferRemittanceAdvices(Globals& g, Messenger& messenger, std::int64_t run,
                            const RemittancePrinterChooser& choosePrinter) {
    std::string problem;
    const std::optional<RemittanceAdvice> advice = readRemittanceAdvice(g, run, "", problem);
    // Here a run that cannot be advised of ends without a word, since the user asked for nothing.
    if (!advice) return;
    const std::size_t n = advice->payees.size();
    // One payee gives "for the payee this payment run paid?"; three give "for the 3 payees this
    // payment run paid?".
    const std::string question = "Print Remittance Advices for the " +
                                 (n == 1 ? std::string("payee") : std::to_string(n) + " payees") +
                                 " this payment run paid?";
    // Any answer but Yes, a dismissed box included, prints nothing.
    if (messenger.ask(question, RemittanceMessageTitle, MessageIcon::None, Answer::Yes) != Answer::Yes) return;
    print(g, messenger, *advice, choosePrinter);
}

namespace {

void print(Globals& g, Messenger& messenger, const RemittanceAdvice& advice,
           const RemittancePrinterChooser& choosePrinter) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(
        QString::fromStdString(proposedPrintoutFile(g.ProgramFolder, remittanceFileName(advice.runDate)).string()));
    printer.setDocName(RemittanceTitle);
    // The chooser may keep the proposed file or pick a printer; false stops before any output.
    if (!choosePrinter(printer)) return;
    {
        BusyPointer busy(messenger);
        printRemittanceAdvice(printer, advice);
    }
    // A printer gets an empty path in the message; only PDF output with a file name passes its
    // path.
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    messenger.message(remittancePrintedText(advice, toFile ? printer.outputFileName().toStdString() : std::string()),
                      RemittanceMessageTitle, MessageIcon::Information);
}

}  // namespace

}  // namespace tp
