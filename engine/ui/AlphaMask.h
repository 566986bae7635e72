// engine::AlphaMask: the coverage of a picture, what alpha hit tests read.
#pragma once

#include <vector>

namespace engine {

/// `width` x `height` values in [0, 1], row by row from the bottom row up. Shared and immutable
/// once made (by a picture decoder, a sprite file or a test).
struct AlphaMask {
    int width = 0;
    int height = 0;
    std::vector<float> alpha;

    /// The alpha at normalised coordinates (0, 0 lower left; 1, 1 upper right), nearest texel,
    /// coordinates clamped to the picture. 1 for an empty or malformed mask.
    float Sample(float u, float v) const;
};

}  // namespace engine
