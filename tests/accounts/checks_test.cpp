/*
 * Feeds literal box texts to amountOf and countOf and compares each result with the number
 * expected, or with nullopt where the text must be refused.
 */
#include "accounts/checks.h"

#include <gtest/gtest.h>

using velk::accounts::amountOf;
using velk::accounts::countOf;

// Blanks around a number are dropped, but a sign, an exponent or a comma is refused;
// 999999999999999 still passes and 1000000000000000 does not.
TEST(AccountChecks, AmountsThatMayBeWritten) {
    struct Case {
        const char* text;
        std::optional<double> amount;
    } cases[] = {{"0", 0.0},         {"100", 100.0},     {" 12.5 ", 12.5}, {"0.00", 0.0},
                 {"", std::nullopt}, {"12a", std::nullopt}, {"-1", std::nullopt},
                 {"1e3", std::nullopt}, {"999999999999999", 999999999999999.0},
                 {"1000000000000000", std::nullopt}, {"12,5", std::nullopt},
                 {"'; drop table SavTran; --", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(amountOf(c.text), c.amount) << '"' << c.text << '"';
}

// A count may be negative, and "2.0" passes because its value is whole.
TEST(AccountChecks, CountsAreWholeNumbers) {
    struct Case {
        const char* text;
        std::optional<long long> count;
    } cases[] = {{"12", 12}, {" 0 ", 0}, {"-3", -3}, {"2.5", std::nullopt}, {"2.0", 2},
                 {"", std::nullopt}, {"x", std::nullopt}, {"99999999999999999999", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(countOf(c.text), c.count) << '"' << c.text << '"';
}
