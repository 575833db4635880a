// The ID file: the bytes of a host's IDFILE.DAT (Windows-1252) read for its six account defaults as
// the program does whenever the credentials become complete, and each default then read as the
// ledger posting and the deposit read it: whether the account default can be used, its account
// number and status letter, and the remark defaults with the month filled in. A refusal (error 6
// for an account number that does not fit) is an answer; a crash or a sanitizer report is a
// finding.
#include "AccountDefaultReading.h"
#include "AccountDefaults.h"
#include "AppError.h"
#include "CalendarDate.h"
#include "IdFile.h"
#include "ScratchFolder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ScratchFolder folder;
    folder.write(tp::IdFileName, data, size);
    tp::AccountDefaults defaults;
    tp::LoadIDFile(folder.path(), defaults);
    for (const std::string* account : {&defaults.RentIncomeDefault, &defaults.MgmtFeeDefault, &defaults.LateFeeDefault}) {
        (void)tp::isUsableAccountDefault(*account);
        (void)tp::StatusLetterOf(*account);
        try {
            (void)tp::AccountIDOf(*account);
        } catch (const tp::AppError&) {
        }
    }
    for (const std::string* remark :
         {&defaults.RentRemarkDefault, &defaults.MgmtFeeRemarkDefault, &defaults.LateFeeRemarkDefault})
        (void)tp::ExpandRemark(*remark, tp::CalendarDate{2026, 12, 14});
    return 0;
}
