// Synergy directors: the visuals of the six class synergies, shared by both sides: auras on the
// counted members, bursts when a member joins or a step is reached, each job's trigger state
// (archer stacks, healer gauge, summoner sign) and the synergy casts through their action roots.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "battle/GroupType.h"
#include "battle/ISynergyVisual.h"
#include "battle_view/IInGameFlow.h"
#include "battle_view/ISkillEventSubscriber.h"
#include "battle_view/SceneLookup.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Renderer.h"
#include "ui/ParticleController.h"

namespace plumvale {

class InGameCharacter;
class KnightCondition_HpIncrease;
class SideSpots;
class SkillEventSubject;
class SynergyRoot;

/// The base of the six directors, components of the scene object "SynergyDirector". Templates
/// are inactive scene objects copied for each use. The aura table is shared by both sides, so a
/// membership change on one side also removes the other side's auras of this job until that
/// side changes again (visual only). Main thread only.
class SynergyDirector : public engine::Component, public ISynergyVisual, public ISkillEventSubscriber {
public:
    static constexpr const char* kObjectName = "SynergyDirector";
    /// Scaled seconds a burst stays.
    static constexpr float kBurstSeconds = 1.2f;

    /// The burst of each step (entry step - 1).
    std::vector<engine::Ref<engine::GameObject>> Test_Spawn;
    /// The aura kept on each counted member.
    engine::Ref<engine::GameObject> Test_Aura;
    /// Played once per burst call.
    engine::SoundClip sfx_active;
    /// The action root of a cast (a KnightSynergyRoot for the knight director).
    engine::Ref<SynergyRoot> prefab_actionRoot;
    /// Passed to every root made: the cast lands whole when the root starts.
    bool landCastsAtOnce = false;

    // ISynergyVisual
    void OnLoopStart(const std::shared_ptr<SynergyCondition>& condition) override;
    void OnLoopEnd(const std::shared_ptr<SynergyCondition>& condition) override;
    void SendCondition(const std::shared_ptr<SynergyCondition>& condition) override;
    void OnCharacterDead(BattleMode_Character& character) override;
    /// Plays the cast through a new action root; returns the root's Duration.
    float ShowActionEffect(const std::shared_ptr<SynergyCondition>& condition,
                           const std::shared_ptr<BattleMode_ActiveSynergyAction>& action) override;
    void ShowAuraEffects(const std::vector<std::shared_ptr<BattleMode_Character>>& effectedCharacters,
                         int step) override;
    void ShowSpawnEffects(const std::vector<std::shared_ptr<BattleMode_Character>>& effectedCharacters,
                          int step) override;
    void ShowSpawnEffects(BattleMode_Character& character, int step) override;

    // ISkillEventSubscriber
    void SubscribeEventSubject() override;
    void UnSubscribeEventSubject() override;
    void OnSkillEventStart(eSubscriberType) override {}
    void OnSKillEventEnd() override {}

    /// The piece moved to another cell: its aura follows.
    void ChangeAuraPos(InGameCharacter& character);
    /// Removes every aura.
    void Clear();
    void PlaySFX(const engine::SoundClip& clip);
    /// Live auras (both sides).
    std::size_t AuraCount() const { return ActiveAuras.size(); }
    /// The aura of `unit`, or null.
    ParticleController* AuraOf(const BattleMode_Character& unit) const;

protected:
    /// The root made for `action`, initialised and played; null without a template.
    SynergyRoot* MakeRoot(const std::shared_ptr<BattleMode_ActiveSynergyAction>& action);
    /// Plays a root made by MakeRoot and returns its Duration.
    static float PlayRoot(SynergyRoot* root);
    eGameState GameState();
    SkillEventSubject* SkillSubject() { return skillsubject.Get(); }
    SideSpots* Spots();
    /// A live copy of `prefab` with a ParticleController, `Init` done.
    static ParticleController* MakeParticles(const engine::GameObject& prefab, engine::GameObject* parent);

private:
    struct Aura {
        std::weak_ptr<BattleMode_Character> unit;
        engine::Ref<InGameCharacter> piece;
        engine::Ref<ParticleController> controller;
    };
    void AddAura(const std::shared_ptr<BattleMode_Character>& unit);
    void RemoveAura(std::map<const BattleMode_Character*, Aura>::iterator entry);
    void Burst(BattleMode_Character& unit, int step);

    SceneLookup<IInGameFlow> InGameFlow;
    SceneLookup<SkillEventSubject> skillsubject;
    SceneLookup<SideSpots> sideSpots;
    std::map<const BattleMode_Character*, Aura> ActiveAuras;
};

class KnightDirector final : public SynergyDirector {
public:
    /// Keeps the side's HP record.
    void SendCondition(const std::shared_ptr<SynergyCondition>& condition) override;
    /// Plays the cast through a KnightSynergyRoot that also lowers the enemies' crit.
    float ShowActionEffect(const std::shared_ptr<SynergyCondition>& condition,
                           const std::shared_ptr<BattleMode_ActiveSynergyAction>& action) override;
    /// Whether the unit is a counted member of its side's knight synergy at a step above 0.
    bool IsContain(const BattleMode_Character& character) const;

    std::array<std::shared_ptr<KnightCondition_HpIncrease>, 2> Condition{};
};

class WizardDirector final : public SynergyDirector {};
class ThiefDirector final : public SynergyDirector {};

class ArcherDirector final : public SynergyDirector {
public:
    /// The stack-1 and stack-2 indicators.
    std::vector<engine::Ref<engine::GameObject>> prefab_archer_condition;

    /// Shows the member's stack (created on first use above its Top anchor).
    void SendCondition(const std::shared_ptr<SynergyCondition>& condition) override;
    void OnCharacterDead(BattleMode_Character& character) override;
    void OnLoopEnd(const std::shared_ptr<SynergyCondition>& condition) override;
    void OnSkillEventStart(eSubscriberType type) override;
    void OnSKillEventEnd() override;
    /// The indicators of `piece` (empty when it has none).
    std::vector<ParticleController*> IndicatorsOf(const InGameCharacter& piece) const;

private:
    struct ConditionEffects {
        engine::Ref<InGameCharacter> piece;
        std::vector<engine::Ref<ParticleController>> conditions;
    };
    void DestroyIndicators(ConditionEffects& effects);
    std::map<const InGameCharacter*, ConditionEffects> character_stack;
};

class HealerDirector final : public SynergyDirector {
public:
    static constexpr const char* kMaskProperty = "_Mask_Value";
    static constexpr const char* kMagicChild = "Magic_1";

    /// Entry 0: the gauge circle.
    std::vector<engine::Ref<engine::GameObject>> perfab_condition;
    engine::SoundClip sFx_spawn;

    void OnLoopStart(const std::shared_ptr<SynergyCondition>& condition) override;
    void OnLoopEnd(const std::shared_ptr<SynergyCondition>& condition) override;
    void SendCondition(const std::shared_ptr<SynergyCondition>& condition) override;
    /// 0 without playing when the synergy is off or the side has no circle.
    float ShowActionEffect(const std::shared_ptr<SynergyCondition>& condition,
                           const std::shared_ptr<BattleMode_ActiveSynergyAction>& action) override;
    void OnSkillEventStart(eSubscriberType type) override;
    void OnSKillEventEnd() override;

    ParticleController* Circle(GroupType side) const;
    /// The gauge value shown for `side`; none without a circle.
    std::optional<float> Gauge(GroupType side) const;

private:
    void DestroyCircle(int side);
    void SetGauge(int side, float value);
    std::array<engine::Ref<ParticleController>, 2> groupConditionEffect{};
    std::array<engine::Ref<engine::Renderer>, 2> render_magic1{};
};

class SummonerDirector final : public SynergyDirector {
public:
    /// Entry 0: the standing sign; entry 1: the closing burst.
    std::vector<engine::Ref<engine::GameObject>> prefab_summoner_condition;
    engine::SoundClip sFx_spawn;
    /// Scaled seconds the closing burst stays.
    static constexpr float kClosingSeconds = 1.0f;

    void OnLoopStart(const std::shared_ptr<SynergyCondition>& condition) override;
    void OnLoopEnd(const std::shared_ptr<SynergyCondition>& condition) override;
    void SendCondition(const std::shared_ptr<SynergyCondition>& condition) override;
    void OnSkillEventStart(eSubscriberType type) override;
    void OnSKillEventEnd() override;

    /// [side][0 standing sign, 1 closing burst].
    ParticleController* Sign(GroupType side, int index) const;

private:
    void CloseSign(int side);
    std::array<std::array<engine::Ref<ParticleController>, 2>, 2> groupConditionEffect{};
};

}  // namespace plumvale
