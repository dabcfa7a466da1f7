#include "core/password.h"

#include <gtest/gtest.h>

namespace {

using velk::password::hash;
using velk::password::isHashed;
using velk::password::legacyTransform;
using velk::password::verify;

TEST(LegacyTransform, OddCodesDropByOneEvenCodesHalvePlusOne) {
    struct Case { const char* plain; std::string expected; };
    const Case cases[] = {
        {"A", "@"},                // 65 -> 64
        {"B", "\""},               // 66 -> 34
        {"a", "`"},                // 97 -> 96
        {"b", "2"},                // 98 -> 50
        {"AbC", "@2B"},
        {"", ""},
        {"\xE2\x82\xAC", "A"},     // the euro sign is 128 in the code page -> 65
        {"\xC3\xA9", "\xC3\xA8"},  // e acute 233 -> e grave 232
        {"\xD0\xB6", ">"},         // outside the code page: taken as "?" (63) -> 62
    };
    for (const auto& c : cases) EXPECT_EQ(legacyTransform(c.plain), c.expected) << c.plain;
}

TEST(LegacyVerify, ComparesTheTransformWithoutRegardToCase) {
    struct Case { const char* stored; const char* typed; bool match; };
    const Case cases[] = {
        {"@", "A", true},     // the transform of "A"
        {"@", "a", false},    // "a" gives the grave accent, which has no other case
        {"B", "C", true},     // the transform of "C"
        {"B", "c", true},     // "c" gives "b", equal to "B" without regard to case
        {"b", "C", true},
        {"@2B", "AbC", true},
        {"@2B", "AbCd", false},
        {"@2", "AbC", false},
        {"", "A", false},
        {"\xC3\xA8", "\xC3\x89", true},  // E acute gives E grave, equal to e grave
        {"a", "\xE2\x82\xAC", true},    // the euro sign gives "A"
    };
    for (const auto& c : cases)
        EXPECT_EQ(verify(c.stored, c.typed), c.match) << c.stored << " / " << c.typed;
}

TEST(HashedPassword, VerifiesOnlyTheExactText) {
    const std::string stored = hash("Secret", true);
    EXPECT_TRUE(isHashed(stored));
    EXPECT_EQ(stored.rfind("$argon2id$", 0), 0u);
    EXPECT_TRUE(verify(stored, "Secret"));
    for (const char* wrong : {"secret", "SECRET", "Secret ", "Secre", ""})
        EXPECT_FALSE(verify(stored, wrong)) << wrong;
}

TEST(HashedPassword, SaltedAndCarriesItsOwnCost) {
    const std::string a = hash("Secret", true), b = hash("Secret", true);
    EXPECT_NE(a, b);
    EXPECT_TRUE(verify(b, "Secret"));
    const std::string real = hash("Secret");
    EXPECT_NE(real.find("m=65536,t=2"), std::string::npos) << real;
    EXPECT_TRUE(verify(real, "Secret"));
}

TEST(HashedPassword, MarkedValueIsNeverComparedAsLegacy) {
    // A damaged hashed value fails; it is not taken for a legacy transform.
    EXPECT_FALSE(verify("$argon2id$garbage", "%argon2id%"));
    EXPECT_FALSE(verify(hash("Secret", true).substr(0, 40), "Secret"));
    EXPECT_FALSE(isHashed("@2B"));
    EXPECT_FALSE(isHashed(legacyTransform("ArgonId")));
}

}  // namespace
