// The effect base: defaults and the logging and statistics steps the effects share.
#include "battle/ActiveSkillAbilityAction.h"

#include "battle/BattleMode_Character.h"

namespace plumvale {

bool ActiveSkillAbilityAction::ProcessingAction(float) { return true; }

std::optional<SimulationLog::LogData> ActiveSkillAbilityAction::GetCastingLogData() const { return std::nullopt; }

void ActiveSkillAbilityAction::LogOnTarget(SimulationLog::LogType type, EnumAbilityType ability,
                                           std::string value) const {
    auto unit = Target();
    if (unit == nullptr) return;
    if (SimulationLog* log = unit->Log()) log->AddSkillProcLog(type, *unit, {ability, Caster(), std::move(value)});
}

void ActiveSkillAbilityAction::ReportDamage(int dealt, const BattleMode_Character* target,
                                            const BattleMode_Character* caster) {
    // Statistics only: a visual does not drop its owner from inside `Log`.
    if (target != nullptr) {
        if (auto* view = target->visual.Peek()) view->Log(LogType::Damage, dealt);
    }
    if (caster != nullptr) {
        if (auto* view = caster->visual.Peek()) view->Log(LogType::Deal, dealt);
    }
}

float ActiveSkillAbilityAction::CasterPosition() const {
    auto unit = Caster();
    return unit ? unit->pos_adddmg : 0.0f;
}

}  // namespace plumvale
