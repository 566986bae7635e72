// engine::CanvasGroup: alpha, interactability and ray-cast blocking for a whole UI subtree.
#pragma once

#include "engine/core/Copyable.h"

namespace engine {

class GameObject;

/// Groups nest: from an object upwards every enabled group multiplies the alpha and ANDs the two
/// flags, and a group with `ignoreParentGroups` ends the walk at itself. A subtree whose combined
/// alpha is 0 or that does not block ray casts is invisible to the UI ray casters.
class CanvasGroup final : public Copyable<CanvasGroup> {
public:
    static constexpr const char* kComponentName = "CanvasGroup";

    /// Whether selectables below take input.
    bool interactable = true;
    /// Whether graphics below can be hit by ray casts.
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float Alpha() const { return alpha_; }
    /// Clamped to [0, 1].
    void SetAlpha(float alpha);

    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    /// What the groups at and above `object` make of it.
    static State Combined(const GameObject& object);
    /// This group's contribution laid over what the groups above give (`above`).
    State Apply(const State& above) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    float alpha_ = 1.0f;
};

}  // namespace engine
