// UI_BossStatus: the boss banner of a round with a boss: its portrait spins and grows in, its bars
// stretch open, the portrait turns grey at zero HP and the bars hide during a skill cut-in.
#pragma once

#include <string>

#include "battle_scene/UIConditionStatus.h"
#include "battle_view/ISkillEventSubscriber.h"
#include "battle_view/SceneLookup.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Curve.h"
#include "engine/ui/Image.h"

namespace plumvale {

class IBoardPiece;
class SkillEventSubject;

/// A scene component, hidden until a boss round starts; it then follows that boss until the
/// scene ends. The entrance runs on the unscaled clock. Main thread only.
class UI_BossStatus final : public engine::Copyable<UI_BossStatus>, public ISkillEventSubscriber {
public:
    /// The portrait's rotation about the screen axis when the entrance starts, in degrees.
    static constexpr float kStartRotation = -90.0f;

    // Set in the scene.
    engine::Ref<engine::Image> image_character;
    /// The grey material's id.
    std::string grayscale = "Grayscale";
    float duration_icon = 0.5f;
    float duration_bar = 0.5f;
    engine::Curve curve_icon_rotation;
    engine::Curve curve_icon_scale;
    engine::Curve curve_bar;

    /// Shows and follows `boss` (its bars, its portrait for its grade), or hides the banner when
    /// there is no boss or it has no character id. Registers with the skill-event hub either way.
    void Set(IBoardPiece* boss);

    /// The bars among the children, taken on first use.
    UIConditionStatus* conditionstatus();

    void SubscribeEventSubject() override;
    void UnSubscribeEventSubject() override;
    void OnSkillEventStart(eSubscriberType type) override;
    void OnSKillEventEnd() override;

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    void PlayEntrance();

    engine::Ref<UIConditionStatus> conditionstatus_;
    engine::Vector3 localScale_{1.0f, 1.0f, 1.0f};
    SceneLookup<SkillEventSubject> es;
};

}  // namespace plumvale
