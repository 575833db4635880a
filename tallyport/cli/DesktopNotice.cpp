/*
 * Builds the waiting-payments notice, choosing singular or plural wording from the count: a count
 * of 1 gives "1 Orvanta rent payment is waiting for review (...)".
 */
#include "DesktopNotice.h"

namespace tp::cli {

std::optional<DesktopNotice> waitingPaymentsNotice(std::size_t count, const std::string& totalText,
                                                   const std::filesystem::path& folder) {
    if (count == 0) return std::nullopt;
    const bool one = count == 1;
    return DesktopNotice{std::to_string(count) + (one ? " Orvanta rent payment is" : " Orvanta rent payments are") +
                             " waiting for review (" + totalText + ")",
                         "In the program folder " + folder.string()};
}

}  // namespace tp::cli
