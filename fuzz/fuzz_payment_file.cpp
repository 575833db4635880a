// The payment-file loader: the bytes of a payment file as the download saved them (Windows-1252),
// loaded against the demo portfolio as the review does, then every record read as the review grid
// and the ledger posting read it (amount, key numbers, check number) and the whole review planned
// for posting with fees and a deposit. The plan reads the database and writes nothing, so one
// database serves every input. The same text is also read as a pending payment file that payments
// fetched with an upload are added to: its valid leading records must end at one of its line feeds.
// A refusal (an AppError) is an answer; a crash, a sanitizer report or leading records that end
// elsewhere are a finding.
#include "AccountDefaults.h"
#include "AppError.h"
#include "CalendarDate.h"
#include "DemoPortfolio.h"
#include "FetchedPayments.h"
#include "HostDatabase.h"
#include "IdFile.h"
#include "PaymentFile.h"
#include "PostingPlanner.h"
#include "ScratchFolder.h"
#include "encoding/Windows1252.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace {

struct Portfolio {
    ScratchFolder folder;
    std::unique_ptr<tp::HostDatabase> db;
    tp::AccountDefaults defaults;

    Portfolio() {
        db = tp::HostDatabase::create(folder.path() / tp::HostDatabase::FileName);
        tp::fillDemoPortfolio(*db);
        std::ofstream(folder.path() / tp::IdFileName, std::ios::binary) << tp::demoIdFileText();
        tp::LoadIDFile(folder.path(), defaults);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Portfolio portfolio;
    const auto file = portfolio.folder.write("HX_Pelwin_PaymentFile.txt", data, size);
    const tp::PaymentFileLoad load = tp::LoadPaymentFile(*portfolio.db, file);
    (void)load.problemDetails();
    for (const tp::PaymentRecord& record : load.records) {
        try {
            (void)record.amount();
        } catch (const tp::AppError&) {
        }
        (void)record.amountText();
        (void)record.checkNumber();
        for (auto key : {tp::PaymentColumn::PID, tp::PaymentColumn::UID, tp::PaymentColumn::TID})
            (void)record.keyNumber(key);
    }
    tp::PostingChoices choices;
    choices.postManagementFees = true;
    choices.remark = tp::RemarkChoice::MethodColumn;
    try {
        (void)tp::PlanPosting(*portfolio.db, load.records, portfolio.defaults, choices, tp::CalendarDate{2026, 12, 14});
    } catch (const tp::AppError&) {
    }

    const std::string pending = tp::cp1252::toUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::size_t kept = tp::leadingRecordsLength(pending);
    if (kept > pending.size() || (kept > 0 && pending[kept - 1] != '\n')) std::abort();
    return 0;
}
