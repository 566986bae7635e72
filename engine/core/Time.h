// engine::Time: the frame clocks of the running engine: scaled game time, unscaled real time and
// skill time (see ClockType). Accessor names always say which one they give.
#pragma once

#include <cstdint>

#include "engine/core/ClockType.h"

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
    /// This frame's delta on `clock`; DeltaTime(ClockType::SkillTime) is the unscaled delta x
    /// SkillTimeFactor() as it was when the frame began.
    static float DeltaTime(ClockType clock);
    /// Scaled seconds since the engine started: the sum of every frame's scaled delta, kept in
    /// double precision. WaitForSeconds, Invoke and delayed destroys run on it by default.
    static double ScaledTime();
    /// Unscaled seconds since the engine started: the sum of every frame's real delta.
    /// WaitForSecondsRealtime runs on it.
    static double UnscaledTime();
    /// Seconds since the engine started on `clock`: the sum of that clock's frame deltas.
    static double Now(ClockType clock);
    /// Real time since the engine started; the same clock as UnscaledTime.
    static double RealtimeSinceStartup();
    /// Frames ticked so far; the first Tick makes it 1.
    static std::uint64_t FrameCount();

    /// The world time scale, 1 at start.
    static float TimeScale();
    /// Takes effect from the next frame's deltas. A negative or non-finite value is refused with
    /// a warning and the scale is left unchanged.
    static void SetTimeScale(float scale);

    /// The factor of the skill-time clock, 1 at start; one per engine. The world time scale does
    /// not apply to that clock.
    static float SkillTimeFactor();
    /// Takes effect from the next frame's deltas. A negative or non-finite value is refused with
    /// a warning and the factor is left unchanged.
    static void SetSkillTimeFactor(float factor);
};

}  // namespace engine
