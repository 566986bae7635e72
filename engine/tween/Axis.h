// engine::Axis: one axis of a 3-vector, for tweens that move or scale along a single axis.
#pragma once

#include <cstdint>

namespace engine {

enum class Axis : std::uint8_t { X, Y, Z };

}  // namespace engine
