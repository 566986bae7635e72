// The engine's Mersenne Twister against the standard library's, which the standard pins down.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

#include "engine/core/Mt19937_64.h"
#include "engine/core/SeededRandom.h"

namespace {

TEST(Mt19937_64Test, GivesTheStandardSequenceForEverySeedTried) {
    // Several refills each, seeds at the edges and a few ordinary ones; the reseed mid-run too.
    for (const std::uint64_t seed : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{5489}, std::uint64_t{240},
                                     std::uint64_t{0x9e3779b97f4a7c15}, std::numeric_limits<std::uint64_t>::max()}) {
        engine::Mt19937_64 ours(seed);
        std::mt19937_64 standard(seed);
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(ours(), standard()) << "seed " << seed << ", draw " << i;
        ours.Seed(seed + 7);
        standard.seed(seed + 7);
        for (int i = 0; i < 700; ++i) ASSERT_EQ(ours(), standard()) << "reseeded " << seed + 7 << ", draw " << i;
    }
    // The standard's own check value: the 10000th output of a default-seeded engine.
    engine::Mt19937_64 fresh;
    std::uint64_t last = 0;
    for (int i = 0; i < 10000; ++i) last = fresh();
    EXPECT_EQ(last, 9981545732273789042ULL);
}

// The bounded draw keeps its mapping: the remainder of the first raw word at or above the
// rejection threshold, drawn again below it.
TEST(Mt19937_64Test, BoundedDrawsMapRawBitsAsBefore) {
    for (const std::uint64_t bound : {std::uint64_t{1}, std::uint64_t{2}, std::uint64_t{3}, std::uint64_t{12},
                                      std::uint64_t{16777217}, (std::uint64_t{1} << 63) + 1}) {
        engine::SeededRandom seeded(42);
        std::mt19937_64 standard(42);
        const std::uint64_t threshold = (0 - bound) % bound;
        for (int i = 0; i < 500; ++i) {
            std::uint64_t bits = standard();
            while (bits < threshold) bits = standard();
            ASSERT_EQ(seeded.Below(bound), bits % bound) << "bound " << bound << ", draw " << i;
        }
    }
}

}  // namespace
