// BattleMode_ThiefSynergy: a member's critical basic attack adds a cast on its target.
#pragma once

#include <memory>
#include <vector>

#include "battle/BattleMode_JobSynergy.h"
#include "battle/SynergyActionInfo.h"
#include "gamedata/definitions/ConstValueSO.h"

namespace plumvale {

/// Thief, job 3. Main thread only.
class BattleMode_ThiefSynergy : public BattleMode_JobSynergy {
public:
    /// Reads its numbers and ability list from `constants` once.
    BattleMode_ThiefSynergy(BattleMode_GroupSynergyManager& manager, VisualRef<ISynergyVisual> _visual,
                            GroupType _groupType, const ConstValueSO& constants);

    /// Shows the visual at any step.
    void OnLoopStart() override;
    void OnCharacterDead(BattleMode_Character& character) override;
    void UpdateSynergyCondition(const std::shared_ptr<BattleMode_ActiveSkillAction>& _skillAction) override;
    /// A member's basic attack landed critically on `_target`: queues a cast on it.
    void UpdateSynergyCondition(const UnitPtr& _main, const UnitPtr& _target) override;
    void UpdateSynergyCondition(float _delta) override;

    BattleMode::SynergyAction::SynergyActionInfo synergyinfo;
};

}  // namespace plumvale
