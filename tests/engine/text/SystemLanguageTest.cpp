// Device language names and parsing.
#include "engine/text/SystemLanguage.h"

#include <gtest/gtest.h>

namespace {

using engine::ParseSystemLanguage;
using engine::SystemLanguage;

// Checks that each language from 0 to Hindi can be parsed back from both its name and its number,
// and that other texts give no language.
TEST(SystemLanguageTest, NamesAndNumbersRoundTrip) {
    for (int n = 0; n <= static_cast<int>(SystemLanguage::Hindi); ++n) {
        auto language = static_cast<SystemLanguage>(n);
        EXPECT_EQ(ParseSystemLanguage(engine::SystemLanguageName(language)), language) << n;
        EXPECT_EQ(ParseSystemLanguage(std::to_string(n)), language) << n;
    }
    EXPECT_EQ(engine::SystemLanguageName(SystemLanguage::ChineseSimplified), "ChineseSimplified");
    // A value without a name is written as its number.
    EXPECT_EQ(engine::SystemLanguageName(static_cast<SystemLanguage>(77)), "77");
}

TEST(SystemLanguageTest, AnythingElseIsNoLanguage) {
    // Matching is exact: letter case, surrounding blanks, a sign or trailing characters all make
    // the text fail.
    for (const char* text : {"", "korean", "KOREAN", " Korean", "Korean ", "44", "-1", "10x", "Klingon"}) {
        EXPECT_EQ(ParseSystemLanguage(text), std::nullopt) << '"' << text << '"';
    }
}

}  // namespace
