// Percent-encoding of one URL component.
#include "engine/net/UrlEscape.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(UrlEscapeTest, OnlyUnreservedBytesStayPlain) {
    struct Case {
        std::string text;
        const char* expected;
    };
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

}  // namespace
