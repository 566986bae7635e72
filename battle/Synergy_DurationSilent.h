// Synergy_DurationSilent: the synergy ability that silences (Special_Silent).
#pragma once

#include <memory>

#include "battle/ActiveSkillDurationAction.h"
#include "battle/ActiveSynergyAbility.h"

namespace plumvale {

class Synergy_DurationSilent : public ActiveSynergyAbility {
public:
    using ActiveSynergyAbility::ActiveSynergyAbility;

    /// Applied once with the share `ratio` of the cast (a synergy cast passes 1); always done.
    class GenerateAction : public ActiveSkillDurationAction {
    public:
        bool ProcessingAction(float ratio) override;
        std::optional<SimulationLog::LogData> GetCastingLogData() const override;
        /// Also writes the end line once the entry has run out.
        float CheckRemainTime(float delta) override;

        /// The owning synergy (its side and job label the battle log); held weakly.
        std::weak_ptr<BattleMode_JobSynergy> synergy;
    };

    ActionList GetActions(int step, const UnitPtr& caster, Targets targets, AttackType attackType, int SynergyOverall,
                          float finalMultValue) override;
};

}  // namespace plumvale
