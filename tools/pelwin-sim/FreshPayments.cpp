// FreshPayments: today's date and new check numbers in the payment records (see FreshPayments.h).
#include "FreshPayments.h"

#include <ctime>

namespace pelwin {
namespace {

std::string todayText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%m/%d/%Y", &local);
    return text;
}

} // namespace

std::string FreshPayments::fill(const std::string& records, ServiceState& state, const std::string& today) {
    const std::string date = today.empty() ? todayText() : today;
    static const std::string mark = "{today}";
    static const std::string check = "{check}";
    std::string out;
    for (std::size_t at = 0; at < records.size();) {
        if (records.compare(at, mark.size(), mark) == 0) {
            out += date;
            at += mark.size();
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
