// Status effects and status icons of battle pieces: BuffEffectManager puts one particle effect per
// state and damage-over-time kind on a piece, flashes the shield and plays the shield break;
// BuffIconManager rows count each timed status down with a blinking icon.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle_view/SceneLookup.h"
#include "battle_view/eStateAbility.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/media/Renderer.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteRenderer.h"
#include "gamedata/definitions/CharacterEnums.h"
#include "ui/ParticleController.h"
#include "ui/SpriteGridLayout.h"

namespace plumvale {

class InGameCharacter;
class InGameTimeController;
class SkillEventSubject;

/// One status effect on a piece. The template sets which anchor it sits on.
class BuffEffectItem : public engine::Copyable<BuffEffectItem> {
public:
    /// The anchor index of the piece (InGameCharacter::Spot) the effect sits on.
    int SpawnSpot = 0;
    engine::Ref<ParticleController> particleController;

    /// Placed at the anchor's origin, its particles drawn in the piece's column order, and hidden
    /// when a cut-in is running.
    virtual void Init(InGameCharacter& piece);
    ParticleController& Particles();
    void OnCloned(const engine::CloneMap& map) override;

protected:
    /// Everything of Init but the cut-in look.
    void Place(InGameCharacter& piece);
    SceneLookup<SkillEventSubject> SkillSubject;
};

/// A float shader property tweened from a start to an end value.
template <class T>
struct PropertyController {
    std::string PropertyName;
    engine::Curve EaseCurve;
    float Duration = 0.0f;
    T StartValue{};
    T EndValue{};
};

/// The shield's flash: the property of its renderer tweened through the renderer's overrides.
class ShieldPropertyController final : public engine::Copyable<ShieldPropertyController> {
public:
    engine::Ref<engine::Renderer> TargetRenderer;
    PropertyController<float> propertyController;

    /// Stops a running flash where it is and starts a new one.
    void TweenProperty();
    bool IsFlashing() const { return tweenCore.IsActive(); }
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Tween tweenCore;
};

/// The shield effect: it keeps showing (on skill time) for the caster and targets of a cut-in.
class ShieldEffectItem final : public engine::Copyable<ShieldEffectItem, BuffEffectItem> {
public:
    void Init(InGameCharacter& piece) override;
    /// On the unscaled clock at the skill speed (true), or on game time at speed 1.
    void SetUnScaledTime(bool value);
    ShieldPropertyController* PropertyController() const { return propertyController.Get(); }

private:
    SceneLookup<InGameTimeController> timeController;
    engine::Ref<ShieldPropertyController> propertyController;
};

/// The scene's status effects of every piece. At most one effect per kind and piece. Main thread.
class BuffEffectManager final : public engine::Copyable<BuffEffectManager> {
public:
    enum class eBuffType { Atk = 0, Crit, CDI, P_Def, M_Def, AtkDelay, None };
    /// Seconds the shield break lasts, in game time.
    static constexpr float kShieldBreakSeconds = 1.0f;

    // Set in the scene: templates by eStateAbility (the shield's carries a ShieldEffectItem), by
    // eDotType, and the shield break.
    std::array<std::shared_ptr<const engine::ObjectTemplate>, 4> prefabs_states{};
    std::array<std::shared_ptr<const engine::ObjectTemplate>, 2> prefabs_dots{};
    std::shared_ptr<const engine::ObjectTemplate> prefab_shield_destroy;
    bool isVisible = true;

    void SpawnStateAbilityEffect(eStateAbility type, InGameCharacter& piece);
    /// An error naming the piece's character id when it never had effects.
    void RemoveStateAbilityEffect(eStateAbility type, InGameCharacter& piece);
    void SpawnDotEffect(eDotType type, InGameCharacter& piece);
    void RemoveDotEffect(eDotType type, InGameCharacter& piece);
    /// Destroys every effect of the piece and forgets it.
    void ReleaseCharacter(InGameCharacter& piece);
    /// Flashes the piece's shield; a warning naming its character id when it has none.
    void ShowShieldHit(InGameCharacter& piece);
    /// The shield break at the piece's Middle anchor, gone 1 s of game time later.
    BuffEffectItem* CreateShieldDestroy(InGameCharacter& piece);
    void HideEffectsOnSkillEventStart(InGameCharacter& piece, bool isCasterOrTargets);
    void ShowEffectsOnSkillEventEnd(InGameCharacter& piece);

    /// The piece's effect of a kind, or null.
    BuffEffectItem* StateEffect(const InGameCharacter& piece, eStateAbility type) const;
    BuffEffectItem* DotEffect(const InGameCharacter& piece, eDotType type) const;
    bool HasSlots(const InGameCharacter& piece) const;

    InGameTimeController* TimeController();

private:
    struct Slots {
        engine::Ref<InGameCharacter> piece;
        std::array<engine::Ref<BuffEffectItem>, 4> states{};
        std::array<engine::Ref<BuffEffectItem>, 2> dots{};
    };
    Slots* Find(const InGameCharacter& piece);
    const Slots* Find(const InGameCharacter& piece) const;
    Slots& FindOrAdd(InGameCharacter& piece);
    BuffEffectItem* Make(const std::shared_ptr<const engine::ObjectTemplate>& prefab, InGameCharacter& piece);
    /// Makes the slot's effect when missing and activates it with isVisible.
    void SpawnIn(engine::Ref<BuffEffectItem>* slot, const std::shared_ptr<const engine::ObjectTemplate>& prefab,
                 InGameCharacter& piece);
    /// The piece's slots, or null with an error naming it.
    Slots* FindForRemoval(const InGameCharacter& piece);
    ShieldEffectItem* Shield(const InGameCharacter& piece) const;

    std::vector<Slots> dic_character_slots;
    SceneLookup<InGameTimeController> timeController;
};

/// One icon of a row: shown steadily, or counting down a timed status with a blink over its last
/// 5 seconds that gets faster, all in game time.
class BuffIconItem final : public engine::Copyable<BuffIconItem> {
public:
    /// Seconds of the first blink, of the shortest one, and of the blinking stretch.
    static constexpr float kFirstBlinkPeriod = 2.0f;
    static constexpr float kMinBlinkPeriod = 0.2f;
    static constexpr float kBlinkSeconds = 5.0f;
    static constexpr float kBlinkAlpha = 0.35f;

    /// The UI image used when the object has no sprite renderer (set in the template).
    engine::Ref<engine::Image> image_icon;
    std::function<void(BuffIconItem&)> callback_complete;
    float time = 0.0f;

    void SetSpirte(engine::SpritePtr sprite);
    void SetInfinite(engine::SpritePtr sprite) { SetSpirte(std::move(sprite)); }
    /// Shows `sprite` and counts `seconds` down; `callback` runs when the time is up.
    void SetTimer(engine::SpritePtr sprite, float seconds, std::function<void(BuffIconItem&)> callback);
    void ShowIcon(bool on);
    void StopCountdown();

    float Alpha() const;
    engine::SpriteRenderer* SpriteIcon() const { return sprite_icon.Get(); }
    const engine::Tween& BlinkTween() const { return mTween; }
    bool IsCounting() const { return counting_; }

private:
    engine::Routine Countdown();
    void SetAlpha(float alpha);
    engine::Tween Blink(float period);

    engine::Ref<engine::SpriteRenderer> sprite_icon;
    engine::Tween mTween;
    engine::RoutineHandle coBlink;
    bool counting_ = false;
};

/// The scene's icon sprites.
class BuffStateIconPrefabs final : public engine::Copyable<BuffStateIconPrefabs> {
public:
    std::vector<engine::SpritePtr> BuffIcons;    ///< by BuffEffectManager::eBuffType
    std::vector<engine::SpritePtr> DeBuffIcons;  ///< by BuffEffectManager::eBuffType
    std::vector<engine::SpritePtr> StateIcons;   ///< by eStateAbility
    std::vector<engine::SpritePtr> DotIcons;     ///< by eDotType

    /// Which buff and debuff sprite a stat shows.
    static BuffEffectManager::eBuffType BuffIconOf(BuffStats stat);
    static BuffEffectManager::eBuffType DebuffIconOf(BuffStats stat);
};

/// A row of icons laid out by a SpriteGridLayout (an enemy piece's row in the world).
class BuffIconManager : public engine::Copyable<BuffIconManager> {
public:
    engine::Ref<SpriteGridLayout> layout;

    void AddStateIcon(eStateAbility type, float time);
    void AddBuffIcon(BuffStats stat, float time);
    void AddDebuffIcon(BuffStats stat, float time);
    /// None logs a warning and adds nothing.
    void AddDotIcon(eDotType type, float time);
    /// A time above 0 counts down and removes the icon at its end; 0 or -1 stays until released.
    virtual BuffIconItem* AddIcon(engine::SpritePtr sprite, float time);
    virtual void RemoveIcon(BuffIconItem& item);
    void SetAllIconsVisible(bool on);
    void OnSkillEventStart() { SetAllIconsVisible(false); }
    void OnSKillEventEnd() { SetAllIconsVisible(true); }
    /// Removes every icon.
    void Release();

    std::size_t Count() const { return items.size(); }
    BuffIconItem* Item(std::size_t index) const;
    SkillEventSubject* SkillSubject();
    BuffStateIconPrefabs* IconPrefabs();
    void OnCloned(const engine::CloneMap& map) override;

protected:
    /// Timer or steady sprite, visibility by the cut-in, appended.
    BuffIconItem* StartIcon(BuffIconItem& item, engine::SpritePtr sprite, float time);
    std::vector<engine::Ref<BuffIconItem>> items;

private:
    engine::SpritePtr Sprite(const std::vector<engine::SpritePtr>& table, std::size_t index);
    SceneLookup<SkillEventSubject> skillsubject;
    SceneLookup<BuffStateIconPrefabs> ips;
};

/// The row on a player's HUD card: icons are copies of `prefab` under the manager's object.
class BuffIconUIManager final : public engine::Copyable<BuffIconUIManager, BuffIconManager> {
public:
    std::shared_ptr<const engine::ObjectTemplate> prefab;

    BuffIconItem* AddIcon(engine::SpritePtr sprite, float time) override;
    void RemoveIcon(BuffIconItem& item) override;
};

}  // namespace plumvale
