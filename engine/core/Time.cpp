// Time: the running engine's clocks.
#include "engine/core/Time.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/detail/EngineState.h"

namespace engine {

float Time::DeltaTime() { return static_cast<float>(Engine::Current().state_->clock.scaledDelta); }
float Time::UnscaledDeltaTime() { return static_cast<float>(Engine::Current().state_->clock.unscaledDelta); }
double Time::ScaledTime() { return Engine::Current().state_->clock.scaledTime; }
double Time::UnscaledTime() { return Engine::Current().state_->clock.unscaledTime; }
double Time::RealtimeSinceStartup() { return Engine::Current().state_->clock.unscaledTime; }
std::uint64_t Time::FrameCount() { return Engine::Current().state_->clock.frameCount; }
float Time::TimeScale() { return Engine::Current().state_->clock.timeScale; }

void Time::SetTimeScale(float scale) {
    auto& clock = Engine::Current().state_->clock;
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Warning("Time scale " + std::to_string(scale) + " refused: it must be a finite value of 0 or more");
        return;
    }
    clock.timeScale = scale;
}

}  // namespace engine
