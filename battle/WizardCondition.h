// WizardCondition: the wizard member's skill cast that triggered its synergy.
#pragma once

#include <memory>
#include <vector>

#include "battle/BattlePool.h"
#include "battle/SynergyCondition.h"

namespace plumvale {

class BattleMode_ActiveSkillAction;
class BattleMode_Character;

/// One per wizard cast, queued with it.
class WizardCondition : public SynergyCondition {
public:
    /// The cast's caster; its main target, then every target of the cast (so a main target that
    /// is also a target is listed twice).
    explicit WizardCondition(const BattleMode_ActiveSkillAction& skillAction);

    std::shared_ptr<BattleMode_Character> Character;
    PoolVector<std::shared_ptr<BattleMode_Character>> Targets;
};

}  // namespace plumvale
