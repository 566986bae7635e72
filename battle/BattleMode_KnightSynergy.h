// BattleMode_KnightSynergy: the knights' HP bonus, and one cast on every enemy at battle start.
#pragma once

#include <memory>
#include <vector>

#include "battle/BattleMode_JobSynergy.h"
#include "battle/KnightCondition_CritDecrease.h"
#include "battle/SynergyActionInfo.h"
#include "gamedata/definitions/ConstValueSO.h"

namespace plumvale {

/// Knight, job 0. Main thread only.
class BattleMode_KnightSynergy : public BattleMode_JobSynergy {
public:
    /// Reads its numbers and ability list from `constants` once.
    BattleMode_KnightSynergy(BattleMode_GroupSynergyManager& manager, VisualRef<ISynergyVisual> _visual,
                             GroupType _groupType, const ConstValueSO& constants);

    /// Step 0: nothing. Otherwise queues its cast on every living enemy (overall = average x
    /// members) with the attack record, whose crit reduction the presentation applies.
    void OnLoopStart() override;
    /// Forwards the death of any knight of the side to the visual.
    void OnCharacterDead(BattleMode_Character& character) override;
    void UpdateSynergyCondition(const std::shared_ptr<BattleMode_ActiveSkillAction>& _skillAction) override;
    /// After a membership change of `_main`: when it is a knight, every member gets the HP
    /// bonus of the current step and full HP, and the visual a new HP record.
    void UpdateSynergyCondition(const UnitPtr& _main, const UnitPtr& _target) override;
    void UpdateSynergyCondition(float _delta) override;

    BattleMode::SynergyAction::SynergyActionInfo synergyinfo_action;
    ConstValueSO::SynergyStatIncrease synergyinfo_stat;
    /// The enemy crit reduction by step, handed to each battle's crit record.
    ConstValueSO::SynergyStatIncrease synergyinfo_critdecrease;
};

}  // namespace plumvale
