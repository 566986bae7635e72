// engine::ParticleSystem: a headless particle system: play state, emission over time, the live
// particles' colours, trails, speed, clock and sorting order. Nothing is drawn.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

/// Its system time runs on its clock (scaled unless UseUnscaledTime) x SimulationSpeed while it
/// plays, unpaused, enabled on an active object. While emitting it spawns EmissionRate particles
/// a second in StartColor, each living StartLifetime seconds. A non-looping system stops by
/// itself Duration seconds after Play, clearing its particles; a looping one emits until stopped.
/// Nothing runs per frame: every read and every change first brings the system up to its clock,
/// so a frame costs nothing however many systems play.
class ParticleSystem final : public Component {
public:
    struct Particle {
        Color color;
        float age = 0.0f;   ///< seconds since it was emitted (system time), as Particles() returns it
        float born = 0.0f;  ///< the system time at which it was emitted
    };

    // ---- Settings ------------------------------------------------------------------------
    float Duration() const { return duration_; }
    void SetDuration(float seconds);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    Color StartColor() const { return startColor_; }
    void SetStartColor(Color color);
    float StartLifetime() const { return startLifetime_; }
    void SetStartLifetime(float seconds);
    /// Particles per second; 0 emits nothing by itself.
    float EmissionRate() const { return emissionRate_; }
    void SetEmissionRate(float perSecond);
    float SimulationSpeed() const { return simulationSpeed_; }
    /// Negative or non-finite values are ignored.
    void SetSimulationSpeed(float speed);
    bool UseUnscaledTime() const { return useUnscaledTime_; }
    void SetUseUnscaledTime(bool unscaled);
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
    bool IsPlaying() const;
    bool IsPaused() const;
    bool IsStopped() const;
    /// Seconds of system time since Play.
    float SystemTime() const;

    // ---- Particles -----------------------------------------------------------------------
    /// The live particles, oldest first, their ages brought up to the system time.
    const std::vector<Particle>& Particles() const;
    std::size_t ParticleCount() const;
    /// Adds a live particle of `color` now (for tests and scripted bursts); not while stopped.
    void Emit(Color color);
    /// Adds `count` particles in the start colour.
    void Emit(int count);
    /// Recolours every live particle (as a script walking the particle list would).
    void SetParticleColors(Color color);

    std::unique_ptr<Component> Clone() const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class F>
    void ForEach(bool withChildren, F&& f);
    /// Whether its system time runs now.
    bool Running() const { return playing_ && !paused_ && live_; }
    double ClockNow() const;
    /// Advances the system time to its clock's now: expires and emits what fell due on the way,
    /// and stops a non-looping system at its end.
    void Sync() const;
    void StopSelf() const;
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

    // The simulation, brought up to date whenever it is read (hence mutable).
    mutable bool playing_ = false;
    bool paused_ = false;
    /// Enabled on an active object.
    bool live_ = false;
    mutable float time_ = 0.0f;
    mutable float emitCarry_ = 0.0f;
    /// The clock's time up to which the system time has been brought.
    mutable double syncedAt_ = 0.0;
    // Particles are kept oldest first; the first `expired_` of them are dead and dropped lazily.
    mutable std::vector<Particle> particles_;
    mutable std::size_t expired_ = 0;
};

}  // namespace engine
