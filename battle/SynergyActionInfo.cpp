// The synergy action builder: ability entries to ability objects, and casts from them.
#include "battle/SynergyActionInfo.h"
#include "battle/BattlePool.h"

#include "battle/Synergy_AttackDrainlife.h"
#include "battle/Synergy_AttackNormal.h"
#include "battle/Synergy_AttackPercent.h"
#include "battle/Synergy_AttackTrue.h"
#include "battle/Synergy_DecreaseMP.h"
#include "battle/Synergy_DurationSilent.h"
#include "battle/Synergy_DurationStun.h"
#include "core/PrintLog.h"
#include "gamedata/definitions/EnumText.h"

namespace plumvale::BattleMode::SynergyAction {

// Turns a synergy's ability entries into ability objects and later builds one cast out of what
// those objects produce. `Set` picks the class by the entry's type and appends to `abilities`,
// each object built from the shared `synergy` reference and its own entry. `GetAction` then walks
// that list in the same order, so it yields effects only for entries that were set before it. A
// second `Set` adds to the earlier abilities rather than replacing them.
void SynergyActionInfo::Set(const std::vector<ConstValueSO::SynergyAbility>& _abilities) {
    abilities.reserve(abilities.size() + _abilities.size());
    for (const auto& entry : _abilities) {
        switch (entry.AbilityType) {
            case EnumAbilityType::ATK_Normal:
                abilities.push_back(std::make_unique<Synergy_AttackNormal>(synergy, entry));
                break;
            case EnumAbilityType::ATK_True:
                abilities.push_back(std::make_unique<Synergy_AttackTrue>(synergy, entry));
                break;
            case EnumAbilityType::ATK_Percent:
                abilities.push_back(std::make_unique<Synergy_AttackPercent>(synergy, entry));
                break;
            case EnumAbilityType::ATK_Drainlife:
                abilities.push_back(std::make_unique<Synergy_AttackDrainlife>(synergy, entry));
                break;
            case EnumAbilityType::Special_DecreaseMP:
                abilities.push_back(std::make_unique<Synergy_DecreaseMP>(synergy, entry));
                break;
            case EnumAbilityType::Special_Stun:
                abilities.push_back(std::make_unique<Synergy_DurationStun>(synergy, entry));
                break;
            case EnumAbilityType::Special_Silent:
                abilities.push_back(std::make_unique<Synergy_DurationSilent>(synergy, entry));
                break;
            default: {
                const int number = static_cast<int>(entry.AbilityType);
                // The number is checked against the enum's range before `MemberName` is asked for
                // a name. `None` itself lies inside the range, so an entry of that type is logged
                // too.
                if (number >= 0 && number <= static_cast<int>(EnumAbilityType::None)) {
                    PrintLog::Log("No synergy form for ability type " + MemberName(entry.AbilityType));
                }
                break;
            }
        }
    }
}

// Passes the same caster, targets and scaling to every ability and gathers their effects in one
// cast. Without abilities the loop adds nothing, and the caller still gets a cast rather than
// null.
std::shared_ptr<BattleMode_ActiveSynergyAction> SynergyActionInfo::GetAction(const UnitPtr& caster,
                                                                             std::span<const UnitPtr> targets, int step,
                                                                             AttackType attackType, int overallValue,
                                                                             float finalmulti) {
    auto cast = MakePooled<BattleMode_ActiveSynergyAction>();
    cast->Reserve(targets.size(), abilities.size());  // one effect per ability and target at most
    for (const auto& ability : abilities) {
        // The returned list lives until the inner loop ends, so its effects can be moved into the
        // cast.
        for (auto& effect : ability->GetActions(step, caster, targets, attackType, overallValue, finalmulti)) {
            cast->AddAction(std::move(effect));
        }
    }
    return cast;
}

}  // namespace plumvale::BattleMode::SynergyAction
