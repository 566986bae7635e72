// Time: the running engine's clocks.
#include "engine/core/Time.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/detail/EngineState.h"

namespace engine {
namespace {

// Static accessors over the clock data held by the current engine state. Each call looks that
// state up afresh, so nothing is cached here between engines. The setters only store a factor,
// after a shared check, and do not touch the current deltas or times.
detail::Clocks& Clocks() { return detail::EngineState::Current().clock; }

// Both factors refuse what would run time backwards or break every later sum.
bool Acceptable(float factor, const char* what) {
    // NaN and infinity fail the first test; zero passes, which lets a clock be stopped.
    if (std::isfinite(factor) && factor >= 0.0f) return true;
    Log::Warning(std::string(what) + " " + std::to_string(factor) + " refused: it must be a finite value of 0 or more");
    return false;
}

}  // namespace

float Time::DeltaTime() { return static_cast<float>(Clocks().scaledDelta); }
float Time::UnscaledDeltaTime() { return static_cast<float>(Clocks().unscaledDelta); }
float Time::DeltaTime(ClockType clock) { return static_cast<float>(Clocks().Delta(clock)); }
// Totals stay double: near 100000 seconds a float can only step by about 0.008, a large part of a
// 60 Hz frame's 0.0167.
double Time::ScaledTime() { return Clocks().scaledTime; }
double Time::UnscaledTime() { return Clocks().unscaledTime; }
double Time::Now(ClockType clock) { return Clocks().Now(clock); }
double Time::RealtimeSinceStartup() { return Clocks().unscaledTime; }
std::uint64_t Time::FrameCount() { return Clocks().frameCount; }
float Time::TimeScale() { return Clocks().timeScale; }
float Time::SkillTimeFactor() { return Clocks().skillTimeFactor; }

void Time::SetTimeScale(float scale) {
    if (Acceptable(scale, "Time scale")) Clocks().timeScale = scale;
}

void Time::SetSkillTimeFactor(float factor) {
    if (Acceptable(factor, "Skill time factor")) Clocks().skillTimeFactor = factor;
}

}  // namespace engine
