// Synergy_DecreaseMP: the synergy ability that drains mana (Special_DecreaseMP).
#pragma once

#include <memory>

#include "battle/ActiveSkillAbilityAction.h"
#include "battle/ActiveSynergyAbility.h"

namespace plumvale {

class Synergy_DecreaseMP : public ActiveSynergyAbility {
public:
    using ActiveSynergyAbility::ActiveSynergyAbility;

    /// Applied once with the share `ratio` of the cast (a synergy cast passes 1); always done.
    class GenerateAction : public ActiveSkillAbilityAction {
    public:
        bool ProcessingAction(float ratio) override;
        std::optional<SimulationLog::LogData> GetCastingLogData() const override;

        /// The owning synergy (its side and job label the battle log); held weakly.
        std::weak_ptr<BattleMode_JobSynergy> synergy;
        int decreasevalue = 0;
    };

    ActionList GetActions(int step, const UnitPtr& caster, Targets targets, AttackType attackType, int SynergyOverall,
                          float finalMultValue) override;
};

}  // namespace plumvale
