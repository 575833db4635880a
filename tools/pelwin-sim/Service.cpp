// Service: the stand-in's answers (see Service.h).
#include "Service.h"

#include "encoding/Base64.h"
#include "encoding/Windows1252.h"
#include "FreshPayments.h"
#include "RequestParameters.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <thread>
#include <vector>

namespace pelwin {

// Process-wide counters. requests numbers each handled request from 1; connections is raised by
// the server for each accepted connection.
std::atomic<unsigned long> Service::requests{0};
std::atomic<unsigned long> Service::connections{0};

namespace {

// Requests to any other path are answered with 404 and are not counted per op.
constexpr const char* kScriptPath = "/integration/upload.php";

// Strips any run of trailing CR and LF, so "a|b\r\n" becomes "a|b".
std::string withoutLineEnd(std::string text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) {
        text.pop_back();
    }
    return text;
}

// Splits at '|' and keeps empty fields, so "a||b" gives three fields and "" gives one empty field.
// For the last piece, substr(start, npos) takes the rest of the line.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = line.find('|', start);
        out.push_back(line.substr(start, bar == std::string::npos ? bar : bar - start));
        if (bar == std::string::npos) {
            return out;
        }
        start = bar + 1;
    }
}

// Shows CR and LF of a data line so that each request stays on one log line.
std::string printable(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

} // namespace

// The expected token is user and password in Windows-1252, each followed by a colon; a request
// passes only when its base64-decoded token equals this exactly. The state is loaded before the
// payments are filled, so check numbers and start counts go on from earlier runs.
Service::Service(const Options& options)
    : options_(options),
      credentials_(tp::cp1252::fromUtf8(options.user) + ":" +
                   tp::cp1252::fromUtf8(options.password) + ":"),
      state_(options.stateFile) {
    state_.load();
    if (!options.paymentsFile.empty()) {
        std::error_code ec;
        std::ifstream in;
        // A directory is never opened, so it fails like an unreadable file and the constructor
        // throws.
        if (!std::filesystem::is_directory(options.paymentsFile, ec)) {
            in.open(options.paymentsFile, std::ios::binary);
        }
        if (!in.is_open()) {
            throw std::runtime_error("the payment file \"" + options.paymentsFile +
                                     "\" cannot be read");
        }
        // Read in binary, so CR LF line ends stay as they are in the file.
        payments_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!payments_.empty() && payments_.back() != '\n') {
            payments_.push_back('\n'); // every record ends with a line feed
        }
        // Placeholders are filled once, at start, so this run hands out the same dates and check
        // numbers however often it answers.
        payments_ = FreshPayments::fill(payments_, state_, options.returnEvery, options.returnReason, options.today);
    }
}

// Counts per op under the mutex; the first request of an op gets 1.
unsigned long Service::countRequestOf(const std::string& op) {
    std::lock_guard<std::mutex> lock(mutex_);
    return ++requestsOfOp_[op];
}

Outcome Service::handle(unsigned long connection, const std::string& target,
                        const std::string& body) {
    const unsigned long number = ++requests;
    const RequestParameters p = RequestParameters::parse(target, body);
    const std::string line = tp::base64::decode(p.data);
    Outcome outcome;
    std::string note;
    // Checks run in this order: path, drop, stall, trickle, configured failure, then token. A
    // request can therefore be stalled or failed even with a wrong token, and --fail answers
    // before any authentication.
    if (p.path != kScriptPath) {
        outcome.status = 404;
        outcome.body = "Not Found\n";
    } else if (options_.drops(p.op, countRequestOf(p.op))) {
        outcome.drop = true;
        note = " dropped";
    } else {
        bool stall = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stall = options_.stalls(p.op, requestsOfOp_[p.op]);
            if (stall) {
                std::cout << "conn=" << connection << " req=" << number << " op=" << p.op
                          << " stalling" << std::endl;
            }
        }
        // The sleep runs outside the lock, so other connections are served while this one waits.
        if (stall) {
            std::this_thread::sleep_for(std::chrono::seconds(options_.stallSeconds));
            note = " stalled";
        }
        bool trickle = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            trickle = options_.trickles(p.op, requestsOfOp_[p.op]);
            if (trickle) {
                std::cout << "conn=" << connection << " req=" << number << " op=" << p.op
                          << " trickling" << std::endl;
            }
        }
        // A configured failure always answers this op with its status and a fixed body.
        const auto failing = options_.fail.find(p.op);
        if (failing != options_.fail.end()) {
            outcome.status = failing->second;
            outcome.body = "Failed on request\n";
        } else if (tp::base64::decode(p.token) != credentials_) {
            outcome.status = 401;
            outcome.body = "Unauthorized\n";
        } else {
            // answer changes the state and the payments flag, so it runs under the mutex.
            std::lock_guard<std::mutex> lock(mutex_);
            outcome = answer(p.op, line);
        }
        // Trickling applies to whatever answer was built, a failure or a 401 included.
        outcome.trickle = trickle;
    }
    // One log line per request, written under the lock so that lines from different threads do not
    // mix; a dropped request logs status 0.
    std::lock_guard<std::mutex> lock(mutex_);
    std::cout << "conn=" << connection << " req=" << number << " op=" << p.op
              << " status=" << (outcome.drop ? 0 : outcome.status) << note << " data=\""
              << printable(line) << "\"" << std::endl;
    return outcome;
}

// field(n) counts from 1 and gives "" past the end. "s" records owner, property and unit keys from
// fields 2, 4 and 15. "t" sets a participant from fields 5 and 16 only when both are present. "v"
// uses the first and the last field.
Outcome Service::answer(const std::string& op, const std::string& line) {
    Outcome outcome;
    const std::vector<std::string> f = fields(withoutLineEnd(line));
    const auto field = [&](std::size_t n) { return n <= f.size() ? f[n - 1] : std::string(); };
    if (op == "s") {
        state_.addPortfolioKey("owner", field(2));
        state_.addPortfolioKey("property", field(4));
        state_.addPortfolioKey("unit", field(15));
        outcome.body = "OK\n";
    } else if (op == "t") {
        if (!field(5).empty() && !field(16).empty()) {
            state_.setParticipant(field(5), field(16));
        }
        outcome.body = "OK\n";
    } else if (op == "v") {
        if (f.size() >= 2 && !f.front().empty()) {
            state_.setParticipant(f.front(), f.back());
        }
        outcome.body = "OK\n";
    } else if (op == "p") {
        // The payments go only to the first "p" request of this run; later ones get an empty body.
        if (!paymentsHandedOut_) {
            outcome.body = payments_;
            paymentsHandedOut_ = true;
        }
    } else if (op == "b") {
        outcome.body = answerBill(line);
    } else {
        outcome.status = 400;
        outcome.body = "Unknown operation\n";
    }
    return outcome;
}

// Answers "payee,bill,code\n". Code 9, with empty payee and bill, comes for fewer than two fields
// or an empty bill. Code 4 comes when the payee is not activated, and code 0 when the bill is
// accepted; for example "B1|V2" gives "V2,B1,0\n". A bill accepted before gets 0 again and is
// noted as a repeat without being accepted twice.
std::string Service::answerBill(const std::string& line) {
    const std::vector<std::string> f = fields(withoutLineEnd(line));
    if (f.size() < 2 || f[0].empty()) {
        return ",,9,Malformed bill line\n";
    }
    const std::string& bill = f[0];
    const std::string& payee = f[1];
    if (state_.isAccepted(bill)) {
        state_.noteRepeat(bill);
        return payee + "," + bill + ",0\n"; // accepted before; not paid twice
    }
    if (!state_.isActivated(payee)) {
        return payee + "," + bill + ",4\n";
    }
    state_.accept(bill);
    return payee + "," + bill + ",0\n";
}

} // namespace pelwin
