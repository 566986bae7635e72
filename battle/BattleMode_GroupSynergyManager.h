// BattleMode_GroupSynergyManager: a side's class synergies and their queue of synergy casts.
#pragma once

#include <array>
#include <deque>
#include <memory>

#include "battle/BattleEnums.h"
#include "battle/BattleMode_ActiveSynergyAction.h"
#include "battle/ISynergyVisual.h"
#include "battle/SynergyCondition.h"
#include "battle/VisualRef.h"

namespace plumvale {

class BattleMode_ActiveSkillAction;
class BattleMode_Character;
class BattleMode_CharacterGroup;

/// Owned by its side. The queue is played by the battle loop at the start of every frame.
/// This form holds the queue and the hooks the side, the combatant and the loop call; the six
/// job synergies plug in behind the same operations.
class BattleMode_GroupSynergyManager {
public:
    using UnitPtr = std::shared_ptr<BattleMode_Character>;

    /// One queued cast: which synergy (and visual) plays it, its condition and the cast.
    struct ActionEvent {
        JobType job = JobType::None;
        std::shared_ptr<SynergyCondition> condition;
        std::shared_ptr<BattleMode_ActiveSynergyAction> action;
    };

    BattleMode_GroupSynergyManager(BattleMode_CharacterGroup& _group,
                                   std::array<VisualRef<ISynergyVisual>, 6> _visuals);

    /// Membership: before the unit joins the side, and before it leaves.
    void AddJobCharacter(const UnitPtr& _character);
    void RemoveJobCharacter(const UnitPtr& _character);

    /// Unit triggers (knight HP refresh, archer count, thief crit, healer hits).
    void UpdateSynergyCondition(JobType _jobType, const UnitPtr& _main, const UnitPtr& _target);
    /// The frame-time trigger (summoner), scaled seconds.
    void UpdateSynergyCondition(JobType _jobType, float _delta);
    /// The skill trigger (wizard).
    void UpdateSynergyCondition(JobType _jobType, const std::shared_ptr<BattleMode_ActiveSkillAction>& _skillAction);
    /// A hit taken by a unit of this side (healer).
    void UpdateSynergyCondition(const UnitPtr& _main);
    /// A unit of this side died (after its death handler, before its death is shown).
    void OnGroupCharacterDead(BattleMode_Character& _character);

    void SetTargetGroup(const std::shared_ptr<BattleMode_CharacterGroup>& _group) { targetGroup = _group; }
    void AddActionEvent(ActionEvent info);
    bool IsSynergyActionExist() const { return !actionQueue.empty(); }
    /// Plays the oldest queued cast through its job's visual and returns the visual's pause in
    /// scaled seconds; 0 for an empty queue or a missing visual.
    float ExecuteAction();
    void OnLoopStart();
    void OnLoopEnd();
    /// Empties the synergies and the queue.
    void ClearAll();
    /// The current step of a job's synergy.
    int GetJobStep(JobType jobType) const;

    BattleMode_CharacterGroup& myGroup;
    std::weak_ptr<BattleMode_CharacterGroup> targetGroup;
    std::deque<ActionEvent> actionQueue;
    std::array<VisualRef<ISynergyVisual>, 6> visuals;
};

}  // namespace plumvale
