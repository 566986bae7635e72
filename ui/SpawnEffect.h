// Waits for an effect to play out before going on.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/media/ParticleSystem.h"

namespace plumvale {

class SpawnEffect : public engine::Component {
public:
    /// Seconds of scaled game time between `StartEffect` and its callback.
    float DestroyDelay = 0.0f;
    engine::Ref<engine::ParticleSystem> particle;

    /// Takes the particle system on this object when none is set, then runs `callback` after
    /// `DestroyDelay` scaled seconds. It does not start the particle system itself.
    void StartEffect(std::function<void()> callback);

private:
    engine::Routine WaitAndCall(std::function<void()> callback);
};

}  // namespace plumvale
