// ActiveSkillAttackAction: the base of damage effects (and of the basic attack).
#pragma once

#include "battle/ActiveSkillAbilityAction.h"

namespace plumvale {

class ActiveSkillAttackAction : public ActiveSkillAbilityAction {
public:
    /// Physical or magical defence applies.
    AttackType atk_type = AttackType::Physic;
    /// The critical multiplier; exactly 1 means not critical.
    float cri_dmg = 1.0f;
    /// False until the first landing; only the basic attack uses it.
    bool firstproc = false;
};

}  // namespace plumvale
