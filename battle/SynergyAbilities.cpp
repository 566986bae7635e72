// The seven synergy abilities: planning from the step tables, landing without crit or row
// bonus, and their battle-log lines.
#include "battle/BattleMode_Character.h"
#include "battle/BattleMode_JobSynergy.h"
#include "battle/BattlePool.h"
#include "battle/Synergy_AttackDrainlife.h"
#include "battle/Synergy_AttackNormal.h"
#include "battle/Synergy_AttackPercent.h"
#include "battle/Synergy_AttackTrue.h"
#include "battle/Synergy_DecreaseMP.h"
#include "battle/Synergy_DurationSilent.h"
#include "battle/Synergy_DurationStun.h"
#include "gamedata/definitions/CharacterOverallCalculator.h"

namespace plumvale {

namespace {

using UnitPtr = ActiveSynergyAbility::UnitPtr;

int Floor(float value) { return CharacterOverallCalculator::FloorToInt(value); }

// The part of a planned amount that one landing applies. Each landing is floored on its own, so
// 101 landed as two halves gives 50 + 50 and the odd point is lost. The int goes through a float,
// which is exact only up to 16,777,216.
int Share(int amount, float ratio) { return Floor(static_cast<float>(amount) * ratio); }

std::string DurationText(float duration) { return "duration : " + SimulationLog::FormatFloat(duration); }

// One effect per target (a null target is left out), each filled by `fill`.
template <class Effect, class Fill>
ActiveSynergyAbility::ActionList MakeEffects(BattleMode_JobSynergy& synergy, const UnitPtr& caster,
                                             ActiveSynergyAbility::Targets targets, Fill fill) {
    ActiveSynergyAbility::ActionList out;
    // An upper bound: null targets are skipped below, so the result can be shorter than `targets`
    // and its indexes need not match.
    out.reserve(targets.size());
    for (const auto& unit : targets) {
        if (unit == nullptr) continue;
        auto effect = MakePooled<Effect>();
        // A weak reference, so a planned effect does not keep the synergy alive. If the synergy is
        // gone at landing, the log line falls back to `JobType::None` and `GroupType::None`.
        effect->synergy = synergy.weak_from_this();
        effect->caster = caster;
        effect->target = unit;
        // Runs last, once the shared fields are set, and before this function returns, which is
        // why the callers' lambdas may capture their locals by reference.
        fill(*effect);
        out.push_back(std::move(effect));
    }
    return out;
}

// A synergy line in `owner`'s battle log, labelled with the synergy's side and job. The text
// (`value()`) and the caster are read only when the unit has a log.
template <class Value>
void SynergyLine(const std::weak_ptr<BattleMode_JobSynergy>& synergy, const BattleMode_Character& owner,
                 const std::weak_ptr<BattleMode_Character>& caster, const UnitPtr& target, EnumAbilityType type,
                 Value value) {
    // The line goes to the log of `owner`, which is the unit that takes the effect, or the drainer
    // for a heal.
    SimulationLog* log = owner.Log();
    if (log == nullptr) return;
    auto source = synergy.lock();
    // The braces fill `SynergyLogData` by position. Caster and target have the same type, so
    // swapping them would still compile. An expired caster locks to null, which the record allows.
    log->AddSynergyProcLog({source ? source->jobType : JobType::None, source ? source->groupType() : GroupType::None,
                            type, caster.lock(), target, value()});
}

// `dealt` is what the unit's damage call returned, not the planned amount.
std::string DamageText(int dealt) { return "dmg : " + std::to_string(dealt); }

}  // namespace

ActiveSynergyAbility::ActiveSynergyAbility(BattleMode_JobSynergy& owner, ConstValueSO::SynergyAbility info)
    : synergy(owner), abilityinfo(std::move(info)) {}

float ActiveSynergyAbility::BaseStepValue(int step, int overall) const {
    return abilityinfo.baseValue.CalculateStepValue(step, overall);
}

float ActiveSynergyAbility::EffectStepValue(int step, int overall) const {
    // The second table is optional. Without it the value is 0, so a percent attack keeps just its
    // flat part and a drain attack heals 0.
    return abilityinfo.effectvalue ? abilityinfo.effectvalue->CalculateStepValue(step, overall) : 0.0f;
}

// Synergy_AttackNormal

ActiveSynergyAbility::ActionList Synergy_AttackNormal::GetActions(int step, const UnitPtr&, Targets targets,
                                                                  AttackType attackType, int SynergyOverall,
                                                                  float finalMultValue) {
    // Computed once per call, so every target gets the same number. The multiplier is applied
    // before flooring: 10.5 * 2 gives 21, while flooring first would give 20.
    const int dmg = Floor(BaseStepValue(step, SynergyOverall) * finalMultValue);
    return MakeEffects<GenerateAction>(synergy, nullptr, targets, [&](GenerateAction& e) {
        e.atk_type = attackType;
        e.dmg = dmg;
    });
}

bool Synergy_AttackNormal::GenerateAction::ProcessingAction(float ratio) {
    auto unit = Target();
    // A missing target gives the same result as a landed hit, with no damage and no log line.
    if (unit == nullptr) return true;
    const int dealt = unit->Proc_BasicDamage(atk_type, Share(dmg, ratio), 1.0f, 0.0f, false);
    SynergyLine(synergy, *unit, {}, unit, EnumAbilityType::ATK_Normal, [&] { return DamageText(dealt); });
    return true;
}

// Synergy_AttackTrue

ActiveSynergyAbility::ActionList Synergy_AttackTrue::GetActions(int step, const UnitPtr& caster, Targets targets,
                                                                AttackType, int SynergyOverall, float finalMultValue) {
    // The attack type is ignored here, and the landing passes none to `Proc_TrueDamage`.
    const int dmg = Floor(BaseStepValue(step, SynergyOverall) * finalMultValue);
    return MakeEffects<GenerateAction>(synergy, caster, targets, [&](GenerateAction& e) { e.dmg = dmg; });
}

bool Synergy_AttackTrue::GenerateAction::ProcessingAction(float ratio) {
    auto unit = Target();
    if (unit == nullptr) return true;
    const int dealt = unit->Proc_TrueDamage(Share(dmg, ratio), 1.0f, 0.0f, false);
    SynergyLine(synergy, *unit, caster, unit, EnumAbilityType::ATK_True, [&] { return DamageText(dealt); });
    return true;
}

// Synergy_AttackPercent

ActiveSynergyAbility::ActionList Synergy_AttackPercent::GetActions(int step, const UnitPtr& caster, Targets targets,
                                                                   AttackType attackType, int SynergyOverall,
                                                                   float finalMultValue) {
    const int dmg = Floor(BaseStepValue(step, SynergyOverall) * finalMultValue);
    // Kept as a float, unlike the flat damage, so small percentages survive. It takes the
    // multiplier here and the landing ratio later: 4 with a multiplier of 1.5 is planned as 6, and
    // a landing with ratio 0.5 uses 3.
    const float percent = EffectStepValue(step, SynergyOverall) * finalMultValue;
    return MakeEffects<GenerateAction>(synergy, caster, targets, [&](GenerateAction& e) {
        e.atk_type = attackType;
        e.dmg = dmg;
        e.percent = percent;
    });
}

bool Synergy_AttackPercent::GenerateAction::ProcessingAction(float ratio) {
    auto unit = Target();
    if (unit == nullptr) return true;
    // Both parts are scaled by `ratio`; otherwise an attack split over several landings would
    // apply its full percentage each time.
    const int dealt = unit->Proc_PercentDamage(atk_type, Share(dmg, ratio), percent * ratio, 1.0f, 0.0f, false);
    SynergyLine(synergy, *unit, caster, unit, EnumAbilityType::ATK_Percent, [&] { return DamageText(dealt); });
    return true;
}

// Synergy_AttackDrainlife

ActiveSynergyAbility::ActionList Synergy_AttackDrainlife::GetActions(int step, const UnitPtr& caster, Targets targets,
                                                                     AttackType attackType, int SynergyOverall,
                                                                     float finalMultValue) {
    const int dmg = Floor(BaseStepValue(step, SynergyOverall) * finalMultValue);
    // The drain share is a fraction of what is dealt, so it is not scaled again.
    const float drain = EffectStepValue(step, SynergyOverall);
    return MakeEffects<GenerateAction>(synergy, caster, targets, [&](GenerateAction& e) {
        e.atk_type = attackType;
        e.dmg = dmg;
        e.drain = drain;
    });
}

bool Synergy_AttackDrainlife::GenerateAction::ProcessingAction(float ratio) {
    auto unit = Target();
    if (unit == nullptr) return true;
    const int dealt = unit->Proc_BasicDamage(atk_type, Share(dmg, ratio), 1.0f, 0.0f, false);
    auto drainer = Caster();
    SynergyLine(synergy, *unit, caster, unit, EnumAbilityType::ATK_Drainlife, [&] { return DamageText(dealt); });
    // The damage above stands even when the caster is gone; only the heal and its line are
    // skipped.
    if (drainer != nullptr) {
        // Based on the damage returned, which already reflects `ratio`, so the ratio is not
        // applied again. With a drain of 0.15 and 90 dealt, 13.5 is floored to 13.
        const int healed = Floor(drain * static_cast<float>(dealt));
        drainer->Increase_HP(healed);
        // Written to the drainer's own log with the drainer as target and no caster, after the
        // damage line.
        SynergyLine(synergy, *drainer, {}, drainer, EnumAbilityType::ATK_Drainlife,
                    [&] { return "drain : " + std::to_string(healed); });
    }
    return true;
}

// Synergy_DecreaseMP

ActiveSynergyAbility::ActionList Synergy_DecreaseMP::GetActions(int step, const UnitPtr&, Targets targets, AttackType,
                                                                int SynergyOverall, float finalMultValue) {
    const int amount = Floor(BaseStepValue(step, SynergyOverall) * finalMultValue);
    return MakeEffects<GenerateAction>(synergy, nullptr, targets, [&](GenerateAction& e) { e.decreasevalue = amount; });
}

// The ratio is ignored: every call takes the full planned amount, so splitting this effect over
// several landings would multiply it.
bool Synergy_DecreaseMP::GenerateAction::ProcessingAction(float) {
    auto unit = Target();
    if (unit == nullptr) return true;
    unit->Decrease_MP(decreasevalue);
    // The view may be absent; the MP loss above does not depend on it.
    if (auto* view = unit->visual.Peek()) view->Show_DecreaseMP();
    // The text is built as an argument, so this check avoids making the string for a unit without
    // a log.
    if (unit->Log() != nullptr) {
        LogOnTarget(SimulationLog::LogType::Special, EnumAbilityType::Special_DecreaseMP,
                    "decrease : " + std::to_string(decreasevalue));
    }
    return true;
}

std::optional<SimulationLog::LogData> Synergy_DecreaseMP::GenerateAction::GetCastingLogData() const {
    // Reports the planned amount, not what the target actually lost. The target may be empty,
    // which leaves its column out.
    return SimulationLog::LogData{EnumAbilityType::Special_DecreaseMP, Target(),
                                  "decrease : " + std::to_string(decreasevalue)};
}

// Synergy_DurationSilent

ActiveSynergyAbility::ActionList Synergy_DurationSilent::GetActions(int step, const UnitPtr&, Targets targets,
                                                                    AttackType, int SynergyOverall,
                                                                    float finalMultValue) {
    // Not floored, so fractions count: 1.5 with a multiplier of 1.5 lasts 2.25.
    const float duration = BaseStepValue(step, SynergyOverall) * finalMultValue;
    return MakeEffects<GenerateAction>(synergy, nullptr, targets, [&](GenerateAction& e) { e.duration = duration; });
}

bool Synergy_DurationSilent::GenerateAction::ProcessingAction(float) {
    auto unit = Target();
    if (unit == nullptr) return true;
    // Set at landing rather than at planning, so a delay between the two does not shorten the
    // silence. It must precede `AddAction`, which hands this effect over as a running entry.
    remaintime = duration;
    SynergyLine(synergy, *unit, {}, unit, EnumAbilityType::Special_Silent, [&] { return DurationText(duration); });
    // The effect itself becomes the status entry. `shared_from_this` needs it to be owned by a
    // shared pointer already and throws otherwise.
    unit->state_silent.AddAction(std::static_pointer_cast<ActiveSkillDurationAction>(shared_from_this()));
    return true;
}

float Synergy_DurationSilent::GenerateAction::CheckRemainTime(float delta) {
    // Uses the same ability type as the line written at landing, so the start and end of a silence
    // can be matched in the log.
    return CountDownAndLogEnd(delta, EnumAbilityType::Special_Silent);
}

std::optional<SimulationLog::LogData> Synergy_DurationSilent::GenerateAction::GetCastingLogData() const {
    return SimulationLog::LogData{EnumAbilityType::Special_Silent, Target(), DurationText(duration)};
}

// Synergy_DurationStun

ActiveSynergyAbility::ActionList Synergy_DurationStun::GetActions(int step, const UnitPtr&, Targets targets, AttackType,
                                                                  int SynergyOverall, float finalMultValue) {
    const float duration = BaseStepValue(step, SynergyOverall) * finalMultValue;
    return MakeEffects<GenerateAction>(synergy, nullptr, targets, [&](GenerateAction& e) { e.duration = duration; });
}

// Works like the silence, ratio ignored included, but also resets the unit's timer.
bool Synergy_DurationStun::GenerateAction::ProcessingAction(float) {
    auto unit = Target();
    if (unit == nullptr) return true;
    remaintime = duration;
    SynergyLine(synergy, *unit, {}, unit, EnumAbilityType::Special_Stun, [&] { return DurationText(duration); });
    unit->state_stun.AddAction(std::static_pointer_cast<ActiveSkillDurationAction>(shared_from_this()));
    // Refills the timer to the unit's current attack delay, so progress already made is lost: with
    // a delay of 2 and 0.3 remaining, it goes back to 2.
    unit->RemainTime = unit->GetStats(Stats::AttackDelay);
    return true;
}

float Synergy_DurationStun::GenerateAction::CheckRemainTime(float delta) {
    // Passes an extra text that the silence leaves out.
    return CountDownAndLogEnd(delta, EnumAbilityType::Special_Stun, "시너지효과");
}

std::optional<SimulationLog::LogData> Synergy_DurationStun::GenerateAction::GetCastingLogData() const {
    // Reads `duration`, which stays as planned, rather than `remaintime`, which is set only at
    // landing.
    return SimulationLog::LogData{EnumAbilityType::Special_Stun, Target(), DurationText(duration)};
}

}  // namespace plumvale
