/*
 * Checks the conversions between values and text for numbers and dates, mostly through tables of
 * inputs and expected results. Formatters turn a double, an integer or a DateTime into text;
 * parsers go the other way and return an empty optional for text they refuse, so a refusal can't
 * be mistaken for a parsed zero. The last test ties DateTime to epoch milliseconds and walks day
 * by day to show that both directions agree.
 */
#include "platform/regional/regional.h"

#include <gtest/gtest.h>

using namespace velk::regional;

TEST(NumberText, FifteenSignificantDigitsNoTrailingZerosNoGrouping) {
    struct Case {
        double v;
        const char* text;
    };
    // Rounding to fifteen digits removes binary noise: 0.1 + 0.2 is held as 0.30000000000000004
    // and prints as 0.3. 1e14 has fifteen digits and is written in full, 1e20 takes an exponent,
    // and so does 0.00001 while 0.0001 does not.
    const Case cases[] = {
        {0.1 + 0.2, "0.3"},
        {5.0, "5"},
        {-0.0, "0"},
        {0.0, "0"},
        {1234567.5, "1234567.5"},
        {-12.25, "-12.25"},
        {1e20, "1E+20"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {100000000000000.0, "100000000000000"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1.0 / 3, "0.333333333333333"},
        {2.675 * 100, "267.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(numberText(c.v), c.text) << c.v;
    EXPECT_EQ(numberText(-42LL), "-42");
    // This is 2^53 + 1, which no double can hold; going through double would print ...992.
    EXPECT_EQ(numberText(9007199254740993LL), "9007199254740993");
}

TEST(NumberText, ParseAcceptsWhatAUserTypes) {
    EXPECT_EQ(parseNumber("12"), 12.0);
    EXPECT_EQ(parseNumber(" 3.5 "), 3.5);
    EXPECT_EQ(parseNumber("-7"), -7.0);
    EXPECT_EQ(parseNumber("+.5"), 0.5);
    EXPECT_EQ(parseNumber("5."), 5.0);
    // A text is taken whole or refused: 12a does not become 12.
    for (const char* bad : {"", " ", "abc", "1,000", "1.2.3", "12a", "-", ".", "1e5", "1 2"})
        EXPECT_FALSE(parseNumber(bad).has_value()) << bad;
}

TEST(Dates, Formats) {
    const DateTime d{2007, 12, 14, 9, 5, 3};
    EXPECT_EQ(shortDate(d), "14/12/2007");
    EXPECT_EQ(longDateMmm(d), "14/Dec/2007");
    EXPECT_EQ(timeText(d), "09:05:03");
    EXPECT_EQ(dateTimeText(d), "14/12/2007 09:05:03");
    // A DateTime at midnight prints without its time part.
    EXPECT_EQ(dateTimeText(d.dateOnly()), "14/12/2007");
    EXPECT_EQ(usDate(d), "12/14/2007");
    EXPECT_EQ(isoDate(d), "2007-12-14 09:05:03");
    EXPECT_EQ(isoDate(d.dateOnly()), "2007-12-14");
    EXPECT_EQ(monthAbbrev(1), "Jan");
    EXPECT_EQ(monthAbbrev(5), "May");
    EXPECT_TRUE(DateTime::zero().isZero());
    EXPECT_EQ(shortDate(DateTime::zero()), "30/12/1899");
}

TEST(Dates, ParseRoundTripsAndRefusesImpossibleDates) {
    EXPECT_EQ(parseShortDate("14/12/2007"), (DateTime{2007, 12, 14}));
    EXPECT_EQ(parseShortDate("1/2/2008"), (DateTime{2008, 2, 1}));
    EXPECT_EQ(parseShortDate(" 29/02/2008 "), (DateTime{2008, 2, 29}));
    EXPECT_EQ(parseUsDate("12/14/2007"), (DateTime{2007, 12, 14}));
    EXPECT_EQ(parseIsoDate("2007-12-14"), (DateTime{2007, 12, 14}));
    EXPECT_EQ(parseIsoDate("2007-12-14 23:59:58"), (DateTime{2007, 12, 14, 23, 59, 58}));
    EXPECT_EQ(parseShortDateTime("14/12/2007 09:05:03"), (DateTime{2007, 12, 14, 9, 5, 3}));
    EXPECT_EQ(parseDateText("2007-12-14"), (DateTime{2007, 12, 14}));
    EXPECT_EQ(parseDateText("14/12/2007"), (DateTime{2007, 12, 14}));
    // 14/13/2007 would be a real date month first, but the order is never swapped to make a text
    // fit.
    for (const char* bad : {"29/02/2007", "31/04/2008", "14/13/2007", "0/1/2007", "14/12/07",
                            "14-12-2007", "", "14/12/2007x", "14/12/2007 25:00:00"})
        EXPECT_FALSE(parseShortDateTime(bad).has_value()) << bad;
    EXPECT_FALSE(parseShortDate("14/12/2007 09:00:00").has_value());
    EXPECT_FALSE(parseUsDate("14/12/2007").has_value());
    EXPECT_FALSE(parseIsoDate("2007-02-30").has_value());
    const DateTime d{2024, 2, 29, 13, 0, 1};
    EXPECT_EQ(parseIsoDate(isoDate(d)), d);
    EXPECT_EQ(parseShortDateTime(dateTimeText(d)), d);
}

TEST(Dates, EpochMillisecondsBothWays) {
    struct Case {
        DateTime d;
        long long ms;
    };
    // The zero date, 30/12/1899, lies 25569 days before 1970, and 25569 x 86400000 gives the
    // expected figure.
    const Case cases[] = {
        {{1970, 1, 1}, 0},
        {{1970, 1, 1, 0, 0, 1}, 1000},
        {{1969, 12, 31, 23, 59, 59}, -1000},
        {{2000, 1, 1, 10, 0, 0}, 946720800000},
        {{2008, 2, 29, 23, 59, 59}, 1204329599000},
        {DateTime::zero(), -2209161600000},
        {{100, 1, 1}, -59011459200000},
        {{9999, 12, 31, 23, 59, 59}, 253402300799000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toEpochMillis(c.d), c.ms) << isoDate(c.d);
        EXPECT_EQ(fromEpochMillis(c.ms), c.d) << c.ms;
    }
    // Milliseconds within a second are dropped, also before 1970.
    EXPECT_EQ(fromEpochMillis(999), (DateTime{1970, 1, 1}));
    // Rounding goes down, not towards zero, which would have given 1970-01-01 00:00:00.
    EXPECT_EQ(fromEpochMillis(-1), (DateTime{1969, 12, 31, 23, 59, 59}));
    // Consecutive days are a day apart, across month, leap-day and century ends.
    DateTime d{1899, 12, 25};
    for (int i = 0; i < 50000; ++i) {
        const long long ms = toEpochMillis(d);
        const DateTime next = fromEpochMillis(ms + 86400000);
        ASSERT_TRUE(isValid(next)) << isoDate(d);
        ASSERT_TRUE(next > d) << isoDate(d);
        ASSERT_EQ(toEpochMillis(next) - ms, 86400000) << isoDate(d);
        d = next;
    }
    // The fixed end date catches an error made alike in both directions, which the loop alone
    // would not see. The walk crosses 1900, without a leap day, and 2000, with one.
    EXPECT_EQ(d, (DateTime{2036, 11, 16}));
}
