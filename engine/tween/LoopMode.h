// engine::LoopMode: how a looping tween or sequence begins each cycle after the first.
#pragma once

#include <cstdint>

namespace engine {

enum class LoopMode : std::uint8_t {
    /// Every cycle runs from the start to the end again.
    Restart,
    /// Odd cycles run backwards, from the end to the start: two loops end where they began.
    BackAndForth,
};

}  // namespace engine
