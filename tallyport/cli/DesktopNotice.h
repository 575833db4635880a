// DesktopNotice: what the scheduled download tells a desktop session when rent payments wait for
// review (saved by this run, or still pending from an earlier one): "3 Orvanta rent payments are
// waiting for review ($2,685.00)", with the program folder as its body. The notice goes through a
// DesktopNotifier, the seam to the desktop's notification service; sending it never fails the
// download: a notifier reports only whether the notice was shown.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace tp::cli {

struct DesktopNotice {
    std::string summary;
    std::string body;
};

// Nothing when no payment waits.
std::optional<DesktopNotice> waitingPaymentsNotice(std::size_t count, const std::string& totalText,
                                                   const std::filesystem::path& folder);

class DesktopNotifier {
public:
    virtual ~DesktopNotifier() = default;
    // True when the desktop took the notice; false when there is no desktop session or its
    // notification service did not answer.
    virtual bool send(const DesktopNotice& notice) = 0;
};

}  // namespace tp::cli
