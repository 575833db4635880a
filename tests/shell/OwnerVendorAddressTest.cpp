// The owner and vendor address: the last path segment becomes "evendorpay.php", the scheme, user,
// host and port stay, and an address that cannot reach a service gives nothing (and is said).
#include "OwnerVendorAddress.h"
#include "ScriptedMessenger.h"

#include <gtest/gtest.h>

namespace tp::test {
namespace {

// The cases trace the swap: "upload.php" after the last "/" gives way to "evendorpay.php", a bare
// host or a path ending in "/" just gets it appended, and a query or fragment is dropped while
// user, password and port are kept; ftp, a path with no scheme and the empty string are refused.
TEST(OwnerVendorAddress, ReplacesTheLastPathSegmentAndKeepsTheHost) {
    struct Case {
        const char* serviceUrl;
        // A null here means the case expects std::nullopt rather than a string.
        const char* expected;  // nullptr: refused
    } cases[] = {
        {"https://pay.example.com/integration/upload.php", "https://pay.example.com/integration/evendorpay.php"},
        {"http://127.0.0.1:8080/integration/upload.php", "http://127.0.0.1:8080/integration/evendorpay.php"},
        {"http://pay.example.com", "http://pay.example.com/evendorpay.php"},
        {"http://pay.example.com/", "http://pay.example.com/evendorpay.php"},
        {"http://pay.example.com:81/a/", "http://pay.example.com:81/a/evendorpay.php"},
        {"http://u:pw@h/x/upload.php?x=1#f", "http://u:pw@h/x/evendorpay.php"},
        {"ftp://h/upload.php", nullptr},
        {"short.php", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        std::optional<std::string> address = OwnerVendorAddress(c.serviceUrl);
        // Streaming the input address names the failing case in the gtest message.
        if (c.expected) EXPECT_EQ(address, std::optional<std::string>(c.expected)) << c.serviceUrl;
        else EXPECT_EQ(address, std::nullopt) << c.serviceUrl;
    }
}

TEST(OwnerVendorAddress, AnAddressThatCannotBeUsedIsSaidAndGivesNothing) {
    ScriptedMessenger messenger;
    // A path with no scheme is refused, and the refusal is said as exactly one line with the
    // "[Orvanta error]" title in brackets.
    EXPECT_EQ(OwnerVendorAddressOrSay("pay.example.com/upload.php", messenger), std::nullopt);
    ASSERT_EQ(messenger.lines().size(), 1u);
    EXPECT_EQ(messenger.lines()[0],
              "[Orvanta error] The service URL is not an http:// or https:// address with a host name, so nothing "
              "was sent. Please reset your URL, User Name and Password from the main Orvanta screen.");
    // The messenger is not cleared, so a usable address must add no line and the count stays at 1.
    EXPECT_TRUE(OwnerVendorAddressOrSay("http://h/upload.php", messenger));
    EXPECT_EQ(messenger.lines().size(), 1u);
}

}  // namespace
}  // namespace tp::test
