// Effect roots: the scene object that plays one action of a fighter (a basic attack, a skill
// cast) or of a side (a synergy cast) through its effect sequence, spawning effect objects,
// playing sounds and the caster's animation, and landing the action's hits in the battle.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/GroupType.h"
#include "battle_view/EffectSequence.h"
#include "battle_view/IInGameTimeFollower.h"
#include "battle_view/SceneLookup.h"
#include "battle_view/eSpineCharacterAni.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioSource.h"
#include "engine/story/SequenceOperations.h"
#include "engine/story/SequenceScript.h"
#include "gamedata/definitions/CharacterInfo.h"
#include "gamedata/definitions/eIngameVoice.h"

namespace plumvale {

class BackgroundDirector;
class BattleMode_ActiveSkillAction;
class BattleMode_ActiveSynergyAction;
class BattleMode_BasicAttack;
class BattleMode_Character;
class CameraDirector;
class EffectObject;
class InGameCharacter;
class InGameTimeController;
class KnightCondition_CritDecrease;
class PanelSkillDirect;
class SkillEventSubject;
class TileManager;
enum class eShakeType;

/// The fighter piece that shows `unit`: its visual when that is a piece, or the piece on the
/// object of the component that is its visual; null otherwise.
InGameCharacter* PieceOf(const BattleMode_Character* unit);

/// The base of the three roots. A root is made from its template (which carries the effect and
/// sound lists and the sequence), bound to its action, then started with Play; the sequence
/// calls the operations below by name and the root removes itself at its end. A root never owns
/// the pieces it names. Scene component; main thread only.
class EffectRoot : public engine::Copyable<EffectRoot>, public IInGameTimeFollower {
public:
    /// The active scene in which roots are previewed outside a battle.
    static constexpr const char* kPreviewScene = "CharPrefabSimulator";
    /// Real seconds between DestroySelf and the removal.
    static constexpr float kDestroyDelay = 0.5f;

    /// Effect object templates by the sequence's effect index (set on the template).
    std::vector<engine::Ref<EffectObject>> effectPrefabs;
    /// Sounds by the sequence's sound index (set on the template).
    std::vector<engine::SoundClip> audioclips;
    /// The sequence the root plays (set on the template).
    std::shared_ptr<const engine::SequenceScript> sequence;
    /// Lands the whole action with ratio 1 when it starts and ignores the sequence's hits: the
    /// presented battle that must equal the headless one.
    bool landAtOnce = false;

    /// The acting piece (may be none), the main target and all targets.
    engine::Ref<InGameCharacter> caster;
    engine::Ref<InGameCharacter> MainTarget;
    std::shared_ptr<const CharacterDatas::CharacterInfo> casterInfo;

    /// The shares of the action this root has landed so far, and how many landings that took.
    float LandedShare() const { return landedShare_; }
    int Landings() const { return landings_; }

    /// Every target piece; empty at first.
    std::vector<engine::Ref<InGameCharacter>>& Targets() { return targets; }

    /// Raises the sequence event "Play" on the root's object, after binding the sequence to this
    /// root. With `landAtOnce` the action lands first. False when the sequence does not fit this
    /// root (logged) or there is none.
    bool Play();

    // ---- Offered to the sequence --------------------------------------------------------------

    /// Spawns and starts effect `index` aimed at the main target.
    virtual void PlayEffect(int index);
    /// Spawns effect `index` for `target`, registers it for cut-ins and starts it.
    virtual void PlayEffect(int index, InGameCharacter* target);
    /// Sound `index` on the root's source at the battle speed; once per target with
    /// `isDuplicating` on a root with a target list. Nothing while sound effects are off.
    void PlaySFX(int index, bool isDuplicating);
    void PlayCasterVoice(eIngameVoice voicetype);
    /// The caster's animation once (a monster's attack and skill by its job's form).
    void PlayCasterAnimation(eSpineCharacterAni animationName, bool returnToPreState = true);
    /// Lands the share `ratio` of the action (nothing on the base).
    virtual void ProcessAction(float ratio);
    /// Leaves the time control and removes the root 0.5 s of real time later (not in the
    /// preview scene).
    void DestroySelf();
    InGameCharacter* GetCaster() const;
    /// Writes "RealizeDamageThrow : {ratio}" to the log.
    void RealizeDamageThrow(float ratio);
    void SetCharacters(InGameCharacter* casterPiece, InGameCharacter* target,
                       std::shared_ptr<const CharacterDatas::CharacterInfo> casterData);
    void SetCharacters(InGameCharacter* casterPiece, InGameCharacter* mainTarget,
                       const std::vector<InGameCharacter*>& targetPieces,
                       std::shared_ptr<const CharacterDatas::CharacterInfo> casterData);
    void ResetTarget();

    /// A new effect object of template `index` placed for the caster and `target`, from the pool;
    /// null (with an error) for an index the list does not hold.
    EffectObject* SpawnNewEffectObject(int index, InGameCharacter* target);
    /// The same for a side's action.
    EffectObject* SpawnNewEffectObject(int index, GroupType groupType, InGameCharacter* target);

    void Follow() override;
    void UnFollow() override;
    /// Nothing: a root has no animation of its own.
    void SetUnScaledTime(bool) override {}

    engine::AudioSource& audioSource();
    InGameTimeController* TimeController();
    TileManager* tileManager();
    void SetTileManager(TileManager* value);
    /// The current skill speed (1 without a time control).
    float SkillTimeScale();

protected:
    virtual eEffectSequenceKind SequenceKind() const { return eEffectSequenceKind::BasicAttack; }
    /// Binds this root's own operations; the base binds those every root offers.
    virtual void BindOperations(engine::SequenceOperations& operations);
    /// Whether PlaySFX duplicates over the target list.
    virtual bool HasTargetList() const { return false; }
    /// With `isDuplicating`, effect `index` once per target in list order (none for an empty
    /// list); otherwise once at the main target.
    void PlayEffectOnTargets(int index, bool isDuplicating);
    /// The sequence's hit: the share, unless the whole action already landed.
    void SequenceHit(float ratio);
    /// Caster, main target and casterInfo from the action's units.
    void BindUnits(const BattleMode_Character* casterUnit, const BattleMode_Character* targetUnit);

    std::vector<engine::Ref<InGameCharacter>> targets;

private:
    void PlayOneShotClip(int index);
    /// An active copy of effect template `index` from its pool, turned towards a player target
    /// when the template looks at it; null with `error` logged when the list has no such entry.
    EffectObject* TakeEffect(int index, InGameCharacter* target, const std::string& error);
    static bool InPreviewScene();

    /// Lands `ratio` through ProcessAction and counts it.
    void Land(float ratio);

    float landedShare_ = 0.0f;
    int landings_ = 0;
    engine::Ref<engine::AudioSource> audiosource;
    SceneLookup<TileManager> tiles;
    SceneLookup<InGameTimeController> tc;
};

/// Plays one basic attack; its sequence lands the hit shares and ends with DestroySelf.
class BasicAttackRoot final : public engine::Copyable<BasicAttackRoot, EffectRoot> {
public:
    /// Binds caster, main target and the attack.
    void Initialize(std::shared_ptr<BattleMode_BasicAttack> attack);
    /// The attack's share `ratio`; without an attack, the preview reaction on the main target.
    void ProcessAction(float ratio) override;

    std::shared_ptr<BattleMode_BasicAttack> action;
};

/// Plays one skill cast during its cut-in; its sequence waits on real time, lands the shares
/// and ends with OnEffectEnd, which ends the cut-in.
class SkillRoot final : public engine::Copyable<SkillRoot, EffectRoot> {
public:
    /// Nominal cut-in length in battle seconds.
    float SkillEventDuration = 3.0f;

    /// Binds caster, main target and targets, fills the cut-in banner and, with a hub, starts
    /// the cut-in (world time freezes from here on).
    void Initialize(std::shared_ptr<BattleMode_ActiveSkillAction> cast, SkillEventSubject* eventSubject);
    void ProcessAction(float ratio) override;
    using EffectRoot::PlayEffect;
    /// Once per target with `isDuplicating` (none for an empty list), else at the main target.
    void PlayEffect(int index, bool isDuplicating);
    /// Ends the cut-in (with a hub), then DestroySelf.
    void OnEffectEnd();
    /// SkillEventDuration in real seconds at the current speed.
    float GetEventDuration();
    /// `time` battle seconds in real seconds at the current speed.
    float GetEventScaledTime(float time);
    void SetBackgroundBlackOut(bool value);
    void ShakeCamera(eShakeType type);
    void ZoomInOutCamera(float zoomRatio, float induration, float outduration, float delay, int inEase, int outEase);
    void FlashCamera(float duration);
    void OpenSkillPanel() {}
    void CloseSkillPanel() {}

    std::shared_ptr<BattleMode_ActiveSkillAction> action;
    SkillEventSubject* EventSubject() const { return eventSubject.Get(); }

protected:
    eEffectSequenceKind SequenceKind() const override { return eEffectSequenceKind::Skill; }
    void BindOperations(engine::SequenceOperations& operations) override;
    bool HasTargetList() const override { return true; }

private:
    engine::Ref<SkillEventSubject> eventSubject;
    SceneLookup<CameraDirector> cameraDirector;
    SceneLookup<BackgroundDirector> backgroundDirector;
    SceneLookup<PanelSkillDirect> skillpanel;
};

/// Plays one synergy cast; its sequence applies the cast once (ProcessAction) and ends with
/// OnDirectingEnd.
class SynergyRoot : public engine::Copyable<SynergyRoot, EffectRoot> {
public:
    /// Scaled seconds the battle loop pauses for this cast (set on the template).
    float Duration = 0.0f;
    /// Passed to effect objects started for a side (set on the template).
    bool UpdateEffectsLayer = false;

    /// Binds the cast: the caster piece (when the cast has one) and one target entry per target
    /// of the cast, in its order.
    void Initialize(std::shared_ptr<BattleMode_ActiveSynergyAction> cast);
    using EffectRoot::PlayEffect;
    /// At the first target; nothing without targets.
    void PlayEffect(int index) override;
    /// The caster's form for a cast with a caster, the side's form otherwise.
    void PlayEffect(int index, InGameCharacter* target) override;
    /// Once per target with `isDuplicating`, else at the first target.
    void PlaySynergyEffect(int index, bool isDuplicating);
    /// Applies the whole cast; the ratio is ignored.
    void ProcessAction(float ratio) override;
    /// Removes the root 3 seconds of game time later.
    void OnDirectingEnd();

    std::shared_ptr<BattleMode_ActiveSynergyAction> action;

protected:
    eEffectSequenceKind SequenceKind() const override { return eEffectSequenceKind::Synergy; }
    void BindOperations(engine::SequenceOperations& operations) override;
    bool HasTargetList() const override { return true; }
};

/// The knight's root: also lowers the enemies' crit (ProcessExtraAction).
class KnightSynergyRoot final : public engine::Copyable<KnightSynergyRoot, SynergyRoot> {
public:
    std::shared_ptr<KnightCondition_CritDecrease> condition;
    void ProcessExtraAction();

protected:
    eEffectSequenceKind SequenceKind() const override { return eEffectSequenceKind::KnightSynergy; }
    void BindOperations(engine::SequenceOperations& operations) override;
};

}  // namespace plumvale
