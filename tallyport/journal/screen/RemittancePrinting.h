// RemittancePrinting: "Print Remittance Advices..." as the screens offer it for a payment run (the
// posting history for a run's row, the payment screen when a run is complete): the run's advices
// are read (a run that cannot be advised of is told, with the reason), a print dialog opens on a
// PDF file proposed as "Orvanta Remittance DATE.pdf" (the run's date) in the documents folder, as
// the review's printout does, and the advices are printed on what the user chose, under the busy
// pointer; then the user is told, with the file's path when they went to one.
#pragma once

#include <cstdint>
#include <functional>

class QPrinter;
class QWidget;

namespace tp {

struct Globals;
class Messenger;

inline constexpr const char* PrintRemittanceCaption = "Print Remittance Advices...";

// Shows the print dialog on `printer`; false when the user cancelled it.
using RemittancePrinterChooser = std::function<bool(QPrinter&)>;
RemittancePrinterChooser remittancePrintDialog(QWidget* parent);

void PrintRemittanceAdvices(Globals& g, Messenger& messenger, std::int64_t run,
                            const RemittancePrinterChooser& choosePrinter);

// After a payment run that paid any check: "Print Remittance Advices for the 3 payees this payment
// run paid?" (title "Orvanta Remittance", default Yes), and on Yes the printing above. Nothing is
// asked after a run that paid nothing.
void OfferRemittanceAdvices(Globals& g, Messenger& messenger, std::int64_t run,
                            const RemittancePrinterChooser& choosePrinter);

}  // namespace tp
