// engine::Wait: what a routine or task waits for when it does `co_await` on a time, a frame
// or a condition. The factory functions below are the ones game code uses.
#pragma once

#include <functional>
#include <utility>

#include "engine/core/ClockType.h"

namespace engine {

/// A wait descriptor. Times are taken when the `co_await` happens, not when the Wait is made.
struct Wait {
    enum class Kind { NextFrame, Seconds, Until, EndOfFrame };

    Kind kind = Kind::NextFrame;
    /// For Kind::Seconds: how long, on which clock.
    double seconds = 0.0;
    ClockType clock = ClockType::Scaled;
    /// For Kind::Until: the wait ends in the first check where this returns true.
    std::function<bool()> until;
};

/// Resumes in the next frame's routine pass (after the updates).
inline Wait WaitForNextFrame() { return {Wait::Kind::NextFrame, 0.0, ClockType::Scaled, {}}; }

/// Resumes in the first frame whose time on `clock` (Time::Now; scaled game time unless told)
/// has reached the moment of the `co_await` plus `seconds` (within a nanosecond, so that
/// non-dyadic steps such as 1/30 s land on the expected frame). On the scaled clock it never
/// ends while the world time scale is 0, on the skill-time clock while the skill-time factor
/// is 0. Always resumes in a later frame, even for 0 or negative seconds.
inline Wait WaitForSeconds(float seconds, ClockType clock = ClockType::Scaled) {
    return {Wait::Kind::Seconds, seconds, clock, {}};
}

/// WaitForSeconds on the unscaled (real) clock: the time scale does not stretch it.
inline Wait WaitForSecondsRealtime(float unscaledSeconds) {
    return WaitForSeconds(unscaledSeconds, ClockType::Unscaled);
}

/// Continues at once when `condition` already holds; otherwise checks it once per frame in the
/// routine pass and resumes in the first frame where it holds. An exception from the condition
/// ends the routine or task like one thrown from its body.
inline Wait WaitUntil(std::function<bool()> condition) {
    return {Wait::Kind::Until, 0.0, ClockType::Scaled, std::move(condition)};
}

/// Waits while `condition` holds (WaitUntil of its negation).
inline Wait WaitWhile(std::function<bool()> condition) {
    return WaitUntil([c = std::move(condition)] { return !c(); });
}

/// Resumes in the end-of-frame phase of the current frame (after late updates), or of the next
/// frame when awaited during or after that phase.
inline Wait WaitForEndOfFrame() { return {Wait::Kind::EndOfFrame, 0.0, ClockType::Scaled, {}}; }

}  // namespace engine
