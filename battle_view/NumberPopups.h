// Number popups and floating labels over battle pieces: BattleFontSpawner with its pooled
// BattleFont numbers, and EffectLabelManager with its pooled EffectLabelItem words. Items one piece
// gets within one frame stack upwards; the stacking is forgotten at the end of every frame.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle_view/ISkillEventSubscriber.h"
#include "battle_view/SceneLookup.h"
#include "battle_view/eStateAbility.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Color.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/media/Animator.h"
#include "engine/ui/TextMesh.h"
#include "gamedata/definitions/CharacterEnums.h"

namespace plumvale {

class InGameCharacter;
class InGameTimeController;
class SkillEventSubject;

enum class eFontType { DMG_Heal = 0, DMG_Normal = 1, DMG_Critical = 2, MpInc = 3, MpDec = 4, End = 5 };

struct GradientColor {
    engine::Color Top = engine::Color::White();
    engine::Color Bottom = engine::Color::White();
    std::array<engine::Color, 2> Colors() const { return {Top, Bottom}; }
};

class BattleFontSpawner;

/// One number popup. Its template's animations end by calling "ReturnPool"; a cut-in start
/// returns it at once.
class BattleFont final : public engine::Copyable<BattleFont>, public ISkillEventSubscriber {
public:
    static constexpr const char* kCriticalAnimation = "FontAnimation";
    static constexpr const char* kNormalAnimation = "FontAnimation_Normal";

    /// Keeps the spawner and finds the text and the animator.
    void Init(BattleFontSpawner& owner);
    /// Registers for cut-ins, picks the animator's clock, writes the value ("G": a minus sign
    /// only when negative) with the gradient at `size`, moves to `position` and plays `animation`.
    void SetValues(int value, const std::array<engine::Color, 2>& gradient, engine::Vector3 position, float size,
                   const std::string& animation);
    /// Back to the pool while active.
    void ReturnPool();

    void SubscribeEventSubject() override;
    void UnSubscribeEventSubject() override;
    void OnSkillEventStart(eSubscriberType type) override;
    void OnSKillEventEnd() override {}

    engine::TextMesh* TextMesh() const { return textMesh.Get(); }
    engine::Animator* GetAnimator() const { return animator.Get(); }

protected:
    void Awake() override;

private:
    engine::Ref<engine::TextMesh> textMesh;
    engine::Ref<engine::Animator> animator;
    engine::Ref<BattleFontSpawner> spawner;
};

/// The scene's number popups. Main thread only.
class BattleFontSpawner final : public engine::Copyable<BattleFontSpawner> {
public:
    // Set in the scene.
    std::shared_ptr<const engine::ObjectTemplate> fontPrefab;
    float size_normal = 6.5f;
    std::array<GradientColor, 5> ColorGradient{};
    float yGap = 0.4f;

    /// A popup of `value` above the target's Top anchor, stacked over those it got this frame.
    /// A type outside 0 to 4 shows the plain value with the normal look.
    void Spawn(int value, eFontType type, InGameCharacter& target);
    void ReturnPool(BattleFont& font);

    SkillEventSubject* SkillSubject();
    InGameTimeController* TimeController();
    /// The popups spawned for `target` in this frame.
    std::size_t CurrentFrameCount(const InGameCharacter& target) const;

protected:
    void OnEnable() override;

private:
    engine::Routine ForgetAtFrameEnd();

    SceneLookup<SkillEventSubject> skillsubject;
    SceneLookup<InGameTimeController> timecontroller;
    std::map<const InGameCharacter*, std::vector<engine::Ref<BattleFont>>> curFrameFonts;
};

/// One floating label. Its template's animation "LabelAnimation" ends by calling "Despawn".
class EffectLabelItem final : public engine::Copyable<EffectLabelItem> {
public:
    static constexpr const char* kTextChild = "LabelText";
    static constexpr const char* kAnimation = "LabelAnimation";

    void SetLabelData(const std::string& text, engine::Color color, float size);
    /// Local position (x, y, 0), then the label animation from its start.
    void InitTween(float x, float y);
    /// Back to the pool.
    void Despawn();
    engine::TextMesh* tmp_desc();

protected:
    void Awake() override;

private:
    engine::Ref<engine::TextMesh> text_;
    engine::Ref<engine::Animator> animator;
};

/// The scene's floating labels. Main thread only.
class EffectLabelManager final : public engine::Copyable<EffectLabelManager> {
public:
    // Set in the scene.
    std::shared_ptr<const engine::ObjectTemplate> itemPrefab;
    engine::Color color_buff = engine::Color::White();
    engine::Color color_debuff = engine::Color::White();
    engine::Color color_state_positive = engine::Color::White();
    engine::Color color_state_negative = engine::Color::White();
    float yGap = 40.0f;
    float size_default = 3.6f;
    float size_stateability = 4.0f;

    /// The row bonus of the tile (index / 3): damage line first, resistance line second; a
    /// label is shown even when both are 0 (blank).
    void SpawnPositionEffectLabel(InGameCharacter& target, int tileIndex);
    void SpawnBuffLabel(InGameCharacter& target, BuffStats stat);
    void SpawnDeBuffLabel(InGameCharacter& target, BuffStats stat);
    void SpawnStateLabel(InGameCharacter& target, eStateAbility state);

    /// The row label's text for a bonus and a resistance given as fractions.
    static std::string PositionText(float damageBonus, float resistance);
    std::size_t CurrentFrameCount(const InGameCharacter& target) const;

protected:
    void OnEnable() override;

private:
    void Spawn(InGameCharacter& target, const std::string& text, engine::Color color, float size);
    engine::Routine ForgetAtFrameEnd();

    std::map<const InGameCharacter*, std::vector<engine::Ref<EffectLabelItem>>> curFrameLabel;
};

}  // namespace plumvale
