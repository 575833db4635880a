// The address of the owner and vendor exchanges (participant lists and bills): the service
// address with the last segment of its path replaced by "evendorpay.php" ("/evendorpay.php" when
// it has no path), keeping its scheme, user, host and port. For the usual address ending in
// "upload.php" this is the address of old (its last ten characters replaced); an address without
// a long path keeps its host instead of losing part of it. The query and fragment are dropped.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tp {

class Messenger;

inline constexpr const char* OwnerVendorPage = "evendorpay.php";

// The owner and vendor address, or nothing when `serviceURL` is no http or https address with a
// host.
std::optional<std::string> OwnerVendorAddress(std::string_view serviceURL);

// The same, telling the user (title "Orvanta error") when the address cannot be used, so that
// nothing is sent.
std::optional<std::string> OwnerVendorAddressOrSay(std::string_view serviceURL, Messenger& messenger);

}  // namespace tp
