// The XOR scrambler over UTF-16 code units and its UTF-8 form.
#include "core/EnDeCrypt.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using plumvale::EnDeCrypt;

TEST(EnDeCryptTest, ScramblingTwiceGivesTheTextBack) {
    const std::u16string key = u"Key0Key0Key0Key1";
    const std::u16string cases[] = {
        u"a",
        u"Base64TextLongerThanTheKeyItselfBase64TextLongerThanTheKey==",
        u"units above 127: \u00e9\u4e16\uac00\u00ff",
        u"a surrogate pair \U0001F600 and a lone \xd800 unit",
        std::u16string(u"K\0y", 3),
    };
    for (const auto& text : cases) {
        auto scrambled = EnDeCrypt::XORConverter(text, key);
        ASSERT_EQ(scrambled.size(), text.size());
        EXPECT_EQ(EnDeCrypt::XORConverter(scrambled, key), text);
    }
}

TEST(EnDeCryptTest, AUnitEqualToTheKeyUnitBecomesZeroAndSurvives) {
    auto scrambled = EnDeCrypt::XORConverter(std::u16string_view(u"AbC"), std::u16string_view(u"AxC"));
    EXPECT_EQ(scrambled, std::u16string(u"\0\x1a\0", 3));
    EXPECT_EQ(EnDeCrypt::XORConverter(scrambled, std::u16string_view(u"AxC")), u"AbC");

    // The same through UTF-8: the zero bytes stay inside the text.
    std::string utf8 = EnDeCrypt::XORConverter(std::string_view("AbC"), std::string_view("AxC"));
    EXPECT_EQ(utf8, std::string("\0\x1a\0", 3));
    EXPECT_EQ(EnDeCrypt::XORConverter(std::string_view(utf8), std::string_view("AxC")), "AbC");
}

TEST(EnDeCryptTest, KeyRepeatsUnitByUnit) {
    auto scrambled =
        EnDeCrypt::XORConverter(std::u16string_view(u"\x01\x02\x03\x04\x05"), std::u16string_view(u"\x10\x20"));
    EXPECT_EQ(scrambled, u"\x11\x22\x13\x24\x15");
}

TEST(EnDeCryptTest, EmptyTextNeedsNoKeyButOtherTextsDo) {
    EXPECT_EQ(EnDeCrypt::XORConverter(std::u16string_view(), std::u16string_view()), u"");
    EXPECT_EQ(EnDeCrypt::XORConverter(std::string_view(), std::string_view("key")), "");
    EXPECT_THROW(EnDeCrypt::XORConverter(std::u16string_view(u"text"), std::u16string_view()), std::invalid_argument);
}

TEST(EnDeCryptTest, Utf8FormRoundTripsWhenTheResultHoldsLoneSurrogates) {
    // U+D7FF XOR 0x0F00 is 0xD8FF, a lone high surrogate in the scrambled units.
    const std::string text = "\xed\x9f\xbf plain \xf0\x9f\x98\x80";
    const std::string key = "\xe0\xbc\x80";  // U+0F00
    std::string scrambled = EnDeCrypt::XORConverter(std::string_view(text), std::string_view(key));
    EXPECT_EQ(EnDeCrypt::ToUtf16(scrambled)[0], char16_t(0xD8FF));
    EXPECT_EQ(EnDeCrypt::XORConverter(std::string_view(scrambled), std::string_view(key)), text);
}

TEST(EnDeCryptTest, BytesThatAreNotUtf8AreRefused) {
    // The last two: U+1F600 as two three-byte surrogate halves, as text and as key. Accepted, it
    // would come back from a second scrambling as the four-byte form.
    for (std::string bad : {std::string("\xff"), std::string("\xc3"), std::string("\xc0\x80"),
                            std::string("\xf5\x80\x80\x80"), std::string("\xed\xa0\xbd\xed\xb8\x80")}) {
        EXPECT_THROW(EnDeCrypt::XORConverter(std::string_view(bad), std::string_view("k")), std::invalid_argument)
            << bad.size();
    }
    EXPECT_THROW(EnDeCrypt::XORConverter(std::string_view("text"), std::string_view("\xed\xa0\xbd\xed\xb8\x80")),
                 std::invalid_argument);
    // Lone halves, or halves apart, are the generalised form and read back the same.
    for (std::string lone : {std::string("\xed\xa0\xbd"), std::string("\xed\xb8\x80\xed\xa0\xbd"),
                             std::string("\xed\xa0\xbd-\xed\xb8\x80")}) {
        const std::string key = "\xc3\xa9";
        std::string scrambled = EnDeCrypt::XORConverter(std::string_view(lone), std::string_view(key));
        EXPECT_EQ(EnDeCrypt::XORConverter(std::string_view(scrambled), std::string_view(key)), lone) << lone.size();
    }
}

}  // namespace
