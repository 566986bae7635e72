// The class synergies' condition records: archer stacks, healer gauge, summoner timer, the
// wizard's cast record and the knight's crit reduction.
#include "battle/ArcherCondition.h"
#include "battle/BattleMode_ActiveSkillAction.h"
#include "battle/BattleMode_Character.h"
#include "battle/BattleMode_CharacterGroup.h"
#include "battle/HealerCondition.h"
#include "battle/KnightCondition_CritDecrease.h"
#include "battle/SummonerCondition.h"
#include "battle/WizardCondition.h"

namespace plumvale {

// Small state records of the class synergies: counters and timers that are tested or reset, a
// snapshot of a wizard's cast, and a knight debuff applied to a whole side. Asking whether the
// archer stack is full also spends it: at 3 it returns true and drops to 0, so a second query
// returns false.
bool ArcherCondition::IsStackFull() {
    if (Stack != 3) return false;
    Stack = 0;
    return true;
}

WizardCondition::WizardCondition(const BattleMode_ActiveSkillAction& skillAction) : Character(skillAction.caster) {
    Targets.push_back(skillAction.maintarget);
    for (const auto& entry : skillAction.skilltargets) Targets.push_back(entry.first);
}

// Converts before dividing, since whole-number division would give 0 for 3 of 4 hits instead of
// 0.75.
float HealerCondition::GetCurrentRatio() const {
    if (MaxHit == 0) return 0.0f;
    return static_cast<float>(HitCount) / static_cast<float>(MaxHit);
}

void HealerCondition::Reset() {
    HitCharacter.reset();
    HitCount = 0;
    IsActive = false;
}

// Reloads the timer, so the next activation starts from the full delay.
void SummonerCondition::Reset() {
    IsActive = false;
    RemainTime = AttackDelay;
}

KnightCondition_CritDecrease::KnightCondition_CritDecrease(const std::shared_ptr<BattleMode_CharacterGroup>& targetSide,
                                                           int step, int overall,
                                                           const ConstValueSO::SynergyStatIncrease& info)
    : targetGroup(targetSide), decrease_crit(info.CalculateStepValue(step, overall)) {}

// The group is held weakly, so nothing happens once that side is gone. It is the side that suffers
// the debuff, hence the log names the opposite side as the knights'.
void KnightCondition_CritDecrease::ProcessCondition() {
    auto side = targetGroup.lock();
    if (side == nullptr) return;
    const GroupType knights = Opposite(side->grouptype);
    for (const auto& unit : side->Get_AllCharacter(true)) {
        unit->SetCritSynergySubtract(decrease_crit);
        if (auto view = unit->visual.Lock()) view->AddSynergyDebuff(BuffStats::CRIT);
        if (SimulationLog* log = unit->Log()) {
            log->AddSynergyProcLog({JobType::Knight, knights, EnumAbilityType::Special_Debuff, nullptr, unit,
                                    "crit : -" + SimulationLog::FormatFloat(decrease_crit)});
        }
    }
}

}  // namespace plumvale
