// FreshPayments: today's date and new check numbers in the payment records (see FreshPayments.h).
#include "FreshPayments.h"

#include <ctime>
#include <sstream>
#include <vector>

namespace pelwin {
namespace {

// Formats the local date as MM/DD/YYYY. The 16-byte buffer holds its 10 characters and the
// terminator; localtime_r writes into the local struct and shares nothing between threads.
std::string todayText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%m/%d/%Y", &local);
    return text;
}

// Splits at every comma with no quoting. getline yields no field after a final comma, so "a,b,"
// gives two fields.
std::vector<std::string> fieldsOf(const std::string& record) {
    std::vector<std::string> fields;
    std::istringstream in(record);
    for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
    return fields;
}

// The return of `payment` (a record handed out before), dated today, with `reason` when given;
// "" when the record is not a payment.
std::string returnOf(const std::string& payment, const std::string& reason, const std::string& today) {
    // A record counts as a payment only with at least nine fields and a non-empty fourth field
    // that is not already negative. A return, whose fourth field starts with '-', is therefore
    // never returned again, and a record that fails the test gives "".
    std::vector<std::string> fields = fieldsOf(payment);
    if (fields.size() < 9 || fields[3].empty() || fields[3][0] == '-') return "";
    // Fields past the ninth are cut, so an earlier reason never carries over before the new one is
    // added.
    fields.resize(9);
    fields[3] = "-" + fields[3];
    fields[4] = today;
    fields[6] = today;
    if (!reason.empty()) fields.push_back(reason);
    std::string line;
    // Rejoins with commas and ends with a line feed: nine fields plus a reason such as R01 make a
    // ten-field record.
    for (const std::string& field : fields) line += (line.empty() ? "" : ",") + field;
    return line + "\n";
}

} // namespace

std::string FreshPayments::fill(const std::string& records, ServiceState& state, unsigned long returnEvery,
                                const std::string& returnReason, const std::string& today) {
    // An empty today means the calendar's date at this start.
    const std::string date = today.empty() ? todayText() : today;
    std::string out = fillPlaceholders(records, state, date);
    // With returns off, the start is neither counted nor are any payments noted in the state.
    if (returnEvery == 0) return out;
    std::string returned;
    // countStart runs on every start with returns on, before the modulo. With returnEvery 3, the
    // starts counted 3, 6 and 9 add a return; returnOf's "" for a non-payment adds nothing.
    if (state.countStart() % returnEvery == 0) returned = returnOf(state.takePaymentToReturn(), returnReason, date);
    // This start's payments, for the returns of later starts.
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] == 'P' && fieldsOf(line).size() >= 9) state.notePaymentHandedOut(line);
    return out + returned;
}

std::string FreshPayments::fillPlaceholders(const std::string& records, ServiceState& state,
                                           const std::string& date) {
    // Scans left to right, one byte at a time. Each "{check}" takes the next number from state in
    // the order met, so two in one record get two different numbers.
    static const std::string today = "{today}";
    static const std::string check = "{check}";
    std::string out;
    for (std::size_t at = 0; at < records.size();) {
        if (records.compare(at, today.size(), today) == 0) {
            out += date;
            at += today.size();
        } else if (records.compare(at, check.size(), check) == 0) {
            out += std::to_string(state.takeCheckNumber());
            at += check.size();
        } else {
            out += records[at++];
        }
    }
    return out;
}

} // namespace pelwin
