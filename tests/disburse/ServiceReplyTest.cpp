// Reading the service's reply: which result lines count, how a line is matched to a check, and
// when a code accepts it.
#include "ServiceReply.h"

#include <gtest/gtest.h>

namespace tp {
namespace {

// "accepted", "none", or the rejection's payee field and reason.
std::string answer(const ServiceReply& reply, std::int64_t payee, const std::string& check) {
    const ReplyAnswer* a = reply.answerFor(payee, check);
    if (!a) return "none";
    return a->accepted ? "accepted" : a->payeeText + ": " + a->reason;
}

TEST(ServiceReply, LinesAcceptOrRejectTheCheckTheyName) {
    const ServiceReply reply(
        "O17,B1042,0\n"
        "V3,B1044,4\n"
        "V3,B1045,12,Account closed, see bank\r\n"
        "O%17,B1046,0\n"
        "O18,B1047,\n"
        "O19,B1048, 0.00 \n"
        "O20,B1049,0x\n"
        "O21,B1050,-1\n"
        "O22,B1051,0.0001\n");
    const std::string notSetUp =
        "Reason for Rejection: (Error 4) This Vendor or Owner is not set up with Pelwin Property Pay. All Owners or "
        "Vendors that are using the Orvanta system must be set up with a valid Bank Account Number and Bank Routing "
        "Number within the Pelwin Property Pay Manager's Toolbox.";
    EXPECT_EQ(answer(reply, 17, "1042"), "accepted");
    EXPECT_EQ(answer(reply, 3, "1044"), "V3: " + notSetUp);
    EXPECT_EQ(answer(reply, 3, "1045"), "V3: Reason for Rejection: (Error 12) Account closed, see bank");
    EXPECT_EQ(answer(reply, 17, "1046"), "accepted");  // "O%17" is owner 17
    EXPECT_EQ(answer(reply, 18, "1047"), "accepted");  // an empty code
    EXPECT_EQ(answer(reply, 19, "1048"), "accepted");
    EXPECT_EQ(answer(reply, 20, "1049"), "O20: Reason for Rejection: O20,B1049,0x");  // garbled: never a payment
    EXPECT_EQ(answer(reply, 21, "1050"), "O21: Reason for Rejection: (Error -1) ");
    EXPECT_EQ(answer(reply, 22, "1051"), "O22: Reason for Rejection: (Error 0.0001) ");
    EXPECT_EQ(answer(reply, 3, "1042"), "none");  // the payee number must match too
}

TEST(ServiceReply, EmptyOrMalformedLinesAnswerNothing) {
    const ServiceReply reply(
        "O1,B1,0\n"
        "\n"
        "   \n"
        "\r\n"
        "O2\n"
        ",B3,0\n"
        "O4,,0\n"
        "O5,B5\n"
        ",,9,Malformed bill line\n"
        "O6,B6,0\n"
        "\n"
        "O7,B7,0");
    EXPECT_EQ(answer(reply, 1, "1"), "accepted");
    EXPECT_EQ(answer(reply, 5, "5"), "none");
    EXPECT_EQ(answer(reply, 6, "6"), "accepted");  // after empty lines in the middle
    EXPECT_EQ(answer(reply, 7, "7"), "accepted");  // the service's answers come whole
}

// Answers as a hostile service sent them: run together, with blanks, with a zero byte between.
TEST(ServiceReply, RecordsAreSplitByTheirOwnStartWhateverLiesBetween) {
    struct Case {
        const char* reply;
        std::string check6;
        std::string check7;
    };
    const Case cases[] = {
        {"O1,B6,0O2,B7,0", "accepted", "accepted"},
        {"O1,B6,0V2,B7,12,Closed\n", "accepted", "V2: Reason for Rejection: (Error 12) Closed"},
        {"  O1,B6,0 \n\t O2,B7,0\r\n", "accepted", "accepted"},
        {"O1,B6,0<NUL>O2,B7,0\n", "accepted", "accepted"},
        {"O1,B6,0\n<NUL>\n", "accepted", "none"},
        {"O1,B6,4O2,B7,", "O1: Reason for Rejection: (Error 4) " + std::string(NotSetUpText), "accepted"},
        // Inside a word no record starts: the check it would name stays without an answer.
        {"O1,B6,12,Account closedO2,B7,0\n", "O1: Reason for Rejection: (Error 12) Account closedO2,B7,0", "none"},
        {"garbage O1,B6\n", "none", "none"},
    };
    for (const Case& c : cases) {
        const ServiceReply reply(c.reply);
        EXPECT_EQ(answer(reply, 1, "6"), c.check6) << c.reply;
        EXPECT_EQ(answer(reply, 2, "7"), c.check7) << c.reply;
    }
}

TEST(ServiceReply, AnAcceptanceWinsAndOfRejectionsTheLastCounts) {
    const ServiceReply reply("O1,B1,12,First\nO1,B1,0\nO1,B1,13,Late\nO2,B2,12,First\nO2,B2,13,Second\n");
    EXPECT_EQ(answer(reply, 1, "1"), "accepted");
    EXPECT_EQ(answer(reply, 2, "2"), "O2: Reason for Rejection: (Error 13) Second");
}

}  // namespace
}  // namespace tp
