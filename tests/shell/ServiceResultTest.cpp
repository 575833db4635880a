// ReportServiceResult: exactly one message after every exchange: the success message only for
// "True" with status 200 (leaving the busy pointer alone), a message of its own for 401, 403, 404,
// 501 and 503, and the default message with the status for every other case; under the one for
// 9999 (the service could not be reached) what to check.
#include "LastExchange.h"
#include "ScriptedMessenger.h"
#include "ServiceResult.h"

#include <gtest/gtest.h>

namespace tp::test {
namespace {

// The status appears in decimal, so the empty-result case with status -1 reads "...error: -1";
// "\r\r" separates the paragraphs of the message.
std::string defaultText(const std::string& status) {
    return "The action could not be performed because of the following error: " + status +
           "\r\rPlease notify us of this error.";
}

// Success needs both "True" and 200: "False" with 200 falls to the default text, and "True" with
// 401 gets the 401 message, so the result string alone never decides.
TEST(ServiceResultTest, ShowsTheMessageOfTheStatus) {
    // The 403 message appends this with a final period and the 401 and 404 messages without one,
    // so the texts must match exactly.
    const std::string reset = "Please reset your URL, User Name and Password from the main Orvanta screen";
    struct Case {
        const char* result;
        std::int16_t status;
        std::string title;
        std::string text;
    } cases[] = {
        {"True", 200, "Hestora Orvanta", "Successful connection to Pelwin Payment Services!"},
        {"False", 200, "Orvanta error", defaultText("200")},
        {"True", 401, "Orvanta error",
         "The action could not be performed because of the authorization failed for the user name, URL, or "
         "password. " +
             reset},
        {"False", 403, "Orvanta error",
         "The action could not be performed because of a wrong user name, URL or password. " + reset + "."},
        {"False", 404, "Orvanta error", "The action could not be performed because the URL was not found. " + reset},
        {"False", 500, "Orvanta error", defaultText("500")},
        {"False", 501, "Orvanta error",
         "The action could not be performed because the server is unavailable or busy. Please try again later."},
        {"False", 503, "Orvanta error",
         "The action could not be performed because of a technical problem with the Internet server. Please "
         "notify us of this error."},
        {"False", 9999, "Orvanta error",
         defaultText("9999") +
             "\r\rPlease check that the URL in Reset Log in on the main Orvanta screen is the service's address, "
             "and that the service can be reached from this computer."},
        {"", -1, "Orvanta error", defaultText("-1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.result) + " " + std::to_string(c.status));
        ScriptedMessenger shown;
        // Busy starts true so the test can tell whether the report turns the pointer off before
        // showing its message.
        shown.busy = true;
        LastExchange last{c.result, c.status};
        ReportServiceResult(last, shown);
        ASSERT_EQ(shown.shown.size(), 1u);
        EXPECT_EQ(shown.shown[0].title, c.title);
        EXPECT_EQ(shown.shown[0].text, c.text);
        EXPECT_EQ(shown.shown[0].icon, MessageIcon::Information);
        // Only the success case has this title, so the title alone picks out success.
        const bool success = c.title == "Hestora Orvanta";
        // The failure messages restore the pointer first; success does not touch it.
        EXPECT_EQ(shown.busyChanges, success ? std::vector<bool>{} : std::vector<bool>{false});
        // A failure message is shown with the pointer already back to normal; the success message
        // is shown while the pointer is still busy.
        EXPECT_EQ(shown.shown[0].busyWhenShown, success);
    }
}

// With an address given, the 9999 hint names it in parentheses after "main Orvanta screen".
TEST(ServiceResultTest, AnUnreachableServiceNamesTheAddressToCheck) {
    ScriptedMessenger shown;
    ReportServiceResult(LastExchange{"False", 9999}, shown, "Failed to connect", {}, "http://127.0.0.1:9/x");
    EXPECT_EQ(shown.lines(),
              std::vector<std::string>{"[Orvanta error] " + defaultText("9999") +
                                       "\r\rPlease check that the URL in Reset Log in on the main Orvanta screen "
                                       "(http://127.0.0.1:9/x) is the service's address, and that the service can be "
                                       "reached from this computer."});
    // The connection error text goes into the message's details, not into its text.
    EXPECT_EQ(shown.shown[0].details, "Failed to connect");
}

}  // namespace
}  // namespace tp::test
