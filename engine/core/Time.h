// engine::Time: the frame clocks of the running engine. Scaled ("game") time follows the world
// time scale; unscaled time does not. Accessor names always say which one they give.
#pragma once

#include <cstdint>

namespace engine {

/// Every value is driven by Engine::Tick: nothing reads the wall clock. All need a running
/// Engine (std::logic_error otherwise). Seconds throughout.
class Time {
public:
    /// This frame's scaled delta: UnscaledDeltaTime() x TimeScale() (the scale as it was when the
    /// frame began). 0 while the time scale is 0.
    static float DeltaTime();
    /// This frame's real delta as passed to Engine::Tick.
    static float UnscaledDeltaTime();
    /// Scaled seconds since the engine started: the sum of every frame's scaled delta, kept in
    /// double precision. WaitForSeconds and Invoke run on it.
    static double ScaledTime();
    /// Unscaled seconds since the engine started: the sum of every frame's real delta.
    /// WaitForSecondsRealtime runs on it.
    static double UnscaledTime();
    /// Real time since the engine started; the same clock as UnscaledTime.
    static double RealtimeSinceStartup();
    /// Frames ticked so far; the first Tick makes it 1.
    static std::uint64_t FrameCount();

    /// The world time scale, 1 at start.
    static float TimeScale();
    /// Takes effect from the next frame's deltas. A negative or non-finite value is refused with
    /// a warning and the scale is left unchanged.
    static void SetTimeScale(float scale);
};

}  // namespace engine
