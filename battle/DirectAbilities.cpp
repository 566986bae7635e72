// The direct abilities: heal, mana up and mana down, with no defence, crit or position.
#include "battle/BattleMode_Character.h"
#include "battle/DirectDecreaseMP.h"
#include "battle/DirectHeal.h"
#include "battle/DirectIncreaseMP.h"
#include "gamedata/definitions/CharacterOverallCalculator.h"

namespace plumvale {

// Plans and lands effects that change HP or mana directly. The GetActions methods pick targets and
// floor one grown amount at the cast, which the effects of that cast share. ProcessingAction then
// applies the whole amount, ignoring the hit ratio, shows it on the target's visual if there is
// one, and logs it. The return values differ: a heal never reports itself done, while both mana
// effects do so at their first hit.
ActiveSkillAbility::ActionList DirectHeal::GetActions(const UnitPtr& caster, const UnitPtr& maintarget,
                                                      BattleMode_CharacterGroup& targetgroup, SkillTarget skilltarget,
                                                      SkillTargetPriority targetpriority) {
    if (caster == nullptr) return {};
    const auto targets = GetTargets(caster, maintarget, targetgroup, skilltarget, targetpriority);
    const int amount = CharacterOverallCalculator::FloorToInt(GrownValue(ArtifactValue(*caster), *caster));
    return MakeEffects<GenerateAction>(caster, targets, [&](GenerateAction& e) { e.increasevalue = amount; });
}

// Because the ratio is ignored, an amount of 120 landed as two hits of 0.5 asks for 120 each time,
// not 60.
bool DirectHeal::GenerateAction::ProcessingAction(float) {
    auto unit = Target();
    if (unit == nullptr) return false;
    // An enemy-kind cast does not check life; a heal must never bring a dead unit back.
    if (!unit->IsAlive()) return false;
    unit->Increase_HP(increasevalue);
    if (auto view = unit->visual.Lock()) view->Show_Heal();
    // The healer is optional: if it is gone, the heal still stands and only the entry on its
    // visual is left out.
    if (auto healer = Caster()) {
        if (auto view = healer->visual.Lock()) view->Log(LogType::Heal, increasevalue);
    }
    // Logs the planned amount, not a measured change in HP.
    LogOnTarget(SimulationLog::LogType::Special, EnumAbilityType::Special_Heal,
                "heal : " + std::to_string(increasevalue));
    return false;
}

std::optional<SimulationLog::LogData> DirectHeal::GenerateAction::GetCastingLogData() const {
    return SimulationLog::LogData{EnumAbilityType::Special_Heal, Target(), "heal : " + std::to_string(increasevalue)};
}

// The amount comes from the caster's artifact and growth values, not from the target's mana. A
// null caster plans nothing.
ActiveSkillAbility::ActionList DirectIncreaseMP::GetActions(const UnitPtr& caster, const UnitPtr& maintarget,
                                                            BattleMode_CharacterGroup& targetgroup,
                                                            SkillTarget skilltarget,
                                                            SkillTargetPriority targetpriority) {
    if (caster == nullptr) return {};
    const auto targets = GetTargets(caster, maintarget, targetgroup, skilltarget, targetpriority);
    const int amount = CharacterOverallCalculator::FloorToInt(GrownValue(ArtifactValue(*caster), *caster));
    return MakeEffects<GenerateAction>(caster, targets, [&](GenerateAction& e) { e.increasevalue = amount; });
}

// Unlike the heal, this does not check whether the target is alive; it only needs to exist.
bool DirectIncreaseMP::GenerateAction::ProcessingAction(float) {
    auto unit = Target();
    if (unit == nullptr) return true;
    unit->Increase_MP(increasevalue);
    if (auto view = unit->visual.Lock()) view->Show_IncreaseMP();
    LogOnTarget(SimulationLog::LogType::Special, EnumAbilityType::Special_IncreaseMP,
                "increase : " + std::to_string(increasevalue));
    // Done after one landing, which keeps a skill of several hits from being planned as a mana
    // gain for each of them.
    return true;
}

std::optional<SimulationLog::LogData> DirectIncreaseMP::GenerateAction::GetCastingLogData() const {
    return SimulationLog::LogData{EnumAbilityType::Special_IncreaseMP, Target(),
                                  "increase : " + std::to_string(increasevalue)};
}

// Mirrors the mana gain, with the planned amount held in decreasevalue as the quantity to take
// away.
ActiveSkillAbility::ActionList DirectDecreaseMP::GetActions(const UnitPtr& caster, const UnitPtr& maintarget,
                                                            BattleMode_CharacterGroup& targetgroup,
                                                            SkillTarget skilltarget,
                                                            SkillTargetPriority targetpriority) {
    if (caster == nullptr) return {};
    const auto targets = GetTargets(caster, maintarget, targetgroup, skilltarget, targetpriority);
    const int amount = CharacterOverallCalculator::FloorToInt(GrownValue(ArtifactValue(*caster), *caster));
    return MakeEffects<GenerateAction>(caster, targets, [&](GenerateAction& e) { e.decreasevalue = amount; });
}

// A missing target ends the effect, and one that exists loses the full amount whatever the ratio.
bool DirectDecreaseMP::GenerateAction::ProcessingAction(float) {
    auto unit = Target();
    if (unit == nullptr) return true;
    // The mana change comes before the visual call and does not depend on it, so a unit without a
    // visual still loses mana.
    unit->Decrease_MP(decreasevalue);
    if (auto view = unit->visual.Lock()) view->Show_DecreaseMP();
    LogOnTarget(SimulationLog::LogType::Special, EnumAbilityType::Special_DecreaseMP,
                "decrease : " + std::to_string(decreasevalue));
    return true;
}

// Reports the amount planned at the cast, so it can be read before any hit has landed.
std::optional<SimulationLog::LogData> DirectDecreaseMP::GenerateAction::GetCastingLogData() const {
    return SimulationLog::LogData{EnumAbilityType::Special_DecreaseMP, Target(),
                                  "decrease : " + std::to_string(decreasevalue)};
}

}  // namespace plumvale
