// The wizard synergy: a cast on the living targets of a member's skill on enemies.
#include "battle/BattleMode_WizardSynergy.h"
#include "battle/BattlePool.h"

#include "battle/BattleMode_ActiveSkillAction.h"
#include "battle/BattleMode_Character.h"
#include "battle/WizardCondition.h"

namespace plumvale {

// Turns a member's skill into one queued follow-up cast, using the ability list the constructor
// loads into synergyinfo. The skill overload of UpdateSynergyCondition keeps the skill's living
// targets, splits the strength evenly among them and passes a condition and an action to
// QueueAction. The overloads for basic attacks and for elapsed time do nothing, so a skill is the
// one trigger here.
BattleMode_WizardSynergy::BattleMode_WizardSynergy(BattleMode_GroupSynergyManager& owner,
                                                   VisualRef<ISynergyVisual> _visual, GroupType _groupType,
                                                   const ConstValueSO& constants)
    : BattleMode_JobSynergy(owner, JobType::Wizard, std::move(_visual), _groupType), synergyinfo(*this) {
    synergyinfo.Set(constants.WizardInfo.abilities);
}

void BattleMode_WizardSynergy::OnLoopStart() {
    if (auto view = Visual()) view->OnLoopStart(nullptr);
}

void BattleMode_WizardSynergy::OnCharacterDead(BattleMode_Character&) {}

void BattleMode_WizardSynergy::UpdateSynergyCondition(
    const std::shared_ptr<BattleMode_ActiveSkillAction>& _skillAction) {
    // The null check must come before the member check, which reads the caster through the action.
    if (Step <= 0 || _skillAction == nullptr || !IsMember(_skillAction->caster.get())) return;
    auto condition = MakePooled<WizardCondition>(*_skillAction);
    PoolVector<UnitPtr> targets;
    targets.reserve(_skillAction->skilltargets.size());
    for (const auto& entry : _skillAction->skilltargets) {
        if (entry.first != nullptr && entry.first->IsAlive()) targets.push_back(entry.first);
    }
    if (targets.empty()) return;
    // Four living targets give each a share of 0.25. The return above keeps this from dividing by
    // zero.
    const float share = 1.0f / static_cast<float>(targets.size());
    const UnitPtr& caster = _skillAction->caster;
    QueueAction(condition, synergyinfo.GetAction(caster, targets, Step, AttackType::Magic, avg_overall, share), caster);
}

void BattleMode_WizardSynergy::UpdateSynergyCondition(const UnitPtr&, const UnitPtr&) {}

void BattleMode_WizardSynergy::UpdateSynergyCondition(float) {}

}  // namespace plumvale
