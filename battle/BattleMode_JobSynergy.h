// BattleMode_JobSynergy: the base of the six class synergies: members, step, average power.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/BattleEnums.h"
#include "battle/BattlePool.h"
#include "battle/GroupType.h"
#include "battle/ISynergyVisual.h"
#include "battle/VisualRef.h"

namespace plumvale {

class BattleMode_ActiveSkillAction;
class BattleMode_ActiveSynergyAction;
class BattleMode_Character;
class BattleMode_CharacterGroup;
class BattleMode_GroupSynergyManager;
class SynergyCondition;

/// Owned by its side's manager (always through a std::shared_ptr, so effects can refer to it
/// weakly) and kept for the whole stage. Counts one member per character (the strongest copy)
/// and derives the step from the member count. Main thread only.
class BattleMode_JobSynergy : public std::enable_shared_from_this<BattleMode_JobSynergy> {
public:
    using UnitPtr = std::shared_ptr<BattleMode_Character>;
    using UnitList = std::vector<UnitPtr>;

    /// The highest step the step tables hold.
    static constexpr std::int32_t kMaxStep = 3;

    virtual ~BattleMode_JobSynergy() = default;
    BattleMode_JobSynergy(const BattleMode_JobSynergy&) = delete;
    BattleMode_JobSynergy& operator=(const BattleMode_JobSynergy&) = delete;

    /// The side's type, read through the manager.
    GroupType groupType() const;

    /// A unit of this job joins the side: membership, step, spawn and aura effects, grades.
    void AddCharacter(const UnitPtr& _character_add);
    /// A unit of this job leaves the side; the best remaining copy of its character takes its
    /// place as member.
    void RemoveCharacter(const UnitPtr& _character_removed);

    /// A battle starts (the manager's target side is set). The base does nothing.
    virtual void OnLoopStart();
    /// A side has been wiped out: the base forgets the members and the average; the step and
    /// every unit of the job stay.
    virtual void OnLoopEnd();
    /// A unit of this job on the side died (counted or not).
    virtual void OnCharacterDead(BattleMode_Character& character) = 0;
    /// A unit of the side cast an active skill aimed at the enemy side.
    virtual void UpdateSynergyCondition(const std::shared_ptr<BattleMode_ActiveSkillAction>& _skillAction) = 0;
    /// A unit event: the meaning of `_main` and `_target` (may be null) depends on the job.
    virtual void UpdateSynergyCondition(const UnitPtr& _main, const UnitPtr& _target) = 0;
    /// The frame's delta in scaled battle seconds; the manager passes it only from step 1.
    virtual void UpdateSynergyCondition(float _delta) = 0;

    /// Forgets every unit; step and average back to 0.
    void Clear();

    /// Whether `unit` is a counted member (matched by identity).
    bool IsMember(const BattleMode_Character* unit) const;

    BattleMode_GroupSynergyManager& manager;
    VisualRef<ISynergyVisual> visual;
    /// Every unit of this job on the side, in the order added, copies of a character included.
    UnitList allCharacters;
    /// The counted members: at most one unit per character. Shared with the knight's HP record;
    /// never null.
    const std::shared_ptr<UnitList> effectedCharacters = MakePooled<UnitList>();
    const JobType jobType;
    /// Members / 2, at most kMaxStep.
    std::int32_t Step = 0;
    /// The members' mean combat power, rounded toward zero; 0 without members.
    std::int32_t avg_overall = 0;

protected:
    BattleMode_JobSynergy(BattleMode_GroupSynergyManager& manager, JobType _type, VisualRef<ISynergyVisual> _visual,
                          GroupType _groupType);

    /// The visual for one call, or null; see `VisualRef::Peek` (a synergy visual does not drop
    /// its own owner from inside a call).
    ISynergyVisual* Visual() const { return visual.Peek(); }
    /// The living units of the manager's target side, in its order; empty without one.
    PoolVector<UnitPtr> LivingEnemies() const;
    /// Labels the cast with this side (and `caster`, which may be null) and queues it with
    /// `condition` for the next frame.
    void QueueAction(std::shared_ptr<SynergyCondition> condition,
                     std::shared_ptr<BattleMode_ActiveSynergyAction> action, UnitPtr caster);

private:
    void RecalculateAverage();
    /// Aura on both sides, then the grade of every unit of the job.
    void AfterMembershipChange(std::int32_t newStep);
};

}  // namespace plumvale
