// engine::ParticleSystem: play state across a hierarchy and the per-frame simulation.
#include "engine/media/ParticleSystem.h"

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
    GetGameObject().VisitSubtree([&](const GameObject& object) {
        object.ForEachComponent<ParticleSystem>(f);
        return true;
    });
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
        s.expired_ = 0;
    });
}

void ParticleSystem::Emit(Color color) {
    if (playing_) particles_.push_back({color, 0.0f, time_});
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Emit(startColor_);
}

void ParticleSystem::SetParticleColors(Color color) {
    for (std::size_t i = expired_; i < particles_.size(); ++i) particles_[i].color = color;
}

const std::vector<ParticleSystem::Particle>& ParticleSystem::Particles() const {
    Compact();
    for (Particle& particle : particles_) particle.age = time_ - particle.born;
    return particles_;
}

void ParticleSystem::Compact() const {
    if (expired_ == 0) return;
    particles_.erase(particles_.begin(), particles_.begin() + static_cast<std::ptrdiff_t>(expired_));
    expired_ = 0;
}

std::unique_ptr<Component> ParticleSystem::Clone() const {
    auto copy = std::make_unique<ParticleSystem>(*this);
    copy->playing_ = false;
    copy->paused_ = false;
    copy->time_ = 0.0f;
    copy->emitCarry_ = 0.0f;
    copy->particles_.clear();
    copy->expired_ = 0;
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
    // Oldest first, so the expired ones are a prefix; storage is compacted once they are half.
    while (expired_ < particles_.size() && !(time_ - particles_[expired_].born < startLifetime_)) ++expired_;
    if (expired_ * 2 >= particles_.size()) Compact();
    // Whole particles due since the last frame; the fraction carries over.
    emitCarry_ += emissionRate_ * (time_ - previous);
    const int due = static_cast<int>(std::floor(emitCarry_));
    emitCarry_ -= static_cast<float>(due);
    Emit(due);
}

}  // namespace engine
