// Bill lines: one line of the disbursement file per check to pay, "B" and the check's CkID, the
// payee ("O" and the owner number, "O%" for a check made out to the owner's second name pair, "V"
// and the vendor number), the trimmed remark and the absolute amount in its shortest plain form,
// separated by "|": B1042|O17|June distribution|1500.5. A remark's "|", CR and LF become blanks,
// so that every check stays one line of four fields.
#pragma once

#include "EnteredCheck.h"

#include <string>
#include <vector>

namespace tp {

// "B1042": the check as the service knows it.
std::string BillKey(const EnteredCheck& check);
// "O17", "O%17" or "V3".
std::string PayeeField(const EnteredCheck& check);
// The remark as a bill line carries it.
std::string BillRemark(const std::optional<std::string>& remark);
std::string BillLine(const EnteredCheck& check);

// The selected rows to pay, in selection order, each check once: a check selected twice (listed
// once per matching owner) keeps its first selected row.
std::vector<EnteredCheck> ChecksToPay(const std::vector<EnteredCheck>& selection);

// The disbursement file's text: the bill lines, each ended by CR LF.
std::string DisbursementText(const std::vector<EnteredCheck>& checks);

}  // namespace tp
