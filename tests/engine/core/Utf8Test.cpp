// The UTF-8 codec: strict and generalised reading, and the one form of every text.
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Utf8;
using Surrogates = engine::Utf8::Surrogates;

TEST(Utf8Test, SurrogatesAreRefusedStrictlyAndReadLoneInTheGeneralisedForm) {
    struct Case {
        std::string bytes;
        bool strict;  // well-formed UTF-8
        bool lone;    // accepted in the generalised form
    };
    const Case cases[] = {
        {"plain \xc3\xa9\xe4\xb8\x96\xf0\x9f\x98\x80", true, true},
        {"\xed\x9f\xbf", true, true},                // U+D7FF, just below the surrogates
        {"\xed\xa0\xbd", false, true},               // a lone high surrogate
        {"\xed\xb8\x80\xed\xa0\xbd", false, true},   // low then high: no pair
        {"\xed\xa0\xbd.\xed\xb8\x80", false, true},  // halves apart
        {"\xed\xa0\xbd\xed\xb8\x80", false, false},  // a pair as two halves: not its one form
        {"\xed\xa0\xbd\xed\xa0\xbd\xed\xb8\x80", false, false},
        {"\xc0\x80", false, false},          // overlong
        {"\xe0\x9f\xbf", false, false},      // overlong
        {"\xf4\x90\x80\x80", false, false},  // past U+10FFFF
        {"\xe4\xb8", false, false},          // cut short
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8::IsValid(c.bytes), c.strict) << c.bytes;
        EXPECT_EQ(Utf8::ToUtf16(c.bytes, Surrogates::Refused).has_value(), c.strict) << c.bytes;
        auto units = Utf8::ToUtf16(c.bytes, Surrogates::Lone);
        ASSERT_EQ(units.has_value(), c.lone) << c.bytes;
        if (units) {
            EXPECT_EQ(Utf8::FromUtf16(*units), c.bytes);
        }
    }
}

TEST(Utf8Test, UnitsKeepTheirValueThroughTheGeneralisedForm) {
    const std::u16string units[] = {u"\U0001F600", std::u16string(1, char16_t(0xDC00)),
                                    std::u16string{char16_t(0xDBFF), u'a', char16_t(0xD800), char16_t(0xDFFF)},
                                    std::u16string(u"\0", 1)};
    for (const auto& u : units) {
        auto back = Utf8::ToUtf16(Utf8::FromUtf16(u), Surrogates::Lone);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, u);
    }
    EXPECT_EQ(Utf8::FromUtf16(u"\U0001F600"), "\xf0\x9f\x98\x80");
}

TEST(Utf8Test, RepairReplacesEachMaximalIllFormedSubpart) {
    EXPECT_EQ(Utf8::Repaired("a\xed\xa0\xbd"
                             "b"),
              "a\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"
              "b");
    EXPECT_EQ(Utf8::Repaired("\xe4\xb8"
                             "c"),
              "\xef\xbf\xbd"
              "c");
    EXPECT_EQ(Utf8::Repaired("ok \xc3\xa9"), "ok \xc3\xa9");
}

}  // namespace
