// ServiceState is what the stand-in remembers: the portfolio keys of the setup lines (owners,
// properties, units), the participants with their latest action word (tenants from "t" lines,
// owners and vendors from "v" lines), and the bill keys it has accepted. With a state file, it is
// loaded at start and every change is appended to it at once, so a later run still knows the
// portfolio and which payees are activated. The file holds one record per line:
// "owner<TAB>key", "property<TAB>key", "unit<TAB>key", "participant<TAB>key<TAB>action",
// "bill<TAB>key" or "check<TAB>number"; a later record for the same participant replaces the
// earlier one. A bill sent again after it was accepted is answered as accepted, paid only once, and
// noted as "repeat<TAB>key", so that a test can tell that it was sent twice. The check numbers are
// those written into fresh payments (see FreshPayments.h), so that no run hands out a number an
// earlier one did. "start" counts the starts that had payments to hand out, "payment<TAB>record"
// keeps each payment record one handed out and "returned<TAB>record" each a later start returned.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace pelwin {

class ServiceState {
public:
    explicit ServiceState(std::string file);

    void load();
    // kind: "owner", "property" or "unit"
    void addPortfolioKey(const std::string& kind, const std::string& key);
    void setParticipant(const std::string& key, const std::string& action);
    bool isActivated(const std::string& key) const;
    bool isAccepted(const std::string& billKey) const { return bills_.count(billKey) != 0; }
    void accept(const std::string& billKey);
    void noteRepeat(const std::string& billKey) const;
    // A check number no payment was given before: one above the highest on record, 1001 at first.
    unsigned long takeCheckNumber();
    // Notes a start with payments; returns how many there were, this one included.
    unsigned long countStart();
    // The first payment record an earlier start handed out that was not returned yet, noted as
    // returned; "" when there is none.
    std::string takePaymentToReturn();
    void notePaymentHandedOut(const std::string& record);

private:
    void append(const std::string& record) const;

    std::string file_;
    std::map<std::string, std::set<std::string>> portfolio_; // kind -> keys
    std::map<std::string, std::string> participants_;
    std::set<std::string> bills_;
    unsigned long lastCheck_ = 1000;
    unsigned long starts_ = 0;
    std::vector<std::string> handedOut_; // payment records, in order, not returned yet
};

} // namespace pelwin
