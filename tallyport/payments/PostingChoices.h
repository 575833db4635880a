// PostingChoices: what the user chose on the review screen for the posting of its payments: how
// the ledger remarks are formed, whether management fees are charged, and whether a bank deposit
// entry is made, with its number as typed.
#pragma once

#include <string>

namespace tp {

// The remark choices, numbered as the option list shows them.
enum class RemarkChoice {
    StandardDefault = 0,  // "Use standard 'default' REMARK entered under 'Preferences'."
    MethodColumn = 1,     // "Use the 'Method' column entry for the Remark."
    OwnRemark = 2,        // "Use this Remark: " with the text of txtRemark
};

struct PostingChoices {
    RemarkChoice remark = RemarkChoice::StandardDefault;
    std::string remarkText;           // txtRemark as it stands (trimmed and cut by the posting)
    bool postManagementFees = false;  // chkPostMgmtFees
    bool createDeposit = true;        // chkCreateDeposit
    std::string depositNumberText;    // txtCreateDeposit, blanks removed when it lost the focus
    // chkDepositPerDate: one deposit per deposit date (the record's deposit date), numbered upward
    // from the deposit number, and the returns' entries likewise; off, one deposit dated today.
    bool depositPerDate = false;
};

}  // namespace tp
