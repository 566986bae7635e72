// engine::Random: the one process-wide random source of the engine; unseeded in the product,
// seeded or scripted in tests.
#pragma once

#include <cstdint>

#include "engine/core/RandomSource.h"

namespace engine {

/// Draws go to the innermost live Override, else to the default seeded source (seeded from
/// the device at first use, or by Seed). Main thread only.
class Random {
public:
    /// Uniform in [0, 1]; both ends can occur.
    static float Value();
    /// Uniform integer in [minInclusive, maxExclusive); minInclusive when empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Uniform float in [min, max], both ends included.
    static float Range(float min, float max);

    /// Reseeds the default source.
    static void Seed(std::uint64_t seed);
    /// The source draws currently go to.
    static RandomSource& Source();

    /// Routes every draw to `source` (not owned) while alive; overrides nest.
    class Override {
    public:
        explicit Override(RandomSource& source);
        ~Override();
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

    private:
        RandomSource* source_;
    };

    /// Engine use (ResetHooks): drops overrides and reseeds the default source from the device.
    static void ResetState();
};

}  // namespace engine
