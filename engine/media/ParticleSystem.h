// engine::ParticleSystem: a headless particle system: play state, emission over time, the live
// particles' colours, trails, speed, clock and sorting order. Nothing is drawn.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

/// Advances each frame by its clock's delta (scaled unless UseUnscaledTime) x SimulationSpeed.
/// While emitting it spawns EmissionRate particles a second in StartColor, each living
/// StartLifetime seconds. A non-looping system stops by itself Duration seconds after Play,
/// clearing its particles; a looping one emits until stopped. A frame costs what it emits and
/// expires, not what is alive: a particle keeps the system time it was emitted at.
class ParticleSystem final : public Component {
public:
    struct Particle {
        Color color;
        float age = 0.0f;   ///< seconds since it was emitted (system time), as Particles() returns it
        float born = 0.0f;  ///< the system time at which it was emitted
    };

    // ---- Settings ------------------------------------------------------------------------
    float Duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds < 0.0f ? 0.0f : seconds; }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    Color StartColor() const { return startColor_; }
    void SetStartColor(Color color) { startColor_ = color; }
    float StartLifetime() const { return startLifetime_; }
    void SetStartLifetime(float seconds) { startLifetime_ = seconds < 0.0f ? 0.0f : seconds; }
    /// Particles per second; 0 emits nothing by itself.
    float EmissionRate() const { return emissionRate_; }
    void SetEmissionRate(float perSecond) { emissionRate_ = perSecond < 0.0f ? 0.0f : perSecond; }
    float SimulationSpeed() const { return simulationSpeed_; }
    /// Negative or non-finite values are ignored.
    void SetSimulationSpeed(float speed);
    bool UseUnscaledTime() const { return useUnscaledTime_; }
    void SetUseUnscaledTime(bool unscaled) { useUnscaledTime_ = unscaled; }
    bool TrailsEnabled() const { return trails_; }
    void SetTrailsEnabled(bool enabled) { trails_ = enabled; }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // ---- Playing -------------------------------------------------------------------------
    /// Starts (or resumes a paused system) and, with `withChildren`, every system below it.
    void Play(bool withChildren = true);
    /// Holds time and particles where they are.
    void Pause(bool withChildren = true);
    /// Stops emitting and clears every particle; the next Play starts from time 0.
    void Stop(bool withChildren = true);
    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return playing_ && paused_; }
    bool IsStopped() const { return !playing_; }
    /// Seconds of system time since Play.
    float SystemTime() const { return time_; }

    // ---- Particles -----------------------------------------------------------------------
    /// The live particles, oldest first, their ages brought up to the system time.
    const std::vector<Particle>& Particles() const;
    std::size_t ParticleCount() const { return particles_.size() - expired_; }
    /// Adds a live particle of `color` now (for tests and scripted bursts); not while stopped.
    void Emit(Color color);
    /// Adds `count` particles in the start colour.
    void Emit(int count);
    /// Recolours every live particle (as a script walking the particle list would).
    void SetParticleColors(Color color);

    std::unique_ptr<Component> Clone() const override;

protected:
    void Awake() override;
    void Update() override;

private:
    template <class F>
    void ForEach(bool withChildren, F&& f);
    /// Drops the expired prefix from storage.
    void Compact() const;

    float duration_ = 5.0f;
    bool loop_ = true;
    bool playOnAwake_ = true;
    Color startColor_ = Color::White();
    float startLifetime_ = 5.0f;
    float emissionRate_ = 10.0f;
    float simulationSpeed_ = 1.0f;
    bool useUnscaledTime_ = false;
    bool trails_ = false;
    int sortingOrder_ = 0;

    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
    float emitCarry_ = 0.0f;
    // Particles are kept oldest first; the first `expired_` of them are dead and dropped lazily.
    mutable std::vector<Particle> particles_;
    mutable std::size_t expired_ = 0;
};

}  // namespace engine
