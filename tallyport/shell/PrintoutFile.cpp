/*
 * Proposes a printout's PDF path in the user's documents folder, falling back to the program
 * folder.
 */
#include "PrintoutFile.h"

#include <QStandardPaths>

namespace tp {

std::filesystem::path proposedPrintoutFile(const std::filesystem::path& programFolder, const std::string& fileName) {
    const std::filesystem::path documents =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
    std::error_code ec;
    // An empty location, a path that is no directory, or a failed check picks the program folder.
    const bool haveDocuments = !documents.empty() && std::filesystem::is_directory(documents, ec);
    return (haveDocuments ? documents : programFolder) / fileName;
}

}  // namespace tp
