// The knight synergy: HP bonus of the members, the battle-start cast and its crit record.
#include "battle/BattleMode_KnightSynergy.h"
#include "battle/BattlePool.h"

#include <algorithm>
#include <cstdint>

#include "battle/BattleMode_Character.h"
#include "battle/BattleMode_GroupSynergyManager.h"
#include "battle/KnightCondition_Attack.h"
#include "battle/KnightCondition_HpIncrease.h"
#include "gamedata/definitions/CharacterOverallCalculator.h"

namespace plumvale {

// Gives the knights of one side a health bonus and opens each battle with one cast on the whole
// enemy side. A membership change comes in through the unit trigger, which works out the bonus
// from Step and avg_overall; the battle start only reports that bonus to the log. The cast and its
// crit record take their step and average at battle start, while the members are still counted,
// since the base forgets them at the end.
BattleMode_KnightSynergy::BattleMode_KnightSynergy(BattleMode_GroupSynergyManager& owner,
                                                   VisualRef<ISynergyVisual> _visual, GroupType _groupType,
                                                   const ConstValueSO& constants)
    : BattleMode_JobSynergy(owner, JobType::Knight, std::move(_visual), _groupType),
      synergyinfo_action(*this),
      synergyinfo_stat(constants.KnightHPIncreaseInfo),
      synergyinfo_critdecrease(constants.KnightCritDecreaseInfo) {
    synergyinfo_action.Set(constants.KnightAttackInfo.abilities);
}

void BattleMode_KnightSynergy::OnLoopStart() {
    if (Step <= 0) return;
    const UnitList& members = *effectedCharacters;
    for (const UnitPtr& member : members) {
        if (SimulationLog* log = member->Log()) {
            log->AddSynergyProcLog({JobType::Knight, groupType(), EnumAbilityType::None, member, nullptr,
                                    "hp : +" + std::to_string(member->HpSynergyAdd())});
        }
    }
    auto enemies = manager.targetGroup.lock();
    auto critdecrease = MakePooled<KnightCondition_CritDecrease>(enemies, Step, avg_overall, synergyinfo_critdecrease);
    auto condition = MakePooled<KnightCondition_Attack>(enemies, critdecrease);
    // The product is formed in 64 bits and then clamped, because it can pass the int range: an
    // average of 1,000,000,000 with 3 members gives 3,000,000,000 and is cut to 2,147,483,647.
    const std::int64_t total = static_cast<std::int64_t>(avg_overall) * static_cast<std::int64_t>(members.size());
    const int overall = static_cast<int>(std::clamp<std::int64_t>(total, INT32_MIN, INT32_MAX));
    QueueAction(condition,
                synergyinfo_action.GetAction(nullptr, LivingEnemies(), Step, AttackType::Physic, overall, 1.0f),
                nullptr);
    if (auto view = Visual()) view->OnLoopStart(nullptr);
}

void BattleMode_KnightSynergy::OnCharacterDead(BattleMode_Character& character) {
    if (auto view = Visual()) view->OnCharacterDead(character);
}

void BattleMode_KnightSynergy::UpdateSynergyCondition(const std::shared_ptr<BattleMode_ActiveSkillAction>&) {}

// There is no step check, so the bonus is worked out again even when the step has fallen to 0.
void BattleMode_KnightSynergy::UpdateSynergyCondition(const UnitPtr& _main, const UnitPtr&) {
    if (_main == nullptr || _main->Job() != JobType::Knight) return;
    const int bonus = CharacterOverallCalculator::FloorToInt(synergyinfo_stat.CalculateStepValue(Step, avg_overall));
    for (const UnitPtr& member : *effectedCharacters) {
        // The bonus is set before Max_HP is read, so whatever it adds to the maximum is part of
        // the refill.
        member->SetHpSynergyAdd(bonus);
        member->Cur_HP = member->Max_HP();
    }
    if (auto view = Visual()) {
        view->SendCondition(MakePooled<KnightCondition_HpIncrease>(groupType(), effectedCharacters, Step));
    }
}

void BattleMode_KnightSynergy::UpdateSynergyCondition(float) {}

}  // namespace plumvale
