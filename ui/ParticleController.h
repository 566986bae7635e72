// ParticleController: every particle system of one object handled as one effect: hidden and
// shown without losing its look, its speed and clock, and its draw order.
#pragma once

#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/media/ParticleSystem.h"

namespace plumvale {

/// Hiding does not stop or clear the systems: live particles turn transparent, trails go off
/// and the systems pause, so showing resumes where they were. Each system draws itself and
/// carries its own sorting order, so `renders` names the systems again, in their drawing role.
/// Main thread only.
class ParticleController : public engine::Copyable<ParticleController> {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    std::vector<engine::Ref<engine::ParticleSystem>> renders;
    /// Each system's start-colour alpha when `Init` ran.
    std::vector<float> alphaPresets;
    /// Whether each system's trails were on when `Init` ran.
    std::vector<bool> trailPresets;
    bool visible = false;

    /// Gathers the systems of the object and its children and records their looks; shown.
    /// Called once before the others.
    void Init();
    /// Only when shown: live particles transparent, trails off, systems paused.
    void SetInvisible();
    /// Only when hidden: systems play, start alpha and trails as recorded.
    void SetVisible();
    /// Every system on the unscaled clock (true) or game time, at simulation speed `speed`.
    void SetSpeed(bool useUnscaledTime, float speed);
    /// Every renderer whose sorting order differs from `layer` is set to it.
    void SetOrderLayer(int layer);
    bool isVisible() const { return visible; }

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace plumvale
