// ConditionStatus: the HP and MP bars above a battle piece, each with a trailing bar that follows
// a drop after a short pause on the unscaled clock.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/SpriteRenderer.h"

namespace plumvale {

class InGameCharacter;

/// Bar widths are drawn sizes (f x full width, full height), never scales. Hidden after
/// Initialize. Main thread only.
class ConditionStatus final : public engine::Copyable<ConditionStatus> {
public:
    static constexpr const char* kHpName = "HPProgress";
    static constexpr const char* kMpName = "MPProgress";
    static constexpr const char* kHpDirectName = "HPProgressDirect";
    static constexpr const char* kMpDirectName = "MPProgressDirect";
    static constexpr float kFadeSeconds = 0.5f;

    // Set in the template.
    float size_x = 1.0f;
    float size_y = 0.1f;
    engine::Ref<engine::GameObject> Mp;
    /// Seconds before a trailing bar follows, and seconds it takes.
    float DirectDelay = 0.2f;
    float DirectProgressDuration = 0.2f;
    engine::Ease easeType = engine::Ease::Linear;

    /// Raised after every show or hide.
    std::function<void(bool)> onVisible;

    /// Gathers the bars, HP full and MP empty, hidden. Runs once (also when the component wakes).
    void Initialize();
    /// Listens to the piece's HP, MP and bar-visibility callbacks.
    void SetEvent(InGameCharacter& character);
    /// The HP bar at cur / max; with showDirect the trailing bar follows, else it snaps.
    void UpdateHPProgress(int cur, int max, bool showDirect);
    /// As for HP, but nothing while the MP object is off, and without showDirect a running
    /// trailing animation is left alone.
    void UpdateMPProgress(float cur, int max, bool showDirect);
    /// Shows (completing a running death fade, whose end hides again) or hides the bars.
    void SetVisible(bool value);
    void SetMPProgress(bool on);
    /// Every bar fades out over 0.5 s and is then disabled.
    void FadeOut();
    void FadeIn();

    engine::SpriteRenderer* HpProgress() const { return hp_.Get(); }
    engine::SpriteRenderer* MpProgress() const { return mp_.Get(); }
    engine::SpriteRenderer* HpProgressDirect() const { return hpDirect_.Get(); }
    engine::SpriteRenderer* MpProgressDirect() const { return mpDirect_.Get(); }
    const std::vector<engine::Ref<engine::SpriteRenderer>>& Renders() const { return renders_; }

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override { Initialize(); }

private:
    void Follow(engine::SpriteRenderer* front, engine::SpriteRenderer* back, engine::Sequence& slot,
                engine::Vector2 start);

    std::vector<engine::Ref<engine::SpriteRenderer>> renders_;
    engine::Ref<engine::SpriteRenderer> hp_, mp_, hpDirect_, mpDirect_;
    engine::Sequence tweenseq_hp;
    engine::Sequence tweenseq_mp;
    engine::Vector2 defaultsize{};
    bool initialized_ = false;
};

}  // namespace plumvale
