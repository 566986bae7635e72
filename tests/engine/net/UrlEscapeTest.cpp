// Percent-encoding of URL components and the form encoding.
#include "engine/net/UrlEscape.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Pins down two encoders byte by byte with tables of input and expected text. They differ in how a
// blank is written: "%20" in a URL component, "+" in form encoding.
TEST(UrlEscapeTest, OnlyUnreservedBytesStayPlain) {
    struct Case {
        std::string text;
        const char* expected;
    };
    // A slash is escaped too, so a component can't add path segments. The text with a zero byte
    // needs its length, 8, or it would end at "nul".
    const Case cases[] = {
        {"", ""},
        {"C1001", "C1001"},
        {"AZaz09-._~", "AZaz09-._~"},
        {"hero/../auth x", "hero%2F..%2Fauth%20x"},
        {"a?b#c%d&e=f+g", "a%3Fb%23c%25d%26e%3Df%2Bg"},
        {std::string("nul\0byte", 8), "nul%00byte"},
        {"\xC3\xA9\xFF", "%C3%A9%FF"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::EscapeUrlComponent(c.text), c.expected) << c.text;
}

TEST(UrlEscapeTest, FormEncodingWritesBlanksAsPlus) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    // A real plus becomes "%2B", which keeps it apart from a blank. Text that is already escaped
    // is escaped again: "%20" gives "%2520".
    const Case cases[] = {
        {"", ""},
        {"a b", "a+b"},
        {"1+1=2", "1%2B1%3D2"},
        {"mailto:help@example.com?subject=Hi there&x=/", "mailto%3Ahelp%40example.com%3Fsubject%3DHi+there%26x%3D%2F"},
        {"\xEC\x95\x88", "%EC%95%88"},
        {"%20", "%2520"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::EscapeURL(c.text), c.escaped) << c.text;
}

}  // namespace
