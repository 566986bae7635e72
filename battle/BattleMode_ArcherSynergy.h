// BattleMode_ArcherSynergy: every third basic attack a member starts adds a cast on its target.
#pragma once

#include <memory>
#include <vector>

#include "battle/ArcherCondition.h"
#include "battle/BattleMode_JobSynergy.h"
#include "battle/SynergyActionInfo.h"
#include "gamedata/definitions/ConstValueSO.h"

namespace plumvale {

/// Archer, job 2. Main thread only.
class BattleMode_ArcherSynergy : public BattleMode_JobSynergy {
public:
    /// Reads its numbers and ability list from `constants` once.
    BattleMode_ArcherSynergy(BattleMode_GroupSynergyManager& manager, VisualRef<ISynergyVisual> _visual,
                             GroupType _groupType, const ConstValueSO& constants);

    /// Drops the last battle's records; from step 1, one new record (stack 0) per member.
    void OnLoopStart() override;
    void OnLoopEnd() override;
    /// Forwards the death of any archer of the side to the visual.
    void OnCharacterDead(BattleMode_Character& character) override;
    void UpdateSynergyCondition(const std::shared_ptr<BattleMode_ActiveSkillAction>& _skillAction) override;
    /// A member started a basic attack on `_target`: counts it, sends the record, and on every
    /// third attack queues a cast on `_target`.
    void UpdateSynergyCondition(const UnitPtr& _main, const UnitPtr& _target) override;
    void UpdateSynergyCondition(float _delta) override;

    /// The records of the current battle's members.
    std::vector<std::shared_ptr<ArcherCondition>> archerConditions;
    BattleMode::SynergyAction::SynergyActionInfo synergyinfo;
};

}  // namespace plumvale
