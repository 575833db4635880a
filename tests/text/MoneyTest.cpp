// Money: parsing plain amount texts (with half-to-even rounding past four decimals), the plain and
// currency text forms, reading REALs, rounding and overflow. Amounts must stay exact: the cases
// below include values a double cannot hold.
#include "AppError.h"
#include "Money.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace tp {
namespace {

// One unit is 0.0001 ("1250" is 12500000 units). A fifth decimal that is exactly half goes to the
// even unit: 0.00005 is 0.5 units and gives 0, 0.00015 gives 2 and -0.00025 gives -2. Anything
// past half rounds up, as 0.000051 gives 1. Spaces, grouping commas, exponents and a count beyond
// 64 bits give no amount.
TEST(Money, ParsesPlainAmountsExactlyAndRoundsFifthDecimalHalfToEven) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> units;
    } cases[] = {
        {"1250", 12500000},       {"-35.75", -357500},     {"+0.5", 5000},       {".25", 2500},
        {"7.", 70000},            {"0.1", 1000},           {"0.00005", 0},       {"0.00015", 2},
        {"0.000051", 1},          {"-0.00025", -2},        {"0.00035", 4},       {"1.23456789", 12346},
        {"", std::nullopt},       {"-", std::nullopt},     {".", std::nullopt},  {"1.2.3", std::nullopt},
        {"1,000", std::nullopt},  {" 12", std::nullopt},   {"1e5", std::nullopt}, {"abc", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<Money> parsed = Money::parse(c.text);
        ASSERT_EQ(parsed.has_value(), c.units.has_value());
        if (c.units) {
            EXPECT_EQ(parsed->units(), *c.units);
        }
    }
}

// Trailing zeros and a bare point are dropped, and the smallest 64-bit count still prints with all
// its digits.
TEST(Money, PlainTextIsTheShortestForm) {
    struct Case {
        std::int64_t units;
        const char* text;
    } cases[] = {
        {0, "0"},          {12500000, "1250"}, {12505000, "1250.5"}, {-357500, "-35.75"},
        {1, "0.0001"},     {-1, "-0.0001"},    {10, "0.001"},        {std::numeric_limits<std::int64_t>::min(), "-922337203685477.5808"},
    };
    for (const Case& c : cases) EXPECT_EQ(Money::fromUnits(c.units).toPlainText(), c.text);
}

// Cents round half away from zero, so 0.125 gives $0.13 and -0.125 gives ($0.13). The parentheses
// follow the rounded amount: -0.0049 rounds to $0.00 without them. 999.995 carries into a new
// thousands group.
TEST(Money, CurrencyTextGroupsThousandsRoundsHalfAwayFromZeroAndPutsNegativesInParentheses) {
    struct Case {
        const char* amount;
        const char* text;
    } cases[] = {
        {"0", "$0.00"},           {"75", "$75.00"},          {"-75", "($75.00)"},
        {"1234.5", "$1,234.50"},  {"1234567.891", "$1,234,567.89"}, {"0.125", "$0.13"},
        {"0.135", "$0.14"},       {"2.345", "$2.35"},        {"0.1249", "$0.12"},
        {"-0.125", "($0.13)"},    {"-0.005", "($0.01)"},     {"-0.0049", "$0.00"},
        {"999.995", "$1,000.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(Money::parse(c.amount)->toCurrencyText(), c.text) << c.amount;
}

TEST(Money, ReadsRealsRoundedToFourDecimals) {
    // 0.1 + 0.2 is a double slightly above 0.3, which rounds back to 3000 units.
    EXPECT_EQ(Money::fromReal(0.1 + 0.2).units(), 3000);
    EXPECT_EQ(Money::fromReal(-35.75).units(), -357500);
    EXPECT_EQ(Money::fromReal(1250.00004).units(), 12500000);
    EXPECT_EQ(Money::fromReal(Money::parse("123456.7891")->toReal()).units(), 1234567891);
}

TEST(Money, EveryAmountARealHoldsIsReadBackExactlyAndLargerOnesAreRefused) {
    // Up to 549,755,813,887.9999 a REAL holds every four-decimal amount; the reading must not lose
    // it to the rounding of its own multiplication (274877953273.2739 was read as .2738).
    for (const char* text : {"274877953273.2739", "549755813887.9999", "-549755813887.9999", "123456789012.3457",
                             "0.0001"}) {
        const Money amount = *Money::parse(text);
        EXPECT_TRUE(amount.fitsReal()) << text;
        EXPECT_EQ(Money::fromReal(amount.toExactReal("the amount")), amount) << text;
    }
    for (const char* text : {"549755813888", "-549755813888", "1234567890123.4567"}) {
        EXPECT_FALSE(Money::parse(text)->fitsReal()) << text;
        try {
            Money::parse(text)->toExactReal("the amount of the payment on row 3");
            ADD_FAILURE() << text << " was written rounded";
        } catch (const AppError& e) {
            EXPECT_EQ(e.numberAndDescription(), "6 - Overflow: the amount of the payment on row 3, " +
                                                    std::string(text) +
                                                    ", is beyond what the ledgers hold exactly (up to "
                                                    "549755813887.9999 either side of zero).");
        }
    }
}

// Decimals stay exact, so 1.005 is a true tie and goes to the even 1.00, while 1.015 goes to 1.02.
TEST(Money, RoundsHalfToEvenToTheGivenDecimals) {
    EXPECT_EQ(Money::parse("2.5")->roundedTo(0), Money::fromWhole(2));
    EXPECT_EQ(Money::parse("3.5")->roundedTo(0), Money::fromWhole(4));
    EXPECT_EQ(Money::parse("-2.5")->roundedTo(0), Money::fromWhole(-2));
    EXPECT_EQ(Money::parse("1.005")->roundedTo(2), Money::parse("1.00"));
    EXPECT_EQ(Money::parse("1.015")->roundedTo(2), Money::parse("1.02"));
    EXPECT_EQ(Money::parse("1.2345")->roundedTo(4), Money::parse("1.2345"));
}

TEST(Money, OverflowIsAnErrorNotAWrappedAmount) {
    Money big = Money::fromUnits(std::numeric_limits<std::int64_t>::max());
    EXPECT_THROW(big + Money::fromUnits(1), AppError);
    // -big is one unit above the smallest count, so subtracting two goes below it.
    EXPECT_THROW(-big - Money::fromUnits(2), AppError);
    // 1e300 is far beyond 64-bit units, so reading it throws as well.
    EXPECT_THROW(Money::fromReal(1e300), AppError);
    EXPECT_EQ((Money::fromWhole(5) - Money::parse("0.25").value()).toPlainText(), "4.75");
}

TEST(Money, RoundingBeyondTheLargestAmountIsAnOverflow) {
    // The largest amount rounds up (to whole units or to three decimals) to an amount that no
    // longer fits; rounded down it stays an amount.
    const Money largest = Money::parse("922337203685477.5807").value();
    // largest holds the 64-bit maximum of units. To whole units it would become 922337203685478
    // and to three decimals .581, both past .5807. To two decimals, .5807 rounds down to .58 and
    // fits.
    EXPECT_THROW((void)largest.roundedTo(0), AppError);
    EXPECT_THROW((void)largest.roundedTo(3), AppError);
    EXPECT_EQ(largest.roundedTo(2), Money::parse("922337203685477.58"));
    EXPECT_EQ(largest.roundedTo(4), largest);
    EXPECT_EQ(Money::parse("922337203685477.4807")->roundedTo(0), Money::fromWhole(922337203685477));
    // -largest minus one unit is the smallest count, -922337203685477.5808, which would round to
    // -922337203685478, below the range.
    EXPECT_THROW((void)(-largest - Money::fromUnits(1)).roundedTo(0), AppError);
}

}  // namespace
}  // namespace tp
