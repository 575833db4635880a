/*
 * Turns the outcome of the last exchange into one message box: a success text with an optional
 * addition, or a failure text for the status whose details carry the component's reason.
 */
#include "ServiceResult.h"

#include "LastExchange.h"
#include "Messenger.h"

namespace tp {

std::string serviceErrorText(std::int16_t status) {
    switch (status) {
    case 401:
        return "The action could not be performed because of the authorization failed for the user name, URL, or "
               "password. Please reset your URL, User Name and Password from the main Orvanta screen";
    case 403:
        return "The action could not be performed because of a wrong user name, URL or password. Please reset "
               "your URL, User Name and Password from the main Orvanta screen.";
    case 404:
        return "The action could not be performed because the URL was not found. Please reset your URL, User "
               "Name and Password from the main Orvanta screen";
    case 501:
        return "The action could not be performed because the server is unavailable or busy. Please try again "
               "later.";
    case 503:
        return "The action could not be performed because of a technical problem with the Internet server. "
               "Please notify us of this error.";
    // Any status without its own text, 9999 included, gets the generic text with its number; for
    // example, 500 gives "...following error: 500" followed by two carriage returns.
    default:
        return "The action could not be performed because of the following error: " + std::to_string(status) +
               "\r\rPlease notify us of this error.";
    }
}

std::string connectionCheckText(const std::string& serviceURL) {
    // The URL appears in parentheses only when it is known; an empty one leaves just the sentence.
    return "Please check that the URL in Reset Log in on the main Orvanta screen" +
           (serviceURL.empty() ? std::string() : " (" + serviceURL + ")") +
           " is the service's address, and that the service can be reached from this computer.";
}

void ReportServiceResult(const LastExchange& last, Messenger& messenger, const std::string& details,
                         const std::string& successAddition, const std::string& serviceURL) {
    if (last.succeeded()) {
        // The addition follows after "\r\r", the separator these messages use for an empty line.
        messenger.message(SuccessMessageText + (successAddition.empty() ? "" : "\r\r" + successAddition),
                          "Hestora Orvanta", MessageIcon::Information);
        return;
    }
    // The busy pointer is turned off before a failure is shown, so the modal box does not appear
    // under the hourglass.
    messenger.setBusy(false);
    std::string text = serviceErrorText(last.LastStatus);
    if (last.LastStatus == 9999) text += "\r\r" + connectionCheckText(serviceURL);
    messenger.message(text, "Orvanta error", MessageIcon::Information, details);
}

}  // namespace tp
