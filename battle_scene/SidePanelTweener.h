// SidePanelTweener: the slide in and out of a battle side panel (synergy detail, recruiting shop,
// battle log).
#pragma once

#include <functional>

#include "battle_view/SceneLookup.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace plumvale {

class EffectCurve;

/// Slides on the unscaled clock with the scene's curves (0 opening, 1 closing). The resting
/// position is the anchored position when first enabled. Main thread only.
class SidePanelTweener final : public engine::Copyable<SidePanelTweener> {
public:
    enum class Direct_Side { Left = 0, Right = 1 };

    int MoveAmount = 200;
    Direct_Side Side = Direct_Side::Left;
    float duration_Open = 0.3f;
    float duration_Close = 0.3f;

    /// From `MoveAmount` outside the resting x back to it over `duration_Open`; then `callback`.
    void PlayOpenTween(std::function<void()> callback = {});
    /// From where it is to `MoveAmount` outside the resting x over `duration_Close`; then
    /// `callback`.
    void PlayCloseTween(std::function<void()> callback = {});

    engine::Vector2 vOffsetPos() const { return vOffsetPos_; }

protected:
    void OnEnable() override;

private:
    float OutsideX() const;
    engine::RectTransform& rectTf();

    engine::Vector2 vOffsetPos_{};
    bool stored_ = false;
    SceneLookup<EffectCurve> effectCurve;
};

}  // namespace plumvale
