// The summoner synergy: a cast on every enemy each time its timer runs out.
#include "battle/BattleMode_SummonerSynergy.h"
#include "battle/BattlePool.h"

#include "battle/BattleMode_Character.h"
#include "core/PrintLog.h"

namespace plumvale {

// Repeats a cast on the enemy side for as long as a counted member lives. The battle start fills
// the timer and the living count, the frame update runs the timer and queues the casts, and deaths
// lower the count until the last one stops it. Condition->IsActive links these steps: while it is
// off, neither time nor deaths have an effect.
BattleMode_SummonerSynergy::BattleMode_SummonerSynergy(BattleMode_GroupSynergyManager& owner,
                                                       VisualRef<ISynergyVisual> _visual, GroupType _groupType,
                                                       const ConstValueSO& constants)
    : BattleMode_JobSynergy(owner, JobType::Summoner, std::move(_visual), _groupType),
      synergyinfo(*this),
      Condition(MakePooled<SummonerCondition>(_groupType, constants.SummonerInfo.attackDelay)) {
    synergyinfo.Set(constants.SummonerInfo.abilities);
}

void BattleMode_SummonerSynergy::OnLoopStart() {
    if (Step <= 0) {
        Condition->IsActive = false;
        return;
    }
    Condition->Reset();
    Condition->IsActive = true;
    // Counts members, not units: a further copy of a character adds nothing here, and its death is
    // ignored below.
    count_alive = static_cast<int>(effectedCharacters->size());
    if (auto view = Visual()) view->OnLoopStart(Condition);
}

void BattleMode_SummonerSynergy::OnLoopEnd() {
    BattleMode_JobSynergy::OnLoopEnd();
    // The base call clears the members but leaves Step, so this test still tells whether the
    // battle ran with the synergy.
    if (Step <= 0) return;
    Condition->IsActive = false;
    if (auto view = Visual()) view->OnLoopEnd(Condition);
}

void BattleMode_SummonerSynergy::OnCharacterDead(BattleMode_Character& character) {
    if (!Condition->IsActive || !IsMember(&character)) return;
    count_alive -= 1;
    if (count_alive != 0) return;
    Condition->IsActive = false;
    if (auto view = Visual()) view->SendCondition(Condition);
}

void BattleMode_SummonerSynergy::UpdateSynergyCondition(const std::shared_ptr<BattleMode_ActiveSkillAction>&) {}

void BattleMode_SummonerSynergy::UpdateSynergyCondition(const UnitPtr&, const UnitPtr&) {
    PrintLog::LogError("BattleMode_SummonerSynergy: the unit trigger is not implemented");
}

void BattleMode_SummonerSynergy::UpdateSynergyCondition(float _delta) {
    if (Step <= 0 || !Condition->IsActive) return;
    Condition->RemainTime -= _delta;
    if (Condition->RemainTime > 0.0f) return;
    // With a delay of 5, 0.25 left and a delta of 0.5, the timer restarts at 5, not 4.75. A long
    // frame thus gives one cast at most.
    Condition->RemainTime = Condition->AttackDelay;
    QueueAction(Condition,
                synergyinfo.GetAction(nullptr, LivingEnemies(), Step, AttackType::Magic, avg_overall,
                                      static_cast<float>(count_alive)),
                nullptr);
}

}  // namespace plumvale
