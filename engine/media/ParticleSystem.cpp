// engine::ParticleSystem: play state across a hierarchy and the per-frame simulation.
#include "engine/media/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

void ParticleSystem::SetSimulationSpeed(float speed) {
    if (std::isfinite(speed) && speed >= 0.0f) simulationSpeed_ = speed;
}

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* system : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) f(*system);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        if (!s.playing_) {
            s.time_ = 0.0f;
            s.emitCarry_ = 0.0f;
        }
        s.playing_ = true;
        s.paused_ = false;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        if (s.playing_) s.paused_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        s.playing_ = false;
        s.paused_ = false;
        s.time_ = 0.0f;
        s.emitCarry_ = 0.0f;
        s.particles_.clear();
    });
}

void ParticleSystem::Emit(Color color) {
    if (playing_) particles_.push_back({color, 0.0f});
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Emit(startColor_);
}

void ParticleSystem::SetParticleColors(Color color) {
    for (Particle& particle : particles_) particle.color = color;
}

std::unique_ptr<Component> ParticleSystem::Clone() const {
    auto copy = std::make_unique<ParticleSystem>(*this);
    copy->playing_ = false;
    copy->paused_ = false;
    copy->time_ = 0.0f;
    copy->emitCarry_ = 0.0f;
    copy->particles_.clear();
    return copy;
}

void ParticleSystem::Awake() {
    if (playOnAwake_) Play(false);
}

void ParticleSystem::Update() {
    if (!playing_ || paused_) return;
    const float delta =
        engine::Time::DeltaTime(useUnscaledTime_ ? ClockType::Unscaled : ClockType::Scaled) * simulationSpeed_;
    if (delta <= 0.0f) return;
    const float previous = time_;
    time_ += delta;
    if (!loop_ && time_ >= duration_) {
        Stop(false);
        return;
    }
    for (Particle& particle : particles_) particle.age += delta;
    // Particles are kept oldest first, so the expired ones are a prefix.
    auto live = std::find_if(particles_.begin(), particles_.end(),
                             [this](const Particle& p) { return p.age < startLifetime_; });
    particles_.erase(particles_.begin(), live);
    // Whole particles due since the last frame; the fraction carries over.
    emitCarry_ += emissionRate_ * (time_ - previous);
    const int due = static_cast<int>(std::floor(emitCarry_));
    emitCarry_ -= static_cast<float>(due);
    Emit(due);
}

}  // namespace engine
