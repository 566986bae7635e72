// The thief synergy: a cast on the target of a member's critical basic attack.
#include "battle/BattleMode_ThiefSynergy.h"
#include "battle/BattlePool.h"

#include "battle/BattleMode_Character.h"
#include "battle/ThiefCondition.h"

namespace plumvale {

// Answers a member's hit with an extra cast on the unit that was hit. All the work is in the unit
// trigger, which tests only step and membership; whether the hit qualifies is up to the caller.
// Nothing is kept between triggers, so each one queues its own cast.
BattleMode_ThiefSynergy::BattleMode_ThiefSynergy(BattleMode_GroupSynergyManager& owner,
                                                 VisualRef<ISynergyVisual> _visual, GroupType _groupType,
                                                 const ConstValueSO& constants)
    : BattleMode_JobSynergy(owner, JobType::Thief, std::move(_visual), _groupType), synergyinfo(*this) {
    synergyinfo.Set(constants.ThiefInfo.abilities);
}

void BattleMode_ThiefSynergy::OnLoopStart() {
    // Runs at step 0 too, so the visual hears of every battle start.
    if (auto view = Visual()) view->OnLoopStart(nullptr);
}

void BattleMode_ThiefSynergy::OnCharacterDead(BattleMode_Character&) {}

void BattleMode_ThiefSynergy::UpdateSynergyCondition(const std::shared_ptr<BattleMode_ActiveSkillAction>&) {}

void BattleMode_ThiefSynergy::UpdateSynergyCondition(const UnitPtr& _main, const UnitPtr& _target) {
    if (Step <= 0 || !IsMember(_main.get())) return;
    // Each trigger gets its own condition naming the attacker, so several in one frame stay
    // separate. The span only views the caller's `_target` and must not outlive this call.
    QueueAction(MakePooled<ThiefCondition>(_main),
                synergyinfo.GetAction(_main, std::span(&_target, 1), Step, AttackType::Physic, avg_overall, 1.0f),
                _main);
}

void BattleMode_ThiefSynergy::UpdateSynergyCondition(float) {}

}  // namespace plumvale
