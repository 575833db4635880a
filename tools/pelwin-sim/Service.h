// Service answers one request the way the payment service's script does, with the faults the
// command line asks for. The path must be "/integration/upload.php" (404 otherwise) and the token
// must decode to user + ":" + password + ":", all compared as Windows-1252 (401 otherwise).
// Setup lines ("s") are filed under their owner, property and unit keys (fields 2, 4 and 15);
// tenant lines ("t") record the tenant key (field 5) with its action (field 16); owner and vendor
// lines ("v") record field 1 with the action that ends the line; all three are answered "OK". The
// first "p" answered 200 gets the payment file (its "{today}" and "{check}" filled in at start, see
// FreshPayments.h), later ones an empty body. A bill line
// "Bn|payee|remark|amount" gets "payee,Bn,0" for an activated payee or a bill already accepted,
// "payee,Bn,4" for any other payee, each ended by a line feed. Every request writes one line to
// standard output, and a stalled one also writes "stalling" when it arrives (a trickled one,
// "trickling"). Requests of several
// connections may be handled at once: the state is guarded, and a stall holds only its own request.
#pragma once

#include "Options.h"
#include "ServiceState.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>

namespace pelwin {

struct Outcome {
    unsigned status = 200;
    std::string body;
    bool drop = false;    // close the connection without answering
    bool trickle = false; // send the answer a byte a second
};

class Service {
public:
    // Throws std::runtime_error when the payment file cannot be read.
    explicit Service(const Options& options);

    Outcome handle(unsigned long connection, const std::string& target, const std::string& body);

    static std::atomic<unsigned long> requests;
    static std::atomic<unsigned long> connections;

private:
    // Counts a request of op; returns its number (from 1).
    unsigned long countRequestOf(const std::string& op);
    Outcome answer(const std::string& op, const std::string& line);
    std::string answerBill(const std::string& line);

    const Options& options_;
    std::string credentials_; // Windows-1252 "user:password:"
    std::mutex mutex_;        // guards everything below and standard output
    ServiceState state_;
    std::map<std::string, unsigned long> requestsOfOp_;
    std::string payments_;
    bool paymentsHandedOut_ = false;
};

} // namespace pelwin
