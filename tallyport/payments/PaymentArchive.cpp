/*
 * Takes the payment file out of the pending place in one of two ways. archivePaymentFile copies it
 * to the archive, then renames it to the last-download name. movePaymentFileToArchive copies it,
 * then deletes it. In both the copy comes first, so a failing copy leaves the file in place.
 */
#include "PaymentArchive.h"

#include "AppError.h"
#include "Archive.h"
#include "ExchangeFiles.h"
#include "Globals.h"

namespace tp {

void archivePaymentFile(const Globals& g) {
    copyPaymentFileToArchive(g);
    renamePaymentFileToLastDownload(g);
}

std::filesystem::path copyPaymentFileToArchive(const Globals& g) {
    return archiveCopy(g.ProgramFolder, g.pathOf(ExchangeFile::Payment));
}

void renamePaymentFileToLastDownload(const Globals& g) {
    const std::filesystem::path file = g.pathOf(ExchangeFile::Payment);
    const std::filesystem::path lastDownload = g.pathOf(ExchangeFile::PaymentLastDownload);
    refuseLink(file);
    std::error_code ec;
    // The error_code overload lets a failure become an AppError that names both paths and the
    // system's reason.
    std::filesystem::rename(file, lastDownload, ec);  // replaces the previous last download
    if (ec)
        throw AppError(err::PathFileAccess, "Path/File access error: " + file.string() + " -> " +
                                                lastDownload.string() + ": " + ec.message());
}

void movePaymentFileToArchive(const Globals& g) {
    const std::filesystem::path file = g.pathOf(ExchangeFile::Payment);
    archiveCopy(g.ProgramFolder, file);
    // Deleting only after the copy means a throwing copy keeps the file.
    deleteFileIfPresent(file);
}

}  // namespace tp
