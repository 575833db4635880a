// The readings the posting makes of the ID file's defaults (account number, status letter, whether
// a default can be used, the remark with its month) and the management fee of an owner's fee text,
// as tables of cases.
#include "AccountDefaultReading.h"
#include "CalendarDate.h"
#include "ExpectError.h"
#include "ManagementFee.h"

#include <gtest/gtest.h>

namespace tp::test {
namespace {

TEST(PostingRulesTest, AnAccountDefaultGivesItsAccountNumberAndStatusLetter) {
    struct Case {
        const char* text;
        bool usable;
        std::int32_t account;
        const char* status;
    } cases[] = {
        {"Rent Income;B-4000", true, 4000, "B"},
        {"  Late Fee Received;T-4050  ", true, 4050, "T"},
        {"Rent;B 4000.5", true, 4000, "B"},  // rounded half to even
        {"Rent;B 4001.5", true, 4002, "B"},
        {"Rent;B-40x0", false, 40, "B"},  // the numeric value, but no number
        {"Rent;B-", false, 0, "B"},
        {"Rent;B-   ", false, 0, "B"},
        {"Rent;", false, 0, ""},
        {"B-4000", true, 4000, "B"},          // no semicolon: the whole text
        {"Rent;B-4000;X", false, 4000, "B"},  // the text after the first semicolon
        {"", false, 0, ""},
        {"   ", false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(isUsableAccountDefault(c.text), c.usable);
        EXPECT_EQ(AccountIDOf(c.text), c.account);
        EXPECT_EQ(StatusLetterOf(c.text), c.status);
    }
    // An account number too large for 32 bits cannot be used.
    EXPECT_FALSE(isUsableAccountDefault("Rent;B-99999999999"));
    expectError(6, [] { AccountIDOf("Rent;B-99999999999"); });
}

TEST(PostingRulesTest, TheLargestAmountAsAnAccountNumberCannotBeUsed) {
    // Rounding it to a whole number would no longer fit an amount: refused like any number too large.
    for (const char* text : {"Rent;B-922337203685477.5807", "Rent;B--922337203685477.5807"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(isUsableAccountDefault(text));
        expectError(6, [&] { AccountIDOf(text); });
    }
}

TEST(PostingRulesTest, TheRemarkNamesTheMonthForItsFirstMONTH) {
    const CalendarDate march{2027, 3, 15};
    EXPECT_EQ(ExpandRemark("MONTH Rent", march), "March Rent");
    EXPECT_EQ(ExpandRemark("  Rent for MONTH and MONTH  ", march), "Rent for March and MONTH");
    EXPECT_EQ(ExpandRemark("Month Rent ", march), "Month Rent");
    EXPECT_EQ(ExpandRemark("", CalendarDate{2026, 12, 1}), "");
    EXPECT_EQ(ExpandRemark("MONTH", CalendarDate{2026, 12, 1}), "December");
}

TEST(PostingRulesTest, AnOwnersFeeIsAPercentageAFixedAmountOrNone) {
    struct Case {
        std::optional<std::string> fee;
        const char* payment;
        std::optional<const char*> charged;  // nothing: not a number
    } cases[] = {
        {"8%", "1234.56", "-98.7648"},
        {" 8 % of rent", "-1234.56", "-98.7648"},  // the payment's absolute value
        {"-8%", "1234.56", "-98.7648"},
        {"0.125%", "100.01", "-0.125"},  // 0.12501250 rounds to four decimals
        {"0.005%", "1.5", "-0.0001"},    // 0.000075 rounds up
        {"0.005%", "0.5", "0"},          // 0.000025 rounds down
        {"0.01%", "1.5", "-0.0002"},     // 0.00015, a half, rounds to even
        {"0.01%", "0.5", "0"},           // 0.00005 likewise
        {"25", "1234.56", "-25"},
        {"-25.5", "10", "-25.5"},
        {"25.123456", "10", "-25.1235"},
        {std::nullopt, "100", "0"},
        {"", "100", "0"},
        {"   ", "100", "0"},
        {"0", "100", "0"},
        {"abc", "100", std::nullopt},
        {"%", "100", std::nullopt},
        {"eight%", "100", std::nullopt},
        {"25 dollars", "100", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fee.value_or("(null)") + " on " + c.payment);
        const std::optional<Money> charged = managementFeeOf(c.fee, *Money::parse(c.payment));
        ASSERT_EQ(charged.has_value(), c.charged.has_value());
        if (charged) {
            EXPECT_EQ(charged->toPlainText(), *c.charged);
        }
    }
}

}  // namespace
}  // namespace tp::test
