/*
 * Keeps the service's reply and the uploaded disbursement file in the program folder.
 * KeepReplyFile writes the reply with a closing CR LF and returns the file's SHA-256. KeptReply
 * later checks that digest before handing the reply back without the CR LF. KeepLastUpload renames
 * the disbursement file to the last-upload name. Both writers first copy an existing target to the
 * archive.
 */
#include "DistributionFiles.h"

#include "AppError.h"
#include "Archive.h"
#include "ExchangeFileNames.h"
#include "ExchangeFiles.h"
#include "FileDigest.h"
#include "Globals.h"

namespace tp {

std::string KeepReplyFile(Globals& g, const std::string& reply) {
    const std::filesystem::path file = g.pathOf(ExchangeFileNames::DistributionResponseFileName);
    if (fileExists(file)) archiveCopy(g.ProgramFolder, file);
    writeExchangeFile(file, reply + "\r\n");
    return fileSha256(file);
}

std::optional<std::string> KeptReply(Globals& g, const std::string& sha256) {
    const std::filesystem::path file = g.pathOf(ExchangeFileNames::DistributionResponseFileName);
    // A missing file, or one whose digest differs from the recorded one, yields nothing, so a
    // response file changed since it was kept is not used.
    if (!fileExists(file) || fileSha256(file) != sha256) return std::nullopt;
    std::string reply = ReadExchangeFile(g, ExchangeFileNames::DistributionResponseFileName);
    // Drops only the CR LF that KeepReplyFile appended: "X\r\n" becomes "X".
    if (reply.size() >= 2 && reply.compare(reply.size() - 2, 2, "\r\n") == 0) reply.resize(reply.size() - 2);
    return reply;
}

void KeepLastUpload(Globals& g) {
    const std::filesystem::path file = g.pathOf(g.Files.DisbursementFileName);
    const std::filesystem::path lastUpload = g.pathOf(ExchangeFileNames::DistributionLastUploadFileName);
    if (!fileExists(file)) return;
    refuseLink(file);
    if (fileExists(lastUpload)) archiveCopy(g.ProgramFolder, lastUpload);
    std::error_code ec;
    std::filesystem::rename(file, lastUpload, ec);
    if (ec) throw pathFileAccessError(lastUpload, ec.message());
}

}  // namespace tp
