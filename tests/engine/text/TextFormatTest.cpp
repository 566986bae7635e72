// Placeholder filling: indexes, formats, widths, escapes and faulty patterns.
#include "engine/text/TextFormat.h"

#include "engine/core/Log.h"
#include "tests/support/main/TestRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using engine::Format;
using engine::LogLevel;

// Checks how Format replaces numbered placeholders with arguments of several types, and what it
// does with a faulty pattern. A good pattern is compared by its result alone; a faulty one must
// still return a text and log exactly one error. The enum and its stream operator provide an
// argument type that Format does not know by itself.
enum class Kind { Gold, Diamond };
// Every value other than Gold prints as Diamond, so a further kind needs its own branch.
std::ostream& operator<<(std::ostream& os, Kind k) { return os << (k == Kind::Gold ? "Gold" : "Diamond"); }

TEST(TextFormatTest, FillsPlaceholders) {
    EXPECT_EQ(Format("SystemAlert/{0}", "Succeed"), "SystemAlert/Succeed");
    EXPECT_EQ(Format("{1} before {0}", 1, "two"), "two before 1");
    EXPECT_EQ(Format("{0:N0} / {1:N0}", std::int64_t{1234567}, 50), "1,234,567 / 50");
    EXPECT_EQ(Format("{0:##0.#}%", 15.25f), "15.3%");
    EXPECT_EQ(Format("({0:00}:{1:00})", 4, 7), "(04:07)");
    EXPECT_EQ(Format("{0}~{1}", 120.0f, 150.0), "120~150");
    EXPECT_EQ(Format("GUI/Icons/Shop/{0}.png", Kind::Diamond), "GUI/Icons/Shop/Diamond.png");
    EXPECT_EQ(Format("{0} {0}", true), "True True");
    // A positive width pads on the left, a negative one on the right.
    EXPECT_EQ(Format("[{0,5}][{0,-5}]", "ab"), "[   ab][ab   ]");
    // 1000 is the largest width still applied; the next test has 1001 refused.
    EXPECT_EQ(Format("{0,1000}", 7).size(), 1000u);
    EXPECT_EQ(Format("{0,-1000}", 7), "7" + std::string(999, ' '));
    EXPECT_EQ(Format("{{0}} is {0}", 3), "{0} is 3");
    EXPECT_EQ(Format("no placeholders"), "no placeholders");
}

TEST(TextFormatTest, FaultyPatternsKeepTheirTextAndLogAnError) {
    struct Case {
        const char* pattern;
        const char* expected;
        const char* error;
    };
    // Each pattern gets the single argument "a", so {1} has nothing to take. A broken placeholder
    // stays in the text as written, whereas one with too large a width is still filled, only
    // without padding.
    const Case cases[] = {
        {"{1} missing", "{1} missing", "placeholder {1} without an argument"},
        {"{x} bad", "{x} bad", "malformed placeholder in \"{x} bad\""},
        {"open {0", "open {0", "unclosed placeholder"},
        {"lone } brace", "lone } brace", "lone '}'"},
        {"{-1}", "{-1}", "malformed placeholder in \"{-1}\""},
        // Widths past 1,000 either way: the argument unpadded (no overflow, no huge text).
        {"[{0,-2147483648}]", "[a]", "width -2147483648 beyond 1000"},
        {"[{0,899999992}]", "[a]", "width 899999992 beyond 1000"},
        {"[{0,1001}]", "[a]", "width 1001 beyond 1000"},
        {"[{0,-1001:N0}]", "[a]", "width -1001 beyond 1000"},
    };
    for (const auto& c : cases) {
        // Registered before the call, since the error is logged while Format runs.
        engine::test::ExpectError(c.error);
        // A new capture for each pattern keeps the count of one from including earlier errors.
        engine::LogCapture log;
        EXPECT_EQ(Format(c.pattern, "a"), c.expected) << c.pattern;
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << c.pattern;
    }
}

}  // namespace
