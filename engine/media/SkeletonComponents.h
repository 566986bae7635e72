// engine::SkeletonGraphic and engine::SkeletonRenderer: a skeleton on a UI object and in the
// scene. Both hold a SkeletonAnimation and advance it each frame on their clock.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/ClockType.h"
#include "engine/core/Component.h"
#include "engine/media/SkeletonAnimation.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// What both forms share: the data, the initial skin, the animation state and the clock. Not a
/// component itself: the UI form is a Graphic, the scene form a plain component.
class SkeletonHolder {
public:
    /// The skin used when none is named.
    static constexpr const char* kDefaultSkin = "Star1";

    /// Builds the state from `data`: skin `skinName` (kDefaultSkin when empty; the data's first
    /// skin when it has neither), set-up pose, and, when `animation` is not empty, that animation
    /// looping on the track. False (nothing loaded) without data.
    bool Initialize(std::shared_ptr<const SkeletonData> data, std::string_view skinName = {},
                    std::string_view animation = {});
    /// Builds the state again from the same data and settings, dropping the track.
    bool Reinitialize();
    bool IsLoaded() const { return state_.IsValid(); }
    /// Drops the data and the state: nothing is loaded afterwards.
    void Clear();

    /// Seconds two animations blend over when they switch; the headless track switches at once
    /// and only keeps the setting.
    float DefaultMix() const { return defaultMix_; }
    void SetDefaultMix(float seconds) { defaultMix_ = seconds; }

    SkeletonAnimation& State() { return state_; }
    const SkeletonAnimation& State() const { return state_; }
    const std::string& InitialSkin() const { return initialSkin_; }

    bool FlipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }

    /// The clock of the per-frame advance; the state's time scale multiplies it.
    ClockType Clock() const { return clock_; }
    void SetClock(ClockType clock) { clock_ = clock; }

protected:
    SkeletonHolder() = default;
    SkeletonHolder(const SkeletonHolder&) = default;
    ~SkeletonHolder() = default;
    /// One frame's advance of the state on its clock.
    void Advance();

private:
    SkeletonAnimation state_;
    std::string initialSkin_;
    std::string startingAnimation_;
    ClockType clock_ = ClockType::Scaled;
    bool flipX_ = false;
    float defaultMix_ = 0.0f;
};

/// The UI form: a graphic in a canvas, hit by ray casts over its rectangle while `raycastTarget`
/// is set. While a skeleton is loaded its colour is the state's tint; before that the graphic
/// keeps the colour it was given. The material names and the renderer options are kept for the
/// look; nothing is drawn.
class SkeletonGraphic final : public Graphic, public SkeletonHolder {
public:
    static constexpr const char* kComponentName = "SkeletonGraphic";

    /// Used by slots that blend by multiplying or by screen; empty: none set. The graphic's own
    /// material is `material`.
    std::string multiplyMaterial;
    std::string screenMaterial;
    /// Lets the graphic split its mesh over several canvas renderers.
    bool allowMultipleCanvasRenderers = false;
    /// The mesh generator's tint-black option.
    bool tintBlack = false;

    Color GetColor() const override;
    void SetColor(Color color) override;

protected:
    void Update() override { Advance(); }
};

/// The scene form, with the tint-black option of its material.
class SkeletonRenderer final : public Component, public SkeletonHolder {
public:
    static constexpr const char* kComponentName = "SkeletonRenderer";

    bool TintBlack() const { return tintBlack_; }
    void SetTintBlack(bool on) { tintBlack_ = on; }

protected:
    void Update() override { Advance(); }

private:
    bool tintBlack_ = false;
};

}  // namespace engine
