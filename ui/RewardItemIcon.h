// RewardItemIcon: the goods icon of reward lists, with a delayed pop-in, a sound and a particle
// effect.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/media/ParticleSystem.h"
#include "ui/ItemIcon.h"

namespace plumvale {

/// The reward popup shows its items with it; the stage detail's reward list uses it without the
/// delay. Main thread only.
class RewardItemIcon : public engine::Copyable<RewardItemIcon, ItemIcon> {
public:
    static constexpr const char* kComponentName = "RewardItemIcon";

    /// Address of the pop-in sound.
    std::string clip;
    /// The pop-in effect; may be missing.
    engine::Ref<engine::ParticleSystem> particle;
    /// Kept from the widget's assets; no operation reads it.
    float delay = 0.0f;
    /// Run after each pop-in.
    std::function<void()> onPlay;

    using ItemIcon::Set;
    /// Stops the particle effect (emission stopped, live particles cleared), then shows the item:
    /// a character by its item card and amount through the address form (the remembered item and
    /// tooltip flag stay as they were), any other item through `ItemIcon::Set(item)`. With
    /// `animation` the icon hides and `PlayAnimation` runs after `delaySeconds` (scaled).
    void Set(const GoodsInfo::Item& item, bool animation, float delaySeconds);
    /// The address form of `ItemIcon::Set`, then the same pop-in.
    void Set(const std::string& address, std::int64_t amount, bool animation, float delaySeconds);
    using ItemIcon::SetWithName;
    /// `ItemIcon::SetWithName`, then the same pop-in.
    void SetWithName(const GoodsInfo::Item& item, bool animation, float delaySeconds);

    /// The pop-in: shows the icon, plays `clip` once, plays the particle effect, runs `onPlay`.
    void PlayAnimation();
    /// Plays `clip` once, at once, on the effects channel.
    void PlaySoundFX();

    void OnCloned(const engine::CloneMap& map) override;

private:
    void StopParticle();
    void PopIn(bool animation, float delaySeconds);

    engine::InvokeId pending_ = 0;
};

}  // namespace plumvale
