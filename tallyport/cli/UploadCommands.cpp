// upload-all: "Upload All Info NOW" from the command line; with --dry-run it writes the setup and
// tenant files and sends nothing.
#include "CliCommandTable.h"
#include "CliContext.h"
#include "FileLines.h"

#include "Globals.h"
#include "UploadAll.h"
#include "UploaderComponent.h"

#include <ostream>

namespace tp::cli {
namespace {

int uploadAll(CliContext& ctx, const CliArguments& args) {
    const bool dryRun = optionalFlag("upload-all", args, "--dry-run");
    if (!ctx.startUp(false)) return 1;
    Globals& g = ctx.g;
    if (!dryRun) return UploadAllInfoNow(g, ctx.messenger, defaultUploaderFactory()) ? 0 : 1;
    if (!BuildUploadAllFiles(g, ctx.messenger)) return 1;
    ctx.out << "Setup file " << g.pathOf(ExchangeFile::Setup).string() << ": "
            << fileLinesText(g.pathOf(ExchangeFile::Setup)) << "\nTenant file "
            << g.pathOf(ExchangeFile::TenantList).string() << ": " << fileLinesText(g.pathOf(ExchangeFile::TenantList))
            << "\nDry run: nothing was sent." << std::endl;
    return 0;
}

}  // namespace

void registerUploadCommands(CliCommandTable& table) {
    table.add({"upload-all", "[--dry-run]", "write the setup and tenant files and send them (--dry-run: only write)",
               uploadAll});
}

}  // namespace tp::cli
