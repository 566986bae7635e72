// UIConditionStatus: the HUD's HP and MP bar pair of one battle piece, each bar with a trailing
// bar that follows a drop after a short pause.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "battle_scene/IHudPiece.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"

namespace plumvale {

/// Bar widths are drawn sizes (fraction x full width, full height). The trailing bars animate on
/// the unscaled clock, so a frozen battle still shows the size of a hit. Hidden after
/// `Initialize`. Main thread only.
class UIConditionStatus final : public engine::Copyable<UIConditionStatus> {
public:
    static constexpr const char* kHpName = "HPProgress";
    static constexpr const char* kMpName = "MPProgress";
    static constexpr const char* kHpDirectName = "HPProgressDirect";
    static constexpr const char* kMpDirectName = "MPProgressDirect";
    /// Seconds of `FadeOut` and `FadeIn` (unscaled).
    static constexpr float kFadeSeconds = 0.5f;

    // Set in the scene.
    float size_x = 100.0f;
    float size_y = 10.0f;
    engine::Ref<engine::GameObject> Mp;
    engine::Ease easeType = engine::Ease::Linear;
    /// Unscaled seconds before a trailing bar follows, and the seconds it takes.
    float DirectDelay = 0.2f;
    float DirectProgressDuration = 0.2f;

    /// Raised after every visibility change.
    std::function<void(bool)> onVisible;
    /// Raised whenever an HP report leaves the HP bar at width 0 (again at every later one).
    std::function<void()> onHPZero;

    /// Every image among the widget's children (gathered first when empty).
    const std::vector<engine::Ref<engine::Image>>& Renders();
    /// Gathers the images, finds the four bars, sizes all four to the full size, then hides.
    void Initialize();
    /// Follows the piece's HP, MP and bar-visibility notices for as long as both live. Drops the
    /// piece it followed before (a card that shows another piece this round), so a piece is
    /// followed once and only by the widget that shows it.
    void SetEvent(IHudPiece& character);
    /// Stops following the piece; nothing when none.
    void ReleaseEvent();

    /// On: every image enabled, a paused animation resumed, any other image opaque. Off: every
    /// animation paused, every image disabled. Then `onVisible`.
    void SetVisible(bool value);
    /// Shows or hides the MP bar object.
    void SetMPProgress(bool on);
    /// The HP bar at cur / max of the full width (empty for a maximum of 0 or less); with
    /// `showDirect` the trailing bar follows (a gain snaps it at once).
    void UpdateHPProgress(int cur, int max, bool showDirect);
    /// As for HP; without `showDirect` the trailing bar snaps along unless it is animating.
    void UpdateMPProgress(float cur, int max, bool showDirect);
    /// Every image fades out over 0.5 s and is disabled at the end.
    void FadeOut();
    /// Every image turns transparent and fades in over 0.5 s.
    void FadeIn();

    engine::Image* HpProgress() const { return hp_.Get(); }
    engine::Image* MpProgress() const { return mp_.Get(); }
    engine::Image* HpProgressDirect() const { return hpDirect_.Get(); }
    engine::Image* MpProgressDirect() const { return mpDirect_.Get(); }
    engine::Vector2 defaultsize() const { return defaultsize_; }

    void OnCloned(const engine::CloneMap& map) override;

private:
    static float Fraction(float cur, int max);
    void SetWidth(engine::Image* bar, float width);
    void ShowDirect(engine::Image* front, engine::Image* trailing, float presize, engine::Sequence& sequence);

    std::vector<engine::Ref<engine::Image>> ren_;
    engine::Ref<IHudPiece> bound_;
    std::array<std::uint64_t, 3> boundIds_{};
    engine::Ref<engine::Image> hp_;
    engine::Ref<engine::Image> mp_;
    engine::Ref<engine::Image> hpDirect_;
    engine::Ref<engine::Image> mpDirect_;
    engine::Sequence tweenseq_hp;
    engine::Sequence tweenseq_mp;
    engine::Vector2 defaultsize_{};
};

}  // namespace plumvale
