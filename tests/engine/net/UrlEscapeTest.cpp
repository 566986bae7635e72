// Form escaping of URL text.
#include <gtest/gtest.h>

#include "engine/net/UrlEscape.h"

namespace engine {
namespace {

TEST(UrlEscapeTest, FormEncoding) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    const Case cases[] = {
        {"", ""},
        {"Az09-._~", "Az09-._~"},
        {"a b", "a+b"},
        {"1+1=2", "1%2B1%3D2"},
        {"mailto:help@example.com?subject=Hi there&x=/", "mailto%3Ahelp%40example.com%3Fsubject%3DHi+there%26x%3D%2F"},
        {"\xEC\x95\x88", "%EC%95%88"},
        {"%", "%25"},
    };
    for (const Case& c : cases) EXPECT_EQ(EscapeURL(c.text), c.escaped) << c.text;
}

}  // namespace
}  // namespace engine
