// BattleMode_HealerSynergy: after its side took a set number of hits, one cast on every enemy.
#pragma once

#include <memory>
#include <vector>

#include "battle/BattleMode_JobSynergy.h"
#include "battle/HealerCondition.h"
#include "battle/SynergyActionInfo.h"
#include "gamedata/definitions/ConstValueSO.h"

namespace plumvale {

/// Healer, job 4. Main thread only.
class BattleMode_HealerSynergy : public BattleMode_JobSynergy {
public:
    /// Reads its numbers and ability list from `constants` once.
    BattleMode_HealerSynergy(BattleMode_GroupSynergyManager& manager, VisualRef<ISynergyVisual> _visual,
                             GroupType _groupType, const ConstValueSO& constants);

    /// Starts the hit count again; from step 1 switches on with every member alive.
    void OnLoopStart() override;
    void OnLoopEnd() override;
    /// A member died: one fewer alive; the last one switches the synergy off.
    void OnCharacterDead(BattleMode_Character& character) override;
    void UpdateSynergyCondition(const std::shared_ptr<BattleMode_ActiveSkillAction>& _skillAction) override;
    /// `_main` of this side took a basic-attack hit: counts it, and on the `hitCount`-th queues a
    /// cast on every living enemy scaled by the living members.
    void UpdateSynergyCondition(const UnitPtr& _main, const UnitPtr& _target) override;
    void UpdateSynergyCondition(float _delta) override;

    BattleMode::SynergyAction::SynergyActionInfo synergyinfo;
    /// Reused for the whole stage; never null.
    std::shared_ptr<HealerCondition> Condition;
    int count_alive = 0;
};

}  // namespace plumvale
