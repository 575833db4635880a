// ReportServiceResult: the one message every exchange with the service ends with: the success
// message when LastResult is "True" and LastStatus is 200, otherwise the message for the status.
#pragma once

#include <cstdint>
#include <string>

namespace tp {

struct LastExchange;
class Messenger;

inline constexpr const char* SuccessMessageText = "Successful connection to Pelwin Payment Services!";

// The message text for a status, as shown after a failed exchange.
std::string serviceErrorText(std::int16_t status);

// What to check after an exchange that could not reach the service (status 9999): the address in
// use, named when known, and that the service can be reached. Shown under the status's text.
std::string connectionCheckText(const std::string& serviceURL);

// `details` is the reason a failed exchange gives (the component's Payments after a false
// result); it travels with the failure message and never changes its text. `successAddition`, when
// not empty, follows the success message after an empty line (what the exchange brought). A
// failure with status 9999 says under its text what to check (connectionCheckText of `serviceURL`).
void ReportServiceResult(const LastExchange& last, Messenger& messenger, const std::string& details = {},
                         const std::string& successAddition = {}, const std::string& serviceURL = {});

}  // namespace tp
