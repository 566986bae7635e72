// BattleMode_ActiveSkillAction: one planned skill cast, landed hit by hit by the presentation.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "battle/ActiveSkillAbilityAction.h"
#include "battle/BattleEnums.h"
#include "battle/BattlePool.h"
#include "battle/SimulationLog.h"

namespace plumvale {

class BattleMode_Character;

/// Holds the planned effects grouped per target, in the order the targets were first added,
/// and keeps the caster and every target alive while the presentation holds the cast.
class BattleMode_ActiveSkillAction {
public:
    using UnitPtr = std::shared_ptr<BattleMode_Character>;
    using EffectList = PoolVector<std::shared_ptr<ActiveSkillAbilityAction>>;
    using TargetEntry = std::pair<UnitPtr, EffectList>;

    BattleMode_ActiveSkillAction(UnitPtr caster, UnitPtr maintarget, SkillTarget targettype);

    /// Files `action` under its target (a new target gets a new entry). An action without a
    /// target is ignored.
    void AddAction(std::shared_ptr<ActiveSkillAbilityAction> action);

    /// Lands one hit carrying the share `ratio` of the cast on every target still in it.
    /// Friend and Self: living targets get their effects; done effects leave. Enemy: each
    /// target's shields are checked first; a shielded target takes nothing (its damage over
    /// time attaches without its immediate ticks) and leaves the cast. The cast is over when
    /// the presentation stops calling.
    void ProcessingAction(float ratio);

    /// Every effect's casting record, by target in map order, then in effect order.
    std::vector<SimulationLog::LogData> GetCastingLogData() const;

    /// The targets, in map order.
    std::vector<UnitPtr> Targets() const;
    /// The effects of `unit`; null when it is not (or no longer) in the cast.
    const EffectList* FindTarget(const BattleMode_Character* unit) const;

    SkillTarget targettype = SkillTarget::None;
    UnitPtr caster;
    UnitPtr maintarget;
    PoolVector<TargetEntry> skilltargets;
};

}  // namespace plumvale
