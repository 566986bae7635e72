// Synergy_AttackTrue: the synergy ability of damage that ignores defence (ATK_True).
#pragma once

#include <memory>

#include "battle/ActiveSkillAttackAction.h"
#include "battle/ActiveSynergyAbility.h"

namespace plumvale {

class Synergy_AttackTrue : public ActiveSynergyAbility {
public:
    using ActiveSynergyAbility::ActiveSynergyAbility;

    /// Applied once with the share `ratio` of the cast (a synergy cast passes 1); always done.
    class GenerateAction : public ActiveSkillAttackAction {
    public:
        bool ProcessingAction(float ratio) override;

        /// The owning synergy (its side and job label the battle log); held weakly.
        std::weak_ptr<BattleMode_JobSynergy> synergy;
        int dmg = 0;
    };

    ActionList GetActions(int step, const UnitPtr& caster, Targets targets, AttackType attackType, int SynergyOverall,
                          float finalMultValue) override;
};

}  // namespace plumvale
