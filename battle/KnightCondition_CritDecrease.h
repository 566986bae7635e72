// KnightCondition_CritDecrease: the knight cast's reduction of the enemies' critical chance.
#pragma once

#include <memory>

#include "battle/SynergyCondition.h"
#include "gamedata/definitions/ConstValueSO.h"

namespace plumvale {

class BattleMode_CharacterGroup;

/// Made at battle start; the presentation applies it at a step of the knight cast's effect.
/// The enemy side is held weakly.
class KnightCondition_CritDecrease : public SynergyCondition {
public:
    /// `decrease_crit` = `info` at `step` and `overall`.
    KnightCondition_CritDecrease(const std::shared_ptr<BattleMode_CharacterGroup>& targetSide, int step, int overall,
                                 const ConstValueSO::SynergyStatIncrease& info);

    /// Sets every living enemy's `crit_synergy_subtract` to `decrease_crit` (a set, so a second
    /// call changes nothing) and shows a CRIT debuff on each. Nothing once the side is gone.
    void ProcessCondition();

    std::weak_ptr<BattleMode_CharacterGroup> targetGroup;
    /// The amount taken off CRIT (a probability, 0 to 1).
    const float decrease_crit;
};

}  // namespace plumvale
