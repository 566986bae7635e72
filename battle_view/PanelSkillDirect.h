// PanelSkillDirect: the cut-in banner with the skill's name and icon, sliding in from the
// caster's side of the screen.
#pragma once

#include "battle/GroupType.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/CanvasGroupControl.h"

namespace plumvale {

class BattleMode_Character;
class EffectCurve;

/// The resting layout (vOffset) is the anchored position the panel has when it wakes. Slides
/// follow the tween defaults, so during a cut-in they run in real time at the battle speed.
class PanelSkillDirect : public engine::Copyable<PanelSkillDirect, CanvasGroupControl> {
public:
    /// Units the banner travels from beyond the screen edge.
    static constexpr float kSlideDistance = 352.0f;
    static constexpr float kSlideSeconds = 0.35f;

    /// Fills the banner for `characterCore`: its active skill's name and icon, and its side.
    /// A unit without a definition logs an error and leaves the banner as it was.
    void SetChar(const BattleMode_Character& characterCore);
    /// Slides in from the side of the last caster (a running slide-out is dropped).
    void Open() override;
    /// Slides back out; at its end alpha 0 and input off (a running slide-in is dropped).
    void Close() override;

    engine::RectTransform* RectTF();
    engine::Text* TextSkillName() const { return textSkillName.Get(); }
    engine::Text* TextSkillDesc() const { return textSkillDesc.Get(); }
    engine::Image* SkillIcon() const { return imgSkillIcon.Get(); }
    GroupType CurGroup() const { return curGroup; }
    void SetCurGroup(GroupType group) { curGroup = group; }
    engine::Vector2 RestOffset() const { return vOffset; }

protected:
    void Awake() override;

private:
    engine::Ref<engine::Text> textSkillName;
    engine::Ref<engine::Text> textSkillDesc;
    engine::Ref<engine::Image> imgSkillIcon;
    engine::Ref<EffectCurve> effectCurve;
    GroupType curGroup = GroupType::Left;
    engine::Ref<engine::RectTransform> rt;
    engine::Vector2 vOffset{};
    engine::Tween tween_open;
    engine::Tween tween_close;
};

}  // namespace plumvale
