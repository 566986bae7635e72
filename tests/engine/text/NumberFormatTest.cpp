// Number texts: standard and custom formats, rounding half away from zero on exact values.
#include "engine/text/NumberFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

using engine::NumberFormat;

// Checks the texts NumberFormat makes from doubles, floats, integers and non-finite values. Tables
// of value, format and expected text cover the letter formats (N, F, P, G, D), the custom patterns
// and the empty format. Doubles, floats and integers are tested apart because each kind keeps its
// own precision on the way to the text.
struct Case {
    double value;
    const char* format;
    const char* expected;
};

TEST(NumberFormatTest, DoubleFormats) {
    // A value that rounds to zero loses its minus sign: -0.4 under N0 gives 0. Letter formats and
    // patterns can differ on one value: 2.675 gives 2.67 under F2 but 2.68 under 0.00. A trailing
    // comma in a pattern divides by a thousand, so 1234567 becomes 1234.567 and prints as 1,235.
    const Case cases[] = {
        // grouped, rounding half away from zero
        {1234567, "N0", "1,234,567"},
        {-1234.5, "N0", "-1,235"},
        {0.5, "N0", "1"},
        {2.5, "N0", "3"},
        {999.5, "N0", "1,000"},
        {-0.4, "N0", "0"},
        {0, "N0", "0"},
        {1234.567, "N2", "1,234.57"},
        {1234.5, "N", "1,234.50"},
        {123, "n1", "123.0"},
        // fixed: the exact binary value decides
        {2.25, "F1", "2.3"},
        {2.35, "F1", "2.4"},    // stored as 2.35000000000000008...
        {1.45, "F1", "1.4"},    // stored as 1.44999999999999995...
        {2.675, "F2", "2.67"},  // stored as 2.67499999999999982...
        {1e21, "F0", "1000000000000000000000"},
        {-0.04, "F1", "0.0"},
        {3, "F", "3.00"},
        // percent
        {0.125, "P1", "12.5 %"},
        {0.5, "P0", "50 %"},
        {0.123456, "P", "12.35 %"},
        {12.5, "P0", "1,250 %"},
        // custom
        {1234.5678, "###0.##", "1234.57"},
        {3.1, "###0.##", "3.1"},
        {150, "###0.##", "150"},
        {0.004, "###0.##", "0"},
        {15.25, "##0.#", "15.3"},
        {0, "##########0.#", "0"},
        {5, "00", "05"},
        {125, "00", "125"},
        {1234567, "#,##0", "1,234,567"},
        {1234567, "#,##0,", "1,235"},
        {0.256, "0%", "26%"},
        {0.5, "#.#", ".5"},
        {12.5, ".0", "12.5"},
        {-12.25, "0.0", "-12.3"},
        {-0.04, "0.0", "0.0"},
        {7, "0 'pts'", "7 pts"},
        {7, "\\#0", "#7"},
        {2.675, "0.00", "2.68"},  // cut to 15 significant digits first
        // general
        {0.1, "", "0.1"},
        {-1.5, "G", "-1.5"},
        {123456789012345.0, "", "123456789012345"},
        {1e15, "", "1E+15"},
        {0.0001, "", "0.0001"},
        {1e-5, "", "1E-05"},
        {1234.5678, "G3", "1.23E+03"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberFormat::Format(c.value, c.format), c.expected) << c.value << " \"" << c.format << '"';
    }
}

TEST(NumberFormatTest, FloatsUseTheirOwnValueAndPrecision) {
    // The field must be a float: stored as a double, 0.1f would be 0.10000000149 and would be
    // formatted with a double's precision.
    struct FloatCase {
        float value;
        const char* format;
        const char* expected;
    };
    // Without a format a float turns to exponent form at 1e7, where a double does so at 1e15;
    // 1234567 still prints in full.
    const FloatCase cases[] = {
        {0.1f, "", "0.1"},
        {1234567.0f, "", "1234567"},
        {1e7f, "", "1E+07"},
        {0.15f, "F1", "0.2"},                    // 0.15000000596...
        {0.3f * 0.1f * 100.0f, "###0.##", "3"},  // 3.0000002 in float
        {0.02f * 5 * 100.0f, "###0.##", "10"},
        {1.2f * 100.0f, "##########0.#", "120"},
        {2.6750002f, "0.00", "2.68"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberFormat::Format(c.value, c.format), c.expected) << c.value << " \"" << c.format << '"';
    }
}

TEST(NumberFormatTest, IntegersAreExact) {
    // This value has no exact double; going through one would end in 808 instead of 807.
    EXPECT_EQ(NumberFormat::Format(std::numeric_limits<std::int64_t>::max(), "N0"), "9,223,372,036,854,775,807");
    // The magnitude of the minimum does not fit a signed 64-bit integer, so a plain negation would
    // overflow.
    EXPECT_EQ(NumberFormat::Format(std::numeric_limits<std::int64_t>::min(), "N0"), "-9,223,372,036,854,775,808");
    // Lies above the signed range, so a conversion to int64_t would lose it.
    EXPECT_EQ(NumberFormat::Format(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(NumberFormat::Format(-42), "-42");
    EXPECT_EQ(NumberFormat::Format(7, "D3"), "007");
    // D3 counts digits only; the sign comes on top of the three.
    EXPECT_EQ(NumberFormat::Format(-7, "D3"), "-007");
    EXPECT_EQ(NumberFormat::Format(1234, "N2"), "1,234.00");
    EXPECT_EQ(NumberFormat::Format(5, "00"), "05");
    EXPECT_EQ(NumberFormat::Format(std::int64_t{1000}, "#,##0"), "1,000");
    EXPECT_EQ(NumberFormat::N(1234567.0), "1,234,567");
    // The second argument is the number of decimals. 0.05 is stored slightly above one half of the
    // last place, so it rounds up.
    EXPECT_EQ(NumberFormat::F(0.05, 1), "0.1");
}

TEST(NumberFormatTest, NonFiniteValues) {
    // The format has no effect on NaN and the infinities; they print as words.
    EXPECT_EQ(NumberFormat::Format(std::numeric_limits<double>::quiet_NaN(), "N0"), "NaN");
    EXPECT_EQ(NumberFormat::Format(-std::numeric_limits<double>::infinity()), "-Infinity");
    EXPECT_EQ(NumberFormat::Format(std::numeric_limits<float>::infinity(), "F1"), "Infinity");
    // The smallest positive double still gets plain fixed digits, not an exponent.
    EXPECT_EQ(NumberFormat::Format(std::numeric_limits<double>::denorm_min(), "F2"), "0.00");
}

}  // namespace
