// The archer synergy: per-member attack counts and a cast on every third attack's target.
#include "battle/BattleMode_ArcherSynergy.h"
#include "battle/BattlePool.h"

#include <algorithm>

#include "battle/BattleMode_Character.h"

namespace plumvale {

// Each attack start reaches the two-unit UpdateSynergyCondition, which counts it on the attacker's
// record and, on every third one, queues a cast on the attacked unit. The records come from
// OnLoopStart, so a member without one is not counted. The skill and time overloads do nothing,
// since only attack starts matter here.
BattleMode_ArcherSynergy::BattleMode_ArcherSynergy(BattleMode_GroupSynergyManager& owner,
                                                   VisualRef<ISynergyVisual> _visual, GroupType _groupType,
                                                   const ConstValueSO& constants)
    : BattleMode_JobSynergy(owner, JobType::Archer, std::move(_visual), _groupType), synergyinfo(*this) {
    synergyinfo.Set(constants.ArcherInfo.abilities);
}

void BattleMode_ArcherSynergy::OnLoopStart() {
    // A record of an earlier battle would keep its unit and, for a unit fighting again, its stack.
    archerConditions.clear();
    if (Step <= 0) return;
    for (const UnitPtr& member : *effectedCharacters) {
        archerConditions.push_back(MakePooled<ArcherCondition>(member));
    }
    if (auto view = Visual()) view->OnLoopStart(nullptr);
}

void BattleMode_ArcherSynergy::OnLoopEnd() {
    BattleMode_JobSynergy::OnLoopEnd();
    if (Step == 0) return;
    if (auto view = Visual()) view->OnLoopEnd(nullptr);
}

void BattleMode_ArcherSynergy::OnCharacterDead(BattleMode_Character& character) {
    if (auto view = Visual()) view->OnCharacterDead(character);
}

void BattleMode_ArcherSynergy::UpdateSynergyCondition(const std::shared_ptr<BattleMode_ActiveSkillAction>&) {}

void BattleMode_ArcherSynergy::UpdateSynergyCondition(const UnitPtr& _main, const UnitPtr& _target) {
    if (Step <= 0 || !IsMember(_main.get())) return;
    auto record = std::find_if(archerConditions.begin(), archerConditions.end(),
                               [&](const auto& entry) { return entry->Character.lock() == _main; });
    if (record == archerConditions.end()) return;
    // A copy of the shared pointer, so the record stays valid even if the calls below lead to
    // `archerConditions` being changed.
    const std::shared_ptr<ArcherCondition> condition = *record;
    condition->Stack += 1;
    // Must run before SendCondition, because it also resets a full count: over three attacks the
    // visual sees 1, 2, 0. The result is kept because asking again after the reset would give
    // false.
    const bool full = condition->IsStackFull();
    if (auto view = Visual()) view->SendCondition(condition);
    if (!full) return;
    // The span views the single `_target` reference without building a list, so it is good only
    // for the duration of this call.
    QueueAction(condition,
                synergyinfo.GetAction(_main, std::span(&_target, 1), Step, AttackType::Physic, avg_overall, 1.0f),
                _main);
}

void BattleMode_ArcherSynergy::UpdateSynergyCondition(float) {}

}  // namespace plumvale
