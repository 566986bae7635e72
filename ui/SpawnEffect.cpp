// Waits for an effect to play out before going on.
#include "ui/SpawnEffect.h"

#include <utility>

#include "engine/core/Wait.h"

namespace plumvale {

void SpawnEffect::StartEffect(std::function<void()> callback) {
    if (particle.Get() == nullptr) particle = GetComponent<engine::ParticleSystem>();
    StartRoutine(WaitAndCall(std::move(callback)));
}

engine::Routine SpawnEffect::WaitAndCall(std::function<void()> callback) {
    co_await engine::WaitForSeconds(DestroyDelay);
    if (callback) callback();
}

}  // namespace plumvale
