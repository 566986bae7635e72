// engine::ParticleSystem: play state across a hierarchy and the simulation, brought up to its
// clock whenever the system is read or changed.
#include "engine/media/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

// Nothing here runs per frame: state is brought forward by Sync, which simulates the time since
// syncedAt_ in one step. Setters that shape the simulation call it before they change a value, so
// time already passed counts under the old settings. Getters call it too, so even a const query
// can end a system that does not loop. Particles store only when they were born and are kept in
// that order, which lets expiry advance a prefix counter instead of searching.
void ParticleSystem::SetDuration(float seconds) {
    Sync();
    duration_ = seconds < 0.0f ? 0.0f : seconds;
}

void ParticleSystem::SetLoop(bool loop) {
    Sync();
    loop_ = loop;
}

void ParticleSystem::SetStartColor(Color color) {
    Sync();
    startColor_ = color;
}

void ParticleSystem::SetStartLifetime(float seconds) {
    Sync();
    startLifetime_ = seconds < 0.0f ? 0.0f : seconds;
}

void ParticleSystem::SetEmissionRate(float perSecond) {
    Sync();
    emissionRate_ = perSecond < 0.0f ? 0.0f : perSecond;
}

void ParticleSystem::SetSimulationSpeed(float speed) {
    if (!std::isfinite(speed) || speed < 0.0f) return;
    Sync();
    simulationSpeed_ = speed;
}

void ParticleSystem::SetUseUnscaledTime(bool unscaled) {
    Sync();
    useUnscaledTime_ = unscaled;
    // The two clocks' readings cannot be compared, so the mark is taken afresh from the new one.
    // Otherwise the next Sync would simulate the difference between them.
    syncedAt_ = ClockNow();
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
        s.Sync();
        // A paused system still has playing_ set, so Play resumes it where it was; only a stopped
        // one starts again from 0.
        if (!s.playing_) {
            s.time_ = 0.0f;
            s.emitCarry_ = 0.0f;
        }
        s.playing_ = true;
        s.paused_ = false;
        // Sync leaves the mark alone while the system is not running, so without this line the
        // time spent paused or stopped would be simulated at once.
        s.syncedAt_ = s.ClockNow();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        s.Sync();
        if (s.playing_) s.paused_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        s.StopSelf();
        s.paused_ = false;
    });
}

void ParticleSystem::StopSelf() const {
    playing_ = false;
    time_ = 0.0f;
    emitCarry_ = 0.0f;
    particles_.clear();
    expired_ = 0;
}

bool ParticleSystem::IsPlaying() const {
    Sync();
    return playing_ && !paused_;
}

bool ParticleSystem::IsPaused() const {
    Sync();
    return playing_ && paused_;
}

bool ParticleSystem::IsStopped() const {
    Sync();
    return !playing_;
}

float ParticleSystem::SystemTime() const {
    Sync();
    return time_;
}

void ParticleSystem::Emit(Color color) {
    Sync();
    // A paused system accepts particles too. Being born at time_, they go behind all earlier ones
    // and keep the order.
    if (playing_) particles_.push_back({color, 0.0f, time_});
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Emit(startColor_);
}

void ParticleSystem::SetParticleColors(Color color) {
    Sync();
    // Starts past the expired prefix, whose entries are dead but may still be in storage.
    for (std::size_t i = expired_; i < particles_.size(); ++i) particles_[i].color = color;
}

std::size_t ParticleSystem::ParticleCount() const {
    Sync();
    return particles_.size() - expired_;
}

const std::vector<ParticleSystem::Particle>& ParticleSystem::Particles() const {
    Sync();
    // Callers get the raw vector, so the dead prefix has to go first. Ages are filled in only here
    // and go stale with later changes.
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
    // The settings are copied, but the copy starts stopped and empty, with live_ false until its
    // own OnEnable.
    copy->playing_ = false;
    copy->paused_ = false;
    copy->live_ = false;
    copy->time_ = 0.0f;
    copy->emitCarry_ = 0.0f;
    copy->syncedAt_ = 0.0;
    copy->particles_.clear();
    copy->expired_ = 0;
    return copy;
}

void ParticleSystem::Awake() {
    // Starts this system alone; child systems decide by their own flag when they awake.
    if (playOnAwake_) Play(false);
}

void ParticleSystem::OnEnable() {
    live_ = true;
    syncedAt_ = ClockNow();
}

void ParticleSystem::OnDisable() {
    // Catches up while live_ is still set, so the time until now is counted. OnEnable then takes a
    // new mark, which leaves out the disabled stretch.
    Sync();
    live_ = false;
}

double ParticleSystem::ClockNow() const {
    return Time::Now(useUnscaledTime_ ? ClockType::Unscaled : ClockType::Scaled);
}

void ParticleSystem::Sync() const {
    if (!Running()) return;
    const double now = ClockNow();
    const double delta = (now - syncedAt_) * static_cast<double>(simulationSpeed_);
    syncedAt_ = now;
    if (!(delta > 0.0)) return;
    const float previous = time_;
    time_ = static_cast<float>(static_cast<double>(time_) + delta);
    // Reaching the duration clears the living particles as well. A looping system never wraps
    // time_, so birth times stay comparable.
    if (!loop_ && time_ >= duration_) {
        StopSelf();
        return;
    }
    // Oldest first, so the expired ones are a prefix; storage is compacted once they are half.
    while (expired_ < particles_.size() && !(time_ - particles_[expired_].born < startLifetime_)) ++expired_;
    // Of 10 particles, 4 expired ones stay in storage, while a fifth triggers the erase. This
    // keeps the cost of shifting elements low.
    if (expired_ * 2 >= particles_.size()) Compact();
    // Whole particles due since the last sync, each born when it fell due; the fraction carries
    // over. Those already dead by now are not made at all.
    if (emissionRate_ <= 0.0f) return;
    // Kept because birth times need the old fraction. At rate 10, going from 1.0 to 1.25 with 0.5
    // carried makes 3 due, born at 1.05, 1.15 and 1.25.
    const float carried = emitCarry_;
    emitCarry_ += emissionRate_ * (time_ - previous);
    const auto due = static_cast<long long>(std::floor(emitCarry_));
    emitCarry_ -= static_cast<float>(due);
    // The first one still alive: born after time_ - startLifetime_.
    const double firstAlive =
        static_cast<double>(carried) + (static_cast<double>(time_ - startLifetime_) - previous) * emissionRate_;
    // A long gap skips the dead ones: from 0 to 20 at rate 10 with lifetime 5, 200 are due but k
    // starts at 150. That one is exactly 5 old and fails the test below, so 50 are made.
    for (long long k = std::max(1LL, static_cast<long long>(std::floor(firstAlive))); k <= due; ++k) {
        float born = previous + (static_cast<float>(k) - carried) / emissionRate_;
        if (born > time_) born = time_;
        if (time_ - born < startLifetime_) particles_.push_back({startColor_, 0.0f, born});
    }
}

}  // namespace engine
