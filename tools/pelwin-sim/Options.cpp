// Options: pelwin-sim's command line (see Options.h).
#include "Options.h"

#include <charconv>

namespace pelwin {
namespace {

// Accepts only a whole, non-empty decimal text no greater than max. from_chars takes no sign or
// leading blank for an unsigned type and reports overflow, and ptr == end turns down trailing
// characters, so "80x", "-1" and "" all fail.
bool toNumber(const std::string& text, unsigned long max, unsigned long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty() && out <= max;
}

} // namespace

const char* Options::usage() {
    return "usage: pelwin-sim --port N --user U --password P [--payments FILE] [--state FILE]\n"
           "                  [--fail OP=STATUS ...] [--stall OP[:N] ...] [--stall-seconds N]\n"
           "                  [--drop OP[:N] ...] [--trickle OP[:N] ...] [--today MM/DD/YYYY]\n"
           "                  [--cert FILE --key FILE]\n"
           "                  [--return-every N [--return-reason CODE]]\n"
           "       pelwin-sim --help\n"
           "The payment service stand-in, on 127.0.0.1 only.\n"
           "  --port N            port to listen on; 0 picks a free one (printed at start)\n"
           "  --user U            user name the token must carry (compared as Windows-1252)\n"
           "  --password P        password the token must carry (compared as Windows-1252)\n"
           "  --payments FILE     payment records handed out to the first \"p\" request; in them\n"
           "                      {today} is today's date and {check} a check number not used before\n"
           "  --state FILE        portfolio, participants and accepted bills, kept between runs\n"
           "  --fail OP=STATUS    answer every OP request with STATUS\n"
           "  --stall OP[:N]      hold the answer to every OP request, or to its N-th only\n"
           "  --stall-seconds N   how long a held answer waits (default 120)\n"
           "  --drop OP[:N]       close the connection instead of answering every OP request,\n"
           "                      or its N-th only\n"
           "  --trickle OP[:N]    send the answer to every OP request, or to its N-th only, one\n"
           "                      byte a second\n"
           "  --today MM/DD/YYYY  the date {today} becomes (default: the day it starts)\n"
           "  --cert, --key FILE  serve https with this certificate chain and private key\n"
           "  --return-every N    on every N-th start (needs --payments and --state), add to the\n"
           "                      payments the return of one an earlier start handed out\n"
           "  --return-reason C   the bank's reason code the return carries (default R01; \"\" none)\n"
           "  --help              print this text\n";
}

namespace {

// An op is picked when its set holds 0, meaning every request, or holds n itself; an op never
// named picks nothing. For example, "--stall s:2" makes stall["s"] = {2}, so n = 2 is picked and n
// = 1 or 3 is not.
bool picks(const std::map<std::string, std::set<unsigned long>>& requests, const std::string& op,
           unsigned long n) {
    const auto it = requests.find(op);
    return it != requests.end() && (it->second.count(0) != 0 || it->second.count(n) != 0);
}

} // namespace

bool Options::stalls(const std::string& op, unsigned long n) const { return picks(stall, op, n); }
bool Options::trickles(const std::string& op, unsigned long n) const { return picks(trickle, op, n); }

bool Options::drops(const std::string& op, unsigned long n) const { return picks(drop, op, n);
}

// Arguments are read in order as name-value pairs, and any name other than --help must have a
// value after it. A repeated single-valued option keeps the last value, and --fail keeps one
// status per op, the last given, while --stall, --drop and --trickle add to their sets.
std::optional<Options> Options::parse(const std::vector<std::string>& args, std::string& error) {
    Options o;
    bool havePort = false;
    bool haveUser = false;
    bool havePassword = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        // --help ends the parse at once and returns what was read so far, skipping the checks for
        // required options.
        if (name == "--help") {
            o.help = true;
            return o;
        }
        // A name in last place has no value, for example a lone "--port".
        if (i + 1 >= args.size()) {
            error = "missing value after " + name;
            return std::nullopt;
        }
        const std::string& value = args[++i];
        unsigned long number = 0;
        if (name == "--port") {
            // 0 passes and asks for a free port, and 65535 is the largest TCP port, so the cast to
            // unsigned short keeps every bit.
            if (!toNumber(value, 65535, number)) {
                error = "bad port: " + value;
                return std::nullopt;
            }
            o.port = static_cast<unsigned short>(number);
            havePort = true;
        } else if (name == "--user") {
            o.user = value;
            haveUser = true;
        } else if (name == "--password") {
            o.password = value;
            havePassword = true;
        } else if (name == "--payments") {
            o.paymentsFile = value;
        } else if (name == "--state") {
            o.stateFile = value;
        } else if (name == "--fail") {
            // The op is the text before the first '=' and must be non-empty. The status must be a
            // number from 100 to 999, so "s=503" passes while "s=99" and "=503" fail.
            const auto eq = value.find('=');
            if (eq == std::string::npos || eq == 0 ||
                !toNumber(value.substr(eq + 1), 999, number) || number < 100) {
                error = "bad --fail value (OP=STATUS expected): " + value;
                return std::nullopt;
            }
            o.fail[value.substr(0, eq)] = static_cast<unsigned>(number);
        } else if (name == "--stall" || name == "--drop" || name == "--trickle") {
            const auto colon = value.find(':');
            // Without a colon the number stays 0, meaning every request. With one, N must be 1 to
            // 1000000000, and an empty op such as ":2" is turned down.
            number = 0; // every request of the operation
            if (colon == 0 || (colon != std::string::npos &&
                               (!toNumber(value.substr(colon + 1), 1000000000, number) ||
                                number == 0))) {
                error = "bad " + name + " value (OP or OP:N expected): " + value;
                return std::nullopt;
            }
            (name == "--stall" ? o.stall : name == "--drop" ? o.drop : o.trickle)[value.substr(0, colon)].insert(number);
        } else if (name == "--stall-seconds") {
            // A held answer waits at most one day, 86400 seconds.
            if (!toNumber(value, 86400, number)) {
                error = "bad --stall-seconds: " + value;
                return std::nullopt;
            }
            o.stallSeconds = static_cast<unsigned>(number);
        } else if (name == "--today") {
            o.today = value;
        } else if (name == "--cert") {
            o.certFile = value;
        } else if (name == "--key") {
            o.keyFile = value;
        } else if (name == "--return-every") {
            // Read straight into the option; 0 leaves returns off.
            if (!toNumber(value, 1000000, o.returnEvery)) {
                error = "bad --return-every: " + value;
                return std::nullopt;
            }
        } else if (name == "--return-reason") {
            // The reason becomes one field of a comma-separated, line-fed record, so a comma would
            // split it and a line break would end the record early. An empty reason is allowed and
            // adds no field.
            if (value.find_first_of(",\r\n") != std::string::npos) {
                error = "bad --return-reason: " + value;
                return std::nullopt;
            }
            o.returnReason = value;
        } else {
            error = "unknown option: " + name;
            return std::nullopt;
        }
    }
    // The required options are checked only after every argument is read, so they may come in any
    // order.
    if (!havePort || !haveUser || !havePassword) {
        error = "--port, --user and --password are required";
        return std::nullopt;
    }
    // Returns need the state file, where the payments of earlier starts and the start count are
    // kept.
    if (o.returnEvery != 0 && o.stateFile.empty()) {
        error = "--return-every needs --state (the payments of earlier starts)";
        return std::nullopt;
    }
    // Giving only one of the two is an error; giving neither means plain http.
    if (o.certFile.empty() != o.keyFile.empty()) {
        error = "--cert and --key go together";
        return std::nullopt;
    }
    return o;
}

} // namespace pelwin
