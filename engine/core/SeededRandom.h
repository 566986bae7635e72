// engine::SeededRandom: a deterministic random source on a 64-bit Mersenne Twister.
#pragma once

#include <cstdint>

#include "engine/core/Mt19937_64.h"
#include "engine/core/RandomSource.h"

namespace engine {

/// The generator's raw output is fixed by the C++ standard; every draw is derived from it here
/// (no standard distributions), so a seed replays identically everywhere.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : generator_(seed) {}
    /// Seeded from std::random_device.
    static SeededRandom FromDevice();

    void Seed(std::uint64_t seed) { generator_.Seed(seed); }
    std::uint64_t NextBits() { return generator_(); }
    /// Uniform in [0, bound) without bias; 0 for a bound of 0.
    std::uint64_t Below(std::uint64_t bound) {
        if (bound == 0) return 0;
        for (;;) {
            const std::uint64_t bits = generator_();
            // Bits under (2^64 - bound) % bound would make the low residues more likely and are
            // drawn again. That threshold is below `bound`, so most draws need no division for it.
            if (bits >= bound || bits >= (0 - bound) % bound) return bits % bound;
        }
    }

    /// Multiples of 2^-24 from 0 to 1, each equally likely.
    float Value() override;
    int Range(int minInclusive, int maxExclusive) override {
        if (maxExclusive <= minInclusive) return minInclusive;
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
        return static_cast<int>(minInclusive + static_cast<std::int64_t>(Below(span)));
    }
    float Range(float min, float max) override;

private:
    Mt19937_64 generator_;
};

}  // namespace engine
