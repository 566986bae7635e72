// BattleMode_WizardSynergy: after a member's skill on enemies, one cast on its living targets.
#pragma once

#include <memory>
#include <vector>

#include "battle/BattleMode_JobSynergy.h"
#include "battle/SynergyActionInfo.h"
#include "gamedata/definitions/ConstValueSO.h"

namespace plumvale {

/// Wizard, job 1. Main thread only.
class BattleMode_WizardSynergy : public BattleMode_JobSynergy {
public:
    /// Reads its numbers and ability list from `constants` once.
    BattleMode_WizardSynergy(BattleMode_GroupSynergyManager& manager, VisualRef<ISynergyVisual> _visual,
                             GroupType _groupType, const ConstValueSO& constants);

    /// Shows the visual at any step.
    void OnLoopStart() override;
    void OnCharacterDead(BattleMode_Character& character) override;
    /// A member's skill aimed at the enemy side: queues a cast on the skill's targets alive
    /// now, each ability scaled by 1 / their number. Nothing at step 0.
    void UpdateSynergyCondition(const std::shared_ptr<BattleMode_ActiveSkillAction>& _skillAction) override;
    void UpdateSynergyCondition(const UnitPtr& _main, const UnitPtr& _target) override;
    void UpdateSynergyCondition(float _delta) override;

    BattleMode::SynergyAction::SynergyActionInfo synergyinfo;
};

}  // namespace plumvale
