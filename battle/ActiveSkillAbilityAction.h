// ActiveSkillAbilityAction: one effect of a skill, synergy or attack on one target unit.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "battle/BattleEnums.h"
#include "battle/SimulationLog.h"

namespace plumvale {

class BattleMode_Character;

/// The base of every effect; always made with std::make_shared. It refers to its units weakly: the cast or attack that
/// holds the effect keeps them alive, and an effect kept by a status holder never keeps its own target (the holder's
/// owner) alive. Main thread only.
class ActiveSkillAbilityAction : public std::enable_shared_from_this<ActiveSkillAbilityAction> {
public:
    virtual ~ActiveSkillAbilityAction() = default;

    /// Applies the effect for one hit carrying the share `ratio` of the cast. True when the
    /// effect is done and must not be applied again. The base does nothing and is done.
    virtual bool ProcessingAction(float ratio);

    /// The planned effect as the developer battle log describes it; the base has none.
    virtual std::optional<SimulationLog::LogData> GetCastingLogData() const;

    /// The units, or null once they are gone.
    std::shared_ptr<BattleMode_Character> Caster() const { return caster.lock(); }
    std::shared_ptr<BattleMode_Character> Target() const { return target.lock(); }

    /// Who causes the effect; empty for some synergy effects.
    std::weak_ptr<BattleMode_Character> caster;
    /// The unit the effect lands on; also the key the cast groups it under.
    std::weak_ptr<BattleMode_Character> target;
    /// None except for damage over time (ATK_Dot), which the cast looks for.
    EnumAbilityType abilitytype = EnumAbilityType::None;

protected:
    /// An effect line in the target's battle log (if any): the target as subject, the caster
    /// as the other unit.
    void LogOnTarget(SimulationLog::LogType type, EnumAbilityType ability, std::string value) const;
    /// Battle statistics of dealt damage: Damage on the target's visual, Deal on the caster's.
    void ReportDamage(int dealt) const { ReportDamage(dealt, Target().get(), Caster().get()); }
    /// The same for units the caller holds (either may be null).
    static void ReportDamage(int dealt, const BattleMode_Character* target, const BattleMode_Character* caster);
    /// The caster's current row bonus; 0 once the caster is gone.
    float CasterPosition() const;
};

}  // namespace plumvale
