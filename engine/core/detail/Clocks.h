// Internal: the engine's three clocks and the deadline type that waits, delayed calls and
// delayed destroys share.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/core/ClockType.h"

namespace engine::detail {

/// Summed frame deltas that are not dyadic drift by a few ulps; a timer counts as reached
/// within this many seconds of its target.
inline constexpr double kTimeTolerance = 1e-9;

struct Clocks {
    std::uint64_t frameCount = 0;
    double unscaledDelta = 0.0;
    double scaledDelta = 0.0;
    double skillDelta = 0.0;
    double unscaledTime = 0.0;
    double scaledTime = 0.0;
    double skillTime = 0.0;
    float timeScale = 1.0f;
    float skillTimeFactor = 1.0f;

    /// Starts the next frame: `unscaled` is its real delta (finite, 0 or more).
    void Advance(double unscaled) {
        ++frameCount;
        unscaledDelta = unscaled;
        scaledDelta = unscaled * static_cast<double>(timeScale);
        skillDelta = unscaled * static_cast<double>(skillTimeFactor);
        unscaledTime += unscaledDelta;
        scaledTime += scaledDelta;
        skillTime += skillDelta;
    }

    double Now(ClockType clock) const { return Pick(clock, scaledTime, unscaledTime, skillTime); }
    double Delta(ClockType clock) const { return Pick(clock, scaledDelta, unscaledDelta, skillDelta); }

private:
    static double Pick(ClockType clock, double scaled, double unscaled, double skill) {
        switch (clock) {
            case ClockType::Unscaled:
                return unscaled;
            case ClockType::SkillTime:
                return skill;
            case ClockType::Scaled:
                break;
        }
        return scaled;
    }
};

/// A moment on one clock: comparing it with another clock's time is not possible by accident.
struct Deadline {
    ClockType clock = ClockType::Scaled;
    double due = 0.0;

    /// `seconds` (0 or less: none) from now on `clock`.
    static Deadline After(const Clocks& clocks, ClockType clock, double seconds) {
        return {clock, clocks.Now(clock) + std::max(0.0, seconds)};
    }
    bool Reached(const Clocks& clocks) const { return clocks.Now(clock) + kTimeTolerance >= due; }
    /// The next one of a repeating timer: `rate` seconds after this one.
    Deadline Plus(double rate) const { return {clock, due + rate}; }
};

}  // namespace engine::detail
