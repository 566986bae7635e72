// The healer synergy: counts the basic-attack hits its side takes and answers every n-th.
#include "battle/BattleMode_HealerSynergy.h"
#include "battle/BattlePool.h"

#include "battle/BattleMode_Character.h"
#include "core/PrintLog.h"

namespace plumvale {

// Counts the hits reported for its side and turns every MaxHit-th one into a queued cast.
// OnLoopStart takes the member count and arms Condition from step 1; deaths of members lower
// count_alive, which scales the cast, and at 0 the synergy disarms. The same Condition object goes
// to the visual and into each queued cast, so later changes show through both.
BattleMode_HealerSynergy::BattleMode_HealerSynergy(BattleMode_GroupSynergyManager& owner,
                                                   VisualRef<ISynergyVisual> _visual, GroupType _groupType,
                                                   const ConstValueSO& constants)
    : BattleMode_JobSynergy(owner, JobType::Healer, std::move(_visual), _groupType),
      synergyinfo(*this),
      Condition(MakePooled<HealerCondition>(constants.HealerInfo.hitCount, _groupType)) {
    synergyinfo.Set(constants.HealerInfo.abilities);
}

void BattleMode_HealerSynergy::OnLoopStart() {
    Condition->Reset();
    if (Step <= 0) return;
    count_alive = static_cast<int>(effectedCharacters->size());
    Condition->IsActive = true;
    if (auto view = Visual()) view->OnLoopStart(Condition);
}

void BattleMode_HealerSynergy::OnLoopEnd() {
    // The base call empties effectedCharacters, so a death reported after this fails the IsMember
    // check and leaves count_alive alone.
    BattleMode_JobSynergy::OnLoopEnd();
    Condition->IsActive = false;
    if (auto view = Visual()) view->OnLoopEnd(Condition);
}

void BattleMode_HealerSynergy::OnCharacterDead(BattleMode_Character& character) {
    // A weaker copy of a counted character is no member, so its death does not lower count_alive.
    if (!IsMember(&character)) return;
    if (PrintLog::InfoWanted()) PrintLog::Log("Healer synergy member down: " + character.uid);
    count_alive -= 1;
    if (count_alive != 0) return;
    Condition->IsActive = false;
    if (auto view = Visual()) view->SendCondition(Condition);
}

void BattleMode_HealerSynergy::UpdateSynergyCondition(const std::shared_ptr<BattleMode_ActiveSkillAction>&) {}

void BattleMode_HealerSynergy::UpdateSynergyCondition(const UnitPtr& _main, const UnitPtr&) {
    if (Step <= 0 || !Condition->IsActive) return;
    Condition->HitCharacter = _main;
    Condition->HitCount += 1;
    // With a MaxHit of 3, hits 1 and 2 only send the new count to the visual, while hit 3 resets
    // it and queues a cast.
    if (Condition->HitCount != Condition->MaxHit) {
        if (auto view = Visual()) view->SendCondition(Condition);
        return;
    }
    Condition->HitCount = 0;
    // The hit unit is the abilities' caster (a drain would heal it), not the cast's.
    QueueAction(Condition,
                synergyinfo.GetAction(_main, LivingEnemies(), Step, AttackType::Magic, avg_overall,
                                      static_cast<float>(count_alive)),
                nullptr);
}

void BattleMode_HealerSynergy::UpdateSynergyCondition(float) {}

}  // namespace plumvale
