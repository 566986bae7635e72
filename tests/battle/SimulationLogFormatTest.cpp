// The battle log's two number forms against the general formatters they replace on the hot
// path: the engine's exact "F2" and printf's "%.7g", over a large sample of floats.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "battle/SimulationLog.h"
#include "engine/text/NumberFormat.h"

namespace plumvale::test {
namespace {

std::string ReferenceGeneral(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    std::string text = buffer;
    for (char& c : text) {
        if (c == 'e') c = 'E';
    }
    return text;
}

std::string ReferenceF2(float value) { return engine::NumberFormat::Format(value, "F2"); }

float FromBits(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Random bit patterns (every class of float, NaN and infinities included), every decimal
// exponent, the battle's range in small steps, and the two-decimal midpoints with their
// neighbours on both sides.
std::vector<float> Sample() {
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 0.005f,
                                 -0.005f,
                                 0.015f,
                                 2.675f,
                                 -2.675f,
                                 0.125f,
                                 1e7f,
                                 9999999.0f,
                                 1e-5f,
                                 1.0e-4f,
                                 123456.78f,
                                 std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::lowest(),
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN()};
    std::mt19937 bits(20240611);
    for (int i = 0; i < 120000; ++i) values.push_back(FromBits(static_cast<std::uint32_t>(bits())));
    // Every decimal exponent of the general form, both signs, and the powers of ten's neighbours.
    std::uniform_real_distribution<double> exponent(-6.0, 9.0);
    for (int i = 0; i < 200000; ++i) {
        const auto value = static_cast<float>(std::pow(10.0, exponent(bits)));
        values.push_back(i % 2 == 0 ? value : -value);
    }
    for (int power = -6; power <= 9; ++power) {
        const auto ten = static_cast<float>(std::pow(10.0, power));
        float below = ten;
        float above = ten;
        for (int step = 0; step < 50; ++step) {
            below = std::nextafter(below, 0.0f);
            above = std::nextafter(above, std::numeric_limits<float>::infinity());
            values.push_back(below);
            values.push_back(above);
        }
    }
    for (int i = -20000; i <= 60000; ++i) values.push_back(static_cast<float>(i) * 0.01f + 0.003f * (i % 7));
    for (int cents = -30000; cents <= 300000; cents += 3) {
        const float midpoint = (static_cast<float>(cents) + 0.5f) / 100.0f;
        values.push_back(midpoint);
        values.push_back(std::nextafter(midpoint, std::numeric_limits<float>::infinity()));
        values.push_back(std::nextafter(midpoint, -std::numeric_limits<float>::infinity()));
    }
    return values;
}

// The sample's values the two forms write differently; the first ten are reported.
int Mismatches(const char* form, std::string (*ours)(float), std::string (*reference)(float)) {
    int mismatches = 0;
    for (float value : Sample()) {
        const std::string expected = reference(value);
        const std::string actual = ours(value);
        if (actual != expected && ++mismatches <= 10) {
            ADD_FAILURE() << form << " of " << static_cast<double>(value) << ": \"" << actual << "\", expected \""
                          << expected << "\"";
        }
    }
    return mismatches;
}

TEST(SimulationLogFormatTest, TwoDecimalsMatchTheEngineFormatOverALargeSample) {
    EXPECT_EQ(Mismatches("F2", &SimulationLog::FormatF2, &ReferenceF2), 0);
}

TEST(SimulationLogFormatTest, GeneralFormMatchesPrintfOverALargeSample) {
    EXPECT_EQ(Mismatches("general form", &SimulationLog::FormatFloat, &ReferenceGeneral), 0);
}

TEST(SimulationLogFormatTest, AppendingAddsToTheText) {
    std::string text = "x=";
    SimulationLog::AppendF2(text, -0.004f);
    text += ';';
    SimulationLog::AppendFloat(text, 1.5e9f);
    EXPECT_EQ(text, "x=0.00;1.5E+09");
}

}  // namespace
}  // namespace plumvale::test
