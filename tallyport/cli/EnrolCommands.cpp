// Enrolment from the command line, over the same list as the enrolment screens: enrol sets flags
// (each ID=FLAG pair checked as a typed edit, or every flag with --all after the question) and, when
// the list was changed, sends it as closing the screen does; list prints the screen's rows and
// count for a sort entry and display; export-tenants writes the tenant export after its question.
#include "CliCommandTable.h"
#include "CliContext.h"
#include "ColumnText.h"

#include "EnrolmentList.h"
#include "Globals.h"
#include "LoginCommand.h"
#include "TenantExport.h"
#include "TextRules.h"
#include "UploaderComponent.h"

#include <algorithm>
#include <cctype>
#include <ostream>

namespace tp::cli {
namespace {

// The kind is the first argument, matched exactly and case-sensitively against each kind's plural,
// so "Owners" is refused with the three names.
const EnrolmentKind& kindNamed(const std::string& command, const CliArguments& args) {
    if (args.empty()) throw UsageError(command + ": name the list: tenants, owners or vendors");
    for (const EnrolmentKind* kind : {&TenantEnrolment(), &OwnerEnrolment(), &VendorEnrolment()})
        if (kind->plural == args[0]) return *kind;
    throw UsageError(command + ": unknown list '" + args[0] + "' (tenants, owners or vendors)");
}

// Compares two captions byte by byte without regard to case; the four-iterator std::equal returns
// false when the lengths differ, so a prefix such as "nam" does not match "Name".
bool sameCaption(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// The list as the screen opens it: everybody, by the first sort entry.
EnrolmentList openedList(Globals& g, const EnrolmentKind& kind) {
    EnrolmentList list(g, kind);
    // Display 1 is what listRows uses unless --participants asks for 0; the caption of the kind's
    // initial sort picks the order.
    list.load(kind.sorts[static_cast<std::size_t>(kind.initialSort)].caption, 1);
    return list;
}

// One enrol word split at its first '='; the flag is kept as typed and judged only by the list's
// edit.
struct FlagPair {
    std::string id;
    std::string flag;
};

FlagPair flagPair(const std::string& word) {
    const std::size_t equals = word.find('=');
    const std::string id = word.substr(0, equals);
    // substr(0, npos) gives the whole word when there is no '=', so the npos test is what rejects
    // "101"; "=Y" and "1a=Y" fail the empty and digit checks, while "101=" passes with an empty
    // flag.
    if (equals == std::string::npos || id.empty() ||
        !std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c); }))
        throw UsageError("enrol: '" + word + "' is no ID=FLAG pair (such as 101=Y)");
    return {numericValueText(id), word.substr(equals + 1)};
}

// Each pair as a typed edit of the rows with that number; false when any was refused or unknown.
bool enrolPairs(CliContext& ctx, EnrolmentList& list, const std::vector<FlagPair>& pairs) {
    bool allStored = true;
    for (const FlagPair& pair : pairs) {
        bool listed = false;
        // Every row with the pair's ID is edited, not only the first; a refusal stops this pair's
        // remaining rows, but the later pairs are still tried.
        for (int row = 0; row < list.rowCount(); ++row) {
            if (list.id(row) != pair.id) continue;
            listed = true;
            const EnrolmentList::Edit edit = list.editFlag(row, pair.flag, ctx.messenger);
            if (edit == EnrolmentList::Edit::Refused) {
                allStored = false;
                break;
            }
            // The flag cell is read back after the edit, so the line shows the value as the list
            // holds it rather than as typed.
            ctx.out << pair.id << ": " << list.cell(row, list.kind().flagColumn()) << " stored\n";
        }
        // An ID with no row prints a line and makes the result false without stopping the other
        // pairs.
        if (!listed) {
            ctx.out << pair.id << ": not in the " << list.kind().plural << " list\n";
            allStored = false;
        }
    }
    ctx.out << std::flush;
    return allStored;
}

// All arguments, pairs included, are checked before startUp, so a usage error ends the command
// before the start-up or the login check.
int enrol(CliContext& ctx, const CliArguments& args) {
    const EnrolmentKind& kind = kindNamed("enrol", args);
    // --all counts only as the second word, and then exactly three words are allowed, as in
    // "owners --all Y".
    const bool all = args.size() > 1 && args[1] == "--all";
    if (all) {
        expectArgumentCount("enrol", args, 3, 3);
        if (args[2] != "Y" && args[2] != "N") throw UsageError("enrol: --all takes Y or N");
    } else {
        expectArgumentCount("enrol", args, 2, 1000);
    }
    std::vector<FlagPair> pairs;
    if (!all)
        for (std::size_t i = 1; i < args.size(); ++i) pairs.push_back(flagPair(args[i]));

    if (!ctx.startUp(false)) return 1;
    if (!LoginCheck(ctx.g.Login, ctx.messenger)) return 1;
    EnrolmentList list = openedList(ctx.g, kind);
    const bool done = all ? list.selectAll(args[2] == "Y", ctx.messenger) : enrolPairs(ctx, list, pairs);
    // The list is closed even when some pair failed, so the edits that were stored are still sent;
    // 0 needs both every edit and the send to succeed.
    const bool sent = list.close(ctx.messenger, defaultUploaderFactory());
    return done && sent ? 0 : 1;
}

int listRows(CliContext& ctx, const CliArguments& args) {
    const EnrolmentKind& kind = kindNamed("list", args);
    std::string sort = kind.sorts[static_cast<std::size_t>(kind.initialSort)].caption;
    int display = 1;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--participants") {
            display = 0;
        } else if (args[i] == "--sort" && i + 1 < args.size()) {
            const std::string& wanted = args[++i];
            auto entry = std::find_if(kind.sorts.begin(), kind.sorts.end(),
                                      [&](const EnrolmentSort& s) { return sameCaption(s.caption, wanted); });
            if (entry == kind.sorts.end()) {
                std::string entries;
                // Builds the message's list as 'A', 'B', 'C', the first entry without a leading
                // comma.
                for (const EnrolmentSort& s : kind.sorts) entries += (entries.empty() ? "'" : ", '") + s.caption + "'";
                throw UsageError("list: the " + kind.plural + " list sorts by " + entries);
            }
            // The kind's own caption is passed to load, not the typed spelling, which matched
            // regardless of case.
            sort = entry->caption;
        } else {
            throw UsageError("list: unexpected argument '" + args[i] + "'");
        }
    }
    if (!ctx.startUp(false)) return 1;
    EnrolmentList list(ctx.g, kind);
    list.load(sort, display);

    // The columns the screen shows for this sort entry, after the participant's number when the
    // screen does not show it.
    std::vector<int> shown;
    bool idShown = false;
    for (int column = 0; column < list.columnCount(); ++column) {
        // A width of zero is a column the screen hides for this sort entry, so it is left out here
        // too.
        if (list.widthsTwips()[static_cast<std::size_t>(column)] == 0) continue;
        shown.push_back(column);
        idShown = idShown || kind.columns[static_cast<std::size_t>(column)].field == kind.idField;
    }
    TextTable table(1);
    // When no shown column holds the ID field, an ID column is put first in the header and in
    // every row.
    if (!idShown) table[0].push_back("ID");
    for (int column : shown) table[0].push_back(kind.columns[static_cast<std::size_t>(column)].caption);
    for (int row = 0; row < list.rowCount(); ++row) {
        table.emplace_back();
        if (!idShown) table.back().push_back(list.id(row));
        for (int column : shown) table.back().push_back(list.cell(row, column));
    }
    for (const std::string& line : columnLines(table)) ctx.out << line << "\n";
    ctx.out << kind.listedCaption << " " << list.rowCount() << std::endl;
    return 0;
}

int exportTenants(CliContext& ctx, const CliArguments& args) {
    expectArgumentCount("export-tenants", args, 0, 0);
    if (!ctx.startUp(false)) return 1;
    // A declined question ends with 1, and ExportTenants is not called.
    if (!AskToExportTenants(ctx.g, ctx.messenger)) return 1;
    return ExportTenants(ctx.g, ctx.messenger) ? 0 : 1;
}

}  // namespace

void registerEnrolCommands(CliCommandTable& table) {
    table.add({"enrol", "KIND ID=FLAG... | KIND --all Y|N",
               "set the Orvanta flag (Y, N or D) of tenants, owners or vendors, or of all of them (asks); a changed "
               "list is sent",
               enrol});
    table.add({"list", "KIND [--sort ENTRY] [--participants]",
               "the tenants, owners or vendors list as its screen shows it, with the count", listRows});
    table.add({"export-tenants", "", "write OrvantaExport.csv of the Orvanta tenants (asks first)", exportTenants});
}

}  // namespace tp::cli
