// Hiding, showing, speed and order of an object's particle systems.
#include "ui/ParticleController.h"

#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"

namespace plumvale {

// Treats the particle systems under one object as a single effect. Init fills four lists in step,
// so index i means the same system in each, and the other methods walk those lists. `visible`
// records the current state and turns a repeated hide or show into a no-op. Init has to come
// first: until then the lists are empty and the flag is false.
void ParticleController::Init() {
    particles.clear();
    renders.clear();
    alphaPresets.clear();
    trailPresets.clear();
    // The true argument takes in inactive children too, so systems switched on later are already
    // covered.
    for (engine::ParticleSystem* system : GetGameObject().GetComponentsInChildren<engine::ParticleSystem>(true)) {
        particles.emplace_back(system);
        alphaPresets.push_back(system->StartColor().a);
        trailPresets.push_back(system->TrailsEnabled());
        renders.emplace_back(system);
    }
    visible = true;
}

void ParticleController::SetInvisible() {
    // Before Init the flag is false as well, so hiding does nothing then.
    if (!visible) return;
    for (const auto& ref : particles) {
        engine::ParticleSystem* system = ref.Get();
        if (system == nullptr) continue;
        const engine::Color start = system->StartColor();
        // Particles hold 8-bit colours.
        auto channel = [](float v) { return std::round(v * 255.0f) / 255.0f; };
        // Live particles get the start colour with alpha 0, each channel snapped to a 1/255 step:
        // 0.5 becomes 128/255, about 0.502.
        system->SetParticleColors({channel(start.r), channel(start.g), channel(start.b), 0.0f});
        system->SetTrailsEnabled(false);
        system->Pause(false);
    }
    visible = false;
}

void ParticleController::SetVisible() {
    if (visible) return;
    // Walks by index because the presets are matched by position; a destroyed system is skipped
    // but keeps its slot, so later ones still find their own values.
    for (std::size_t i = 0; i < particles.size(); ++i) {
        engine::ParticleSystem* system = particles[i].Get();
        if (system == nullptr) continue;
        system->Play(false);
        engine::Color start = system->StartColor();
        // Just the alpha comes from the preset; red, green and blue stay as they are now, so a
        // tint applied since Init is kept.
        start.a = alphaPresets[i];
        system->SetStartColor(start);
        system->SetTrailsEnabled(trailPresets[i]);
    }
    visible = true;
}

// Takes effect whether the effect is shown or hidden, and leaves `visible` alone.
void ParticleController::SetSpeed(bool useUnscaledTime, float speed) {
    for (const auto& ref : particles) {
        if (engine::ParticleSystem* system = ref.Get()) {
            system->SetUseUnscaledTime(useUnscaledTime);
            system->SetSimulationSpeed(speed);
        }
    }
}

void ParticleController::SetOrderLayer(int layer) {
    for (const auto& ref : renders) {
        engine::ParticleSystem* renderer = ref.Get();
        if (renderer != nullptr && renderer->SortingOrder() != layer) renderer->SetSortingOrder(layer);
    }
}

// Remapping in place keeps the order, so the copied presets still line up with the clone's
// systems.
void ParticleController::OnCloned(const engine::CloneMap& map) {
    for (auto& ref : particles) ref = map.Remap(ref);
    for (auto& ref : renders) ref = map.Remap(ref);
}

}  // namespace plumvale
