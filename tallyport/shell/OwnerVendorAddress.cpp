/*
 * Builds the owner and vendor address by replacing the last path segment of the service address,
 * and offers a variant that tells the user through the messenger when the address cannot be used.
 */
#include "OwnerVendorAddress.h"

#include "LoginCommand.h"
#include "Messenger.h"

namespace tp {

std::optional<std::string> OwnerVendorAddress(std::string_view serviceURL) {
    if (!isServiceAddress(serviceURL)) return std::nullopt;
    // Cutting at the first '?' or '#' drops the query and fragment first, so a slash inside a
    // query is never taken for the last path segment.
    std::string_view url = serviceURL.substr(0, serviceURL.find_first_of("?#"));
    const std::size_t authorityStart = url.find("//") + 2;
    const std::size_t pathStart = url.find('/', authorityStart);
    if (pathStart == std::string_view::npos) return std::string(url) + "/" + OwnerVendorPage;
    const std::size_t lastSlash = url.rfind('/');
    return std::string(url.substr(0, lastSlash + 1)) + OwnerVendorPage;
}

std::optional<std::string> OwnerVendorAddressOrSay(std::string_view serviceURL, Messenger& messenger) {
    std::optional<std::string> address = OwnerVendorAddress(serviceURL);
    if (!address)
        messenger.message("The service URL is not an http:// or https:// address with a host name, so nothing "
                          "was sent. Please reset your URL, User Name and Password from the main Orvanta screen.",
                          "Orvanta error", MessageIcon::Information);
    return address;
}

}  // namespace tp
