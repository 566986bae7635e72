// BackgroundDirector: the round's map (a template loaded by address) behind the fighters, its
// blackout during a skill and its particles on skill time during a cut-in.
#pragma once

#include <string>
#include <vector>

#include "battle_view/IInGameTimeFollower.h"
#include "battle_view/SceneLookup.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/media/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/SpriteRenderer.h"

namespace plumvale {

class InGameTimeController;

/// No map or one map, the child made from the last template found. Scene component; main thread.
class BackgroundDirector final : public engine::Component, public IInGameTimeFollower {
public:
    /// Seconds of the fade into the blackout colour and back.
    static constexpr float kBlackoutSeconds = 0.36f;
    static constexpr float kRestoreSeconds = 0.28f;
    /// The template-preview scene, where the director's own sprite is the background.
    static constexpr const char* kPreviewScene = "CharPrefabSimulator";

    /// The colour map sprites take in a blackout (set in the scene).
    engine::Color color_blackout = engine::Color::Black();

    /// Replaces the map with an instance of the template at `address` (blocking load) and
    /// registers with the time control. A missing template leaves the director without a map.
    void SetResource(const std::string& address);
    /// Makes `instance` (a child of the director, a copy of a map template) the map, forgetting
    /// the previous one, and registers with the time control. SetResource's second half.
    void UseMapInstance(engine::GameObject& instance);
    /// true: sprites fade to color_blackout, particles go transparent and pause; false: sprites
    /// fade back to their colours, particles play with their alpha. Running fades jump to their
    /// ends first.
    void SetBlackout(bool value);

    void Follow() override;
    void UnFollow() override;
    /// Map particles on the unscaled clock at the skill speed (true) or on world time (false).
    void SetUnScaledTime(bool value) override;
    /// The last state the time control gave.
    bool IsUnscaledTime() const { return unscaled_; }

    engine::GameObject* Map() const { return map_.Get(); }
    const std::vector<engine::Ref<engine::SpriteRenderer>>& Renderers() const { return renders_background; }
    const std::vector<engine::Ref<engine::ParticleSystem>>& Particles() const { return particles; }
    InGameTimeController* TimeController();

protected:
    void Awake() override;

private:
    void Forget();

    std::vector<engine::Color> color_preset;
    std::vector<engine::Ref<engine::SpriteRenderer>> renders_background;
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    std::vector<float> alphaPresets;
    std::vector<engine::Tween> tweenList;
    SceneLookup<InGameTimeController> tc;
    engine::Ref<engine::GameObject> map_;
    bool unscaled_ = false;
};

}  // namespace plumvale
