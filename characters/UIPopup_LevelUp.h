// UIPopup_LevelUp: the player level-up celebration: the new level and three level-bound values
// before and after (maximum stamina, paid stamina refills a day, party cost), closed by a tap
// once its rows have played.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/SkeletonComponents.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Text.h"

namespace plumvale {

/// One popup object per level-up, made from the built-in template "GUI/Canvas_Levelup" and
/// destroyed by its close. Animations run on unscaled time, so the popup plays while the
/// battle's time scale is 0. Main thread only.
class UIPopup_LevelUp final : public engine::Copyable<UIPopup_LevelUp>, public engine::PointerReceiver {
public:
    static constexpr const char* kComponentName = "UIPopup_LevelUp";
    static constexpr const char* kTemplate = "GUI/Canvas_Levelup";
    static constexpr float kFadeSeconds = 0.25f;
    static constexpr float kRowSeconds = 0.15f;

    /// Maximum stamina, paid stamina refills a day, party cost.
    std::vector<engine::Ref<engine::GameObject>> levelupList;
    std::vector<engine::Ref<engine::Text>> text_prevValues;
    std::vector<engine::Ref<engine::Text>> text_nextVales;
    engine::Ref<engine::Text> text_nextLevel;
    engine::Ref<engine::Text> text_touch;
    engine::Ref<engine::SkeletonGraphic> skeleton;
    engine::Ref<engine::ParticleSystem> particle;
    engine::SoundClip sound;
    engine::SoundClip sound_reward;
    std::vector<engine::Ref<engine::ParticleSystem>> particle_item;
    bool ableClose = false;
    engine::Ref<engine::CanvasGroup> cg;

    /// The three compared values of `level`, formatted "N0"; a level without its level row or
    /// stamina-buy row leaves those values empty (logged).
    static std::vector<std::string> Values(std::int32_t level);

    /// Fills the popup for a rise from `prevlevel` to `curlevel`; opens it when `open`.
    void Set(std::int32_t prevlevel, std::int32_t curlevel, bool open);
    /// Fades in, then plays the title and the rows.
    void Open();
    /// Fades out, then destroys the popup's object.
    void Close();
    void PlayAni();
    /// Closes once the rows and the hint have played; earlier taps do nothing.
    void OnScreenTouch();

    bool ReceivesPointer(engine::PointerEventType type) const override;
    void OnPointerEvent(engine::PointerEvent& event) override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::CanvasGroup* Group();
    engine::Routine PlayRows();
};

}  // namespace plumvale
