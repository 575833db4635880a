// Archiving the payment file once its payments are dealt with (posted, or all removed from the
// review): a dated copy goes into the program folder's archive folder first, then the payment file
// becomes "HX_Pelwin_PaymentFile_LastDownload.txt", replacing the previous one, which allows the
// next download. A payment file without a single valid record is moved into the archive folder
// (dated) instead, so that no download is ever destroyed. The caller holds the payment lock.
#pragma once

#include <filesystem>

namespace tp {

struct Globals;

// Errors (53 when there is no payment file, 75 when it cannot be copied or renamed) leave the
// payment file where it was.
void archivePaymentFile(const Globals& g);
// Its two halves, for a posting that records the copy's name before it commits: the dated copy
// (returning its path), and the rename to the last-download name.
std::filesystem::path copyPaymentFileToArchive(const Globals& g);
void renamePaymentFileToLastDownload(const Globals& g);

// Moves the payment file into the archive folder under a dated name.
void movePaymentFileToArchive(const Globals& g);

}  // namespace tp
