// ServiceState: portfolio, participants and accepted bills (see ServiceState.h).
#include "ServiceState.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace pelwin {

ServiceState::ServiceState(std::string file) : file_(std::move(file)) {}

// Replays the state file record by record; an empty path or an unreadable file leaves the
// defaults, so the next check is 1001. Any kind not matched below, such as "repeat", is ignored.
void ServiceState::load() {
    if (file_.empty()) {
        return;
    }
    std::ifstream in(file_);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string kind, key, action;
        std::getline(fields, kind, '\t');
        // A "start" record has no key, so it is counted before the other fields are read.
        if (kind == "start") {
            ++starts_;
            continue;
        }
        std::getline(fields, key, '\t');
        std::getline(fields, action, '\t');
        if (kind == "participant") {
            participants_[key] = action;
        } else if (kind == "bill") {
            bills_.insert(key);
        } else if (kind == "payment") {
            handedOut_.push_back(key);
        } else if (kind == "returned") {
            // Removes only the first matching record, so "payment A", "payment A", "returned A"
            // leaves one A handed out.
            const auto it = std::find(handedOut_.begin(), handedOut_.end(), key);
            if (it != handedOut_.end()) handedOut_.erase(it);
        } else if (kind == "check") {
            // Keeps the highest number in any order. For example, 1003 then 1002 leaves 1003, and
            // a key that is not a number gives 0 and changes nothing.
            lastCheck_ = std::max(lastCheck_, std::strtoul(key.c_str(), nullptr, 10));
        } else if (kind == "owner" || kind == "property" || kind == "unit") {
            portfolio_[kind].insert(key);
        }
    }
}

void ServiceState::append(const std::string& record) const {
    if (file_.empty()) {
        return;
    }
    // Opens the file anew in append mode for each record, so every change is on disk once the call
    // returns.
    std::ofstream out(file_, std::ios::app);
    out << record << '\n';
}

void ServiceState::addPortfolioKey(const std::string& kind, const std::string& key) {
    // Empty keys and keys already known are not recorded, so each key is written once.
    if (!key.empty() && portfolio_[kind].insert(key).second) {
        append(kind + '\t' + key);
    }
}

void ServiceState::setParticipant(const std::string& key, const std::string& action) {
    const auto [it, added] = participants_.emplace(key, action);
    // An unchanged action writes nothing. A new or changed one is appended, and on load it
    // replaces the earlier record.
    if (added || it->second != action) {
        it->second = action;
        append("participant\t" + key + '\t' + action);
    }
}

bool ServiceState::isActivated(const std::string& key) const {
    const auto it = participants_.find(key);
    return it != participants_.end() && it->second == "activate";
}

unsigned long ServiceState::takeCheckNumber() {
    // Starts at 1000, so the first call gives 1001.
    ++lastCheck_;
    append("check\t" + std::to_string(lastCheck_));
    return lastCheck_;
}

unsigned long ServiceState::countStart() {
    ++starts_;
    append("start");
    return starts_;
}

std::string ServiceState::takePaymentToReturn() {
    // Hands back the oldest record first.
    if (handedOut_.empty()) return "";
    std::string record = handedOut_.front();
    handedOut_.erase(handedOut_.begin());
    append("returned\t" + record);
    return record;
}

void ServiceState::notePaymentHandedOut(const std::string& record) {
    handedOut_.push_back(record);
    append("payment\t" + record);
}

void ServiceState::accept(const std::string& billKey) {
    if (bills_.insert(billKey).second) {
        append("bill\t" + billKey);
    }
}

void ServiceState::noteRepeat(const std::string& billKey) const { append("repeat\t" + billKey); }

} // namespace pelwin
