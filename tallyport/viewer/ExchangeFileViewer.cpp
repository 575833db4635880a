/*
 * Implements the viewer logic against the shared Globals and a Messenger. The entries are built
 * from the file names held in Globals each time they are asked for. select records the chosen
 * name, and choose and deleteChosen both check that the file exists before reading or deleting it.
 * The chosen name and its found flag are the only state kept between calls, so a caller selects
 * before deleting. Errors from reading, archiving or removing go to the Messenger and come back as
 * empty or false results.
 */
#include "ExchangeFileViewer.h"

#include "AppError.h"
#include "Archive.h"
#include "ExchangeFiles.h"
#include "Globals.h"
#include "Messenger.h"

#include <filesystem>

namespace tp {

ExchangeFileViewer::ExchangeFileViewer(Globals& g, Messenger& messenger) : g_(g), messenger_(messenger) {}

// The empty string at the end is reached only for a value outside the listed cases.
const char* ExchangeFileViewer::descriptionOf(ExchangeFile file) {
    switch (file) {
    case ExchangeFile::Setup: return "This is the SETUP data (all Hestora info) uploaded to the payment processor.";
    case ExchangeFile::TenantList: return "These are the Orvanta TENANTS uploaded to the payment processor.";
    case ExchangeFile::OwnerList: return "These are the Orvanta OWNERS uploaded to the payment processor.";
    case ExchangeFile::VendorList: return "These are the Orvanta VENDORS uploaded to the payment processor.";
    case ExchangeFile::Payment:
        return "These are the CURRENT (not yet processed )TENANT PAYMENTS downloaded from the payment processor.";
    case ExchangeFile::PaymentLastDownload:
        return "These are the PREVIOUS TENANT PAYMENTS downloaded from the payment processor.";
    case ExchangeFile::Disbursement:
        return "These are the OWNER and VENDOR PAYMENTS uploaded to the payment processor.";
    case ExchangeFile::DistributionLastUpload:
        return "These are the PREVIOUS OWNER and VENDOR PAYMENTS uploaded to the payment processor.";
    case ExchangeFile::DistributionResponse:
        return "These are the responses for the OWNER and VENDOR PAYMENTS returned from the payment processor.";
    }
    return "";
}

std::vector<ExchangeFileViewer::Entry> ExchangeFileViewer::entries() const {
    std::vector<Entry> all;
    for (ExchangeFile file : ExchangeFileNames::All)
        all.push_back({g_.Files.shownNameOf(file) + " - " + descriptionOf(file), g_.Files.nameOf(file)});
    return all;
}

void ExchangeFileViewer::CheckChosenFile() {
    // An empty name counts as missing without touching the disk. With the flag false, the callers
    // show nothing and delete nothing.
    ChosenFileFound = !ChosenFileName.empty() && fileExists(g_.pathOf(ChosenFileName));
    if (!ChosenFileFound)
        messenger_.message("The file you chose does not exist in the Hestora folder", "Orvanta Notice",
                           MessageIcon::Information);
}

std::vector<std::string> ExchangeFileViewer::ShowFileContents() {
    const std::string text = ReadExchangeFile(g_, ChosenFileName);
    std::vector<std::string> lines;
    // An empty file gives the message and no lines, rather than one empty line.
    if (text.empty()) {
        messenger_.message("There is no data in this file.", "Hestora Orvanta", MessageIcon::Information);
        return lines;
    }
    // Splits on LF only. A CR before it stays at the end of its line, and a final LF yields a last
    // empty line.
    for (std::size_t start = 0;;) {
        std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

bool ExchangeFileViewer::select(int index) {
    // The entries are rebuilt, so the index refers to the current names.
    const std::vector<Entry> all = entries();
    if (index < 0 || index >= static_cast<int>(all.size())) return false;
    // Only the name is stored; ChosenFileFound keeps its earlier value until the next check.
    ChosenFileName = all[static_cast<std::size_t>(index)].openedName;
    return true;
}

std::vector<std::string> ExchangeFileViewer::choose(int index) {
    if (!select(index)) return {};
    // A missing file has already produced its message inside the check.
    CheckChosenFile();
    if (!ChosenFileFound) return {};
    try {
        // Read failures that arrive as AppError are reported, and the list stays empty; other
        // exceptions pass to the caller.
        return ShowFileContents();
    } catch (const AppError& e) {
        reportError(messenger_, e);
        return {};
    }
}

bool ExchangeFileViewer::deleteChosen() {
    // Checked again because the file may have gone since it was chosen, or nothing may be chosen
    // yet.
    CheckChosenFile();
    if (!ChosenFileFound) return false;
    Answer answer = messenger_.ask("Are you SURE you want to delete the file: " + ChosenFileName + "?", "Delete File",
                                   MessageIcon::None);
    // The answer is stored in Globals whatever it is, before it is acted on.
    g_.LastAnswer = static_cast<int>(answer);
    if (answer != Answer::Yes) return false;
    // Nothing the user may need again is destroyed: the file goes to a dated copy in the archive
    // folder first, and stays when it cannot be copied.
    const std::filesystem::path file = g_.pathOf(ChosenFileName);
    std::filesystem::path copy;
    try {
        // Any AppError from making the copy stops the deletion, and the file stays.
        copy = archiveCopy(g_.ProgramFolder, file);
    } catch (const AppError& e) {
        reportError(messenger_, e);
        return false;
    }
    std::error_code ec;
    // remove returns false without an error code when the file no longer exists, hence the
    // fallback text; the archive copy stays in either case.
    if (!std::filesystem::remove(file, ec)) {
        reportError(messenger_, pathFileAccessError(file, ec ? ec.message() : "the file is gone"));
        return false;
    }
    // The message names the copy by the archive folder and its file name only.
    messenger_.message("File Deleted!\r\rIts dated copy is kept in the archive folder: " +
                           std::string(ArchiveFolderName) + "/" + copy.filename().string(),
                       "Delete File", MessageIcon::Information);
    return true;
}

}  // namespace tp
