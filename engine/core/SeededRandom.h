// engine::SeededRandom: a deterministic random source on a 64-bit Mersenne Twister.
#pragma once

#include <cstdint>
#include <random>

#include "engine/core/RandomSource.h"

namespace engine {

/// The generator's raw output is fixed by the C++ standard; every draw is derived from it here
/// (no standard distributions), so a seed replays identically everywhere.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : generator_(seed) {}
    /// Seeded from std::random_device.
    static SeededRandom FromDevice();

    void Seed(std::uint64_t seed) { generator_.seed(seed); }
    std::uint64_t NextBits() { return generator_(); }
    /// Uniform in [0, bound) without bias; 0 for a bound of 0.
    std::uint64_t Below(std::uint64_t bound);

    /// Multiples of 2^-24 from 0 to 1, each equally likely.
    float Value() override;
    int Range(int minInclusive, int maxExclusive) override;
    float Range(float min, float max) override;

private:
    std::mt19937_64 generator_;
};

}  // namespace engine
