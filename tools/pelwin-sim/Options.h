// Options is the command line of pelwin-sim (see usage() for the text --help prints):
//   pelwin-sim --port N --user U --password P [--payments FILE] [--state FILE]
//              [--fail OP=STATUS ...] [--stall OP[:N] ...] [--stall-seconds N]
//              [--drop OP[:N] ...] [--trickle OP[:N] ...] [--today MM/DD/YYYY]
//              [--cert FILE --key FILE]
//              [--return-every N [--return-reason CODE]]
//   pelwin-sim --help
// --port 0 picks a free port. --cert and --key serve https instead of http. "--stall s:2" holds
// only the answer to the second "s" request the stand-in receives, "--stall s" every one; --drop
// and --trickle (the answer sent a byte a second) pick their requests alike.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace pelwin {

struct Options {
    bool help = false;
    unsigned short port = 0;
    std::string user;     // as given (UTF-8)
    std::string password; // as given (UTF-8)
    std::string paymentsFile;
    std::string stateFile;
    std::map<std::string, unsigned> fail; // op -> status
    // op -> the numbers (from 1) of its requests to stall; 0 stalls every one
    std::map<std::string, std::set<unsigned long>> stall;
    std::map<std::string, std::set<unsigned long>> drop;    // as stall
    std::map<std::string, std::set<unsigned long>> trickle; // as stall

    unsigned stallSeconds = 120;
    // The date "{today}" becomes in the payments; empty: the day the stand-in starts.
    std::string today;
    std::string certFile;
    std::string keyFile;
    // With the payments of every N-th start (counted in the state file; 0: never), the return of a
    // payment an earlier start handed out, carrying this reason code ("" none).
    unsigned long returnEvery = 0;
    std::string returnReason = "R01";

    // Whether the n-th request (from 1) of op is to be stalled.
    bool stalls(const std::string& op, unsigned long n) const;
    // Whether the answer to the n-th request (from 1) of op is to be sent a byte a second.
    bool trickles(const std::string& op, unsigned long n) const;
    // Whether the n-th request (from 1) of op is to be dropped.
    bool drops(const std::string& op, unsigned long n) const;

    // Parses argv; on an error returns nothing and fills `error`.
    static std::optional<Options> parse(const std::vector<std::string>& args, std::string& error);
    static const char* usage();
};

} // namespace pelwin
