// engine::ClockType: which of the engine's clocks a wait, a delayed call, a delayed destroy or
// a tween runs on. The clock is always a value the caller passes, never implied by a name alone.
#pragma once

#include <cstdint>

namespace engine {

/// Every clock is driven by Engine::Tick and advances by one frame's delta at the start of
/// each frame; a factor changed during a frame applies from the next frame's delta.
enum class ClockType : std::uint8_t {
    /// Game time: the unscaled delta x Time::TimeScale(). Stands still while the time scale is 0.
    Scaled,
    /// Real time: the delta passed to Engine::Tick, whatever the time scale.
    Unscaled,
    /// The unscaled delta x Time::SkillTimeFactor() (1 unless set): presentation that keeps
    /// moving at the battle's speed while the world time scale is 0, e.g. during a skill cut-in.
    SkillTime,
};

}  // namespace engine
