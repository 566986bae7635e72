// BattleMode_SummonerSynergy: a timer of attackDelay seconds adds a cast on every enemy.
#pragma once

#include <memory>
#include <vector>

#include "battle/BattleMode_JobSynergy.h"
#include "battle/SummonerCondition.h"
#include "battle/SynergyActionInfo.h"
#include "gamedata/definitions/ConstValueSO.h"

namespace plumvale {

/// Summoner, job 5. Main thread only.
class BattleMode_SummonerSynergy : public BattleMode_JobSynergy {
public:
    /// Reads its numbers and ability list from `constants` once.
    BattleMode_SummonerSynergy(BattleMode_GroupSynergyManager& manager, VisualRef<ISynergyVisual> _visual,
                               GroupType _groupType, const ConstValueSO& constants);

    /// From step 1: a full timer, switched on with every member alive; else switched off.
    void OnLoopStart() override;
    void OnLoopEnd() override;
    /// A member died while on: one fewer alive; the last one switches the synergy off.
    void OnCharacterDead(BattleMode_Character& character) override;
    void UpdateSynergyCondition(const std::shared_ptr<BattleMode_ActiveSkillAction>& _skillAction) override;
    /// Not routed to this job; logs an error and does nothing.
    void UpdateSynergyCondition(const UnitPtr& _main, const UnitPtr& _target) override;
    /// Runs the timer by `_delta` scaled seconds; when it runs out it starts full again (the
    /// overshoot is dropped) and queues a cast on every living enemy scaled by the living members.
    void UpdateSynergyCondition(float _delta) override;

    BattleMode::SynergyAction::SynergyActionInfo synergyinfo;
    /// Reused for the whole stage; never null.
    std::shared_ptr<SummonerCondition> Condition;
    int count_alive = 0;
};

}  // namespace plumvale
