// engine::RandomSource: the interface of a source of random draws (seeded or scripted).
#pragma once

namespace engine {

/// Draws are derived from raw generator bits by the engine itself, so a seed gives the same
/// sequence with every standard library.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    /// Uniform in [0, 1]; both 0 and 1 can occur.
    virtual float Value() = 0;
    /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
    /// Uniform float in [min, max], both ends included.
    virtual float Range(float min, float max) = 0;
};

}  // namespace engine
