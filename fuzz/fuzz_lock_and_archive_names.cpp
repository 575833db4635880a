// The lock file and the names in the archive folder, as another desk sharing the folder may leave
// them: the bytes of "tallyport-payments.lock" read as its holder's host, process and time by a
// second program finding the folder's payments locked, and the same bytes taken as a file name in
// the archive folder, read for the date, time and number of a dated copy of the payment file, the
// journal and the host database. A name that reads as a dated copy must carry a stamp of the
// copy's shape; a crash or a sanitizer report is a finding.
#include "Archive.h"
#include "PaymentLock.h"
#include "ScratchFolder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ScratchFolder folder;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::optional<tp::PaymentLock> held = tp::PaymentLock::tryAcquire(folder.path());
        if (!held) std::abort();
        // What another holder wrote, in place of this one's lines.
        std::ofstream(folder.path() / tp::PaymentLock::FileName, std::ios::binary) << bytes;
        tp::PaymentLockHolder holder;
        if (tp::PaymentLock::tryAcquire(folder.path(), &holder)) std::abort();
        (void)tp::paymentLockBusyText(holder);
    }
    for (const char* name : {"HX_Pelwin_PaymentFile.txt", "tallyport-journal.db", "hxdatafl.mdb"})
        if (const std::optional<tp::DatedName> dated = tp::datedNameOf(bytes, name))
            if (dated->stamp.size() != 17 || dated->number < 0) std::abort();
    return 0;
}
