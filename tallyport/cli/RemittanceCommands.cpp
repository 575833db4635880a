// The papers of the payment runs from the command line: remittance prints a run's remittance
// advices to a PDF file (a page or more a payee; --payee for one payee; --paper letter or a4), the
// run named by its ID as history lists it, or "last" for the latest run on record; payouts lists
// what each owner and vendor was paid by Orvanta transfer in a year, and --csv writes the same to a
// file for a spreadsheet.
#include "CliCommandTable.h"
#include "CliContext.h"
#include "ColumnText.h"
#include "PrintingApplication.h"

#include "ExchangeFiles.h"
#include "Globals.h"
#include "JournalPaymentRun.h"
#include "Messenger.h"
#include "PayeePayouts.h"
#include "RemittanceAdvice.h"
#include "RemittancePrintout.h"
#include "TextRules.h"

#include <ostream>

namespace tp::cli {
namespace {

// The value after option `name` at `i` (which moves past it).
std::string optionValue(const std::string& command, const CliArguments& args, std::size_t& i) {
    // The pre-increment moves i onto the value. When the option is the last word, args[i - 1] is
    // the option itself, so a bare "--paper" reports "remittance: --paper needs a value".
    if (++i >= args.size()) throw UsageError(command + ": " + args[i - 1] + " needs a value");
    return args[i];
}

int remittance(CliContext& ctx, const CliArguments& args) {
    std::vector<std::string> positional;
    std::string payee;
    QPageSize::PageSizeId paper = QPageSize::Letter;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--payee") {
            payee = optionValue("remittance", args, i);
            // Only the leading O or V is checked here; the rest of the ID is passed on as typed.
            if (payee.empty() || (payee[0] != 'O' && payee[0] != 'V'))
                throw UsageError("remittance: --payee takes a payee ID such as O12, O%12 or V3");
        } else if (args[i] == "--paper") {
            const std::string size = optionValue("remittance", args, i);
            if (size != "letter" && size != "a4") throw UsageError("remittance: --paper is letter or a4");
            paper = size == "a4" ? QPageSize::A4 : QPageSize::Letter;
        } else if (args[i].starts_with("--")) {
            throw UsageError("remittance: unknown option '" + args[i] + "'");
        } else {
            positional.push_back(args[i]);
        }
    }
    // Options may come before, between or after the positionals; exactly two must remain, RUN then
    // FILE.
    expectArgumentCount("remittance", positional, 2, 2);
    // "last" gets a placeholder 0 so the check below passes; the history lookup after start-up
    // replaces it. Any other RUN must pass both numericValueWhole and isNumber.
    const std::optional<std::int64_t> id = positional[0] == "last" ? std::optional<std::int64_t>(0)
                                                                    : numericValueWhole(positional[0]);
    if (!id || (positional[0] != "last" && !isNumber(positional[0])))
        throw UsageError("remittance: RUN is a payment run's ID as history lists it, or last");
    // Usage is checked before startUp, so a wrong call ends with code 2 without opening the
    // program folder.
    if (!ctx.startUp()) return 1;

    std::int64_t run = *id;
    if (positional[0] == "last") {
        const std::vector<JournalPaymentRun> runs = readPaymentRunHistory(ctx.g);
        if (runs.empty()) {
            ctx.messenger.message("No payment run is on record.", RemittanceMessageTitle, MessageIcon::Information);
            return 1;
        }
        // The front entry of the history is taken as the latest run.
        run = runs.front().id;
    }
    std::string problem;
    // On failure, problem holds the text shown to the user, and the command ends with 1.
    const std::optional<RemittanceAdvice> advice = readRemittanceAdvice(ctx.g, run, payee, problem);
    if (!advice) {
        ctx.messenger.message(problem, RemittanceMessageTitle, MessageIcon::Information);
        return 1;
    }
    // Fonts and painting need an application object, so it is made before printing and lives until
    // the command returns.
    const PrintingApplication application;
    // Joining with an absolute FILE yields FILE itself, so only a relative name lands in the
    // program folder.
    const std::filesystem::path file = ctx.g.ProgramFolder / positional[1];
    printRemittanceAdviceToPdf(file, *advice, paper);
    ctx.messenger.message(remittancePrintedText(*advice, file), RemittanceMessageTitle, MessageIcon::Information);
    return 0;
}

int payouts(CliContext& ctx, const CliArguments& args) {
    std::optional<int> year;
    std::string csv;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--year") {
            const std::string text = optionValue("payouts", args, i);
            // Exactly four digits, so std::stoi below cannot throw; "26" and "20x6" are refused.
            if (text.size() != 4 || text.find_first_not_of("0123456789") != std::string::npos)
                throw UsageError("payouts: --year takes a year such as 2026");
            year = std::stoi(text);
        } else if (args[i] == "--csv") {
            csv = optionValue("payouts", args, i);
        } else {
            throw UsageError("payouts: unexpected argument '" + args[i] + "'");
        }
    }
    // The loop accepts a call without --year, so its absence is caught only here.
    if (!year) throw UsageError("payouts: --year YYYY is needed");
    if (!ctx.startUp()) return 1;

    const std::vector<PayeePayout> lines = readPayeePayouts(ctx.g, *year);
    // An empty result still reaches the CSV step below, so --csv writes a file even when no one
    // was paid.
    if (lines.empty()) {
        ctx.out << "No owner or vendor was paid by Orvanta transfer in " << *year << ".\n" << std::flush;
    } else {
        TextTable table = {{"Payee ID", "Name", "Checks", "Total", "First", "Last"}};
        for (const PayeePayout& p : lines)
            table.push_back({p.key, p.name, std::to_string(p.checks), p.total.toCurrencyText(), shortDateText(p.first),
                             shortDateText(p.last)});
        // The first table row is the header; columnLines pads every row to the same column widths.
        for (const std::string& line : columnLines(table)) ctx.out << line << "\n";
        ctx.out << std::flush;
    }
    if (!csv.empty()) {
        const std::filesystem::path file = ctx.g.ProgramFolder / csv;
        // The file is built in full by payoutsCsv before it is written.
        writeFileAtomically(file, payoutsCsv(lines));
        ctx.out << "Written to " << file.string() << "\n" << std::flush;
    }
    return 0;
}

}  // namespace

// The arguments and summary strings feed main's --help list and its usage errors; main calls the
// function with the words after the command name.
void registerRemittanceCommands(CliCommandTable& table) {
    table.add({"remittance", "RUN FILE.pdf [--payee O12|V3] [--paper letter|a4]",
               "print the remittance advices of payment run RUN (its ID as history lists it, or last) to a PDF file, a "
               "page or more a payee (in the program folder unless FILE is absolute)",
               remittance});
    table.add({"payouts", "--year YYYY [--csv FILE]",
               "list what each owner and vendor was paid by Orvanta transfer in a year; --csv writes it as CSV too",
               payouts});
}

}  // namespace tp::cli
