// BattleMode_GroupSynergyManager: a side's six class synergies and their queue of synergy casts.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <memory>

#include "battle/BattleEnums.h"
#include "battle/BattleMode_ActiveSynergyAction.h"
#include "battle/BattleMode_JobSynergy.h"
#include "battle/BattlePool.h"
#include "battle/ISynergyVisual.h"
#include "battle/SynergyCondition.h"
#include "battle/VisualRef.h"

namespace plumvale {

class BattleMode_ActiveSkillAction;
class BattleMode_Character;
class BattleMode_CharacterGroup;
class ConstValueSO;

/// Owned by its side, for the whole stage; owns the six synergies (index = JobType) and the
/// queue, which the battle loop plays at the start of every frame. A unit whose job is not
/// one of the six joins no synergy. Main thread only.
class BattleMode_GroupSynergyManager {
public:
    using UnitPtr = std::shared_ptr<BattleMode_Character>;

    /// One queued cast: which synergy (and visual) plays it, its condition and the cast.
    struct ActionEvent {
        JobType job = JobType::None;
        std::shared_ptr<SynergyCondition> condition;
        std::shared_ptr<BattleMode_ActiveSynergyAction> action;
    };

    /// Builds the six synergies, synergy i talking to `_visuals[i]`. They read the synergy
    /// tables from `constants`; without it, from the character-constants asset (and with no
    /// asset either, from an empty set of tables).
    BattleMode_GroupSynergyManager(BattleMode_CharacterGroup& _group, std::array<VisualRef<ISynergyVisual>, 6> _visuals,
                                   std::shared_ptr<const ConstValueSO> constants = nullptr);
    ~BattleMode_GroupSynergyManager();
    BattleMode_GroupSynergyManager(const BattleMode_GroupSynergyManager&) = delete;
    BattleMode_GroupSynergyManager& operator=(const BattleMode_GroupSynergyManager&) = delete;

    /// Membership: before the unit joins the side, and before it leaves. Each also refreshes
    /// the knights' HP bonus when the unit is a knight.
    void AddJobCharacter(const UnitPtr& _character);
    void RemoveJobCharacter(const UnitPtr& _character);

    /// Unit triggers, forwarded to the synergy of `_jobType` (knight HP refresh, archer count,
    /// thief crit).
    void UpdateSynergyCondition(JobType _jobType, const UnitPtr& _main, const UnitPtr& _target);
    /// The frame-time trigger (summoner), scaled seconds; a synergy below step 1 runs no timer
    /// and is not told. Inline: the battle loop calls it for both sides every frame.
    void UpdateSynergyCondition(JobType _jobType, float _delta) {
        BattleMode_JobSynergy* synergy = Synergy(_jobType);
        if (synergy != nullptr && synergy->Step > 0) synergy->UpdateSynergyCondition(_delta);
    }
    /// The skill trigger (wizard).
    void UpdateSynergyCondition(JobType _jobType, const std::shared_ptr<BattleMode_ActiveSkillAction>& _skillAction);
    /// A basic-attack hit taken by a unit of this side (healer).
    void UpdateSynergyCondition(const UnitPtr& _main);
    /// A unit of this side died (after its death handler, before its death is shown).
    void OnGroupCharacterDead(BattleMode_Character& _character);

    void SetTargetGroup(const std::shared_ptr<BattleMode_CharacterGroup>& _group) { targetGroup = _group; }
    void AddActionEvent(ActionEvent info);
    bool IsSynergyActionExist() const { return !actionQueue.empty(); }
    /// Plays the oldest queued cast through its job's visual and returns the visual's pause in
    /// scaled seconds; 0 for an empty queue or a missing visual (the cast then has no effect).
    float ExecuteAction();
    /// A battle starts: the six synergies in job order arm their triggers.
    void OnLoopStart();
    /// A side has been wiped out: the six synergies in job order disarm.
    void OnLoopEnd();
    /// Empties the six synergies and the queue.
    void ClearAll();
    /// The current step (0..3) of a job's synergy; 0 for a job outside the six.
    int GetJobStep(JobType jobType) const;
    /// The synergy of a job; null for a job outside the six.
    BattleMode_JobSynergy* Synergy(JobType jobType) const {
        const auto index = static_cast<std::size_t>(jobType);
        return index < synergies.size() ? synergies[index].get() : nullptr;
    }

    std::array<std::shared_ptr<BattleMode_JobSynergy>, 6> synergies;
    BattleMode_CharacterGroup& myGroup;
    /// The opposing side, set at every battle start; held weakly.
    std::weak_ptr<BattleMode_CharacterGroup> targetGroup;
    std::deque<ActionEvent, BattlePoolAllocator<ActionEvent>> actionQueue;
};

}  // namespace plumvale
