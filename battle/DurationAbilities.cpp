// The timed abilities: buffs and debuffs, shields, stun, silence and taunt.
#include "battle/BattleMode_Character.h"
#include "battle/DurationAggro.h"
#include "battle/DurationBuff.h"
#include "battle/DurationShield.h"
#include "battle/DurationSilent.h"
#include "battle/DurationStun.h"
#include "gamedata/definitions/CharacterOverallCalculator.h"

namespace plumvale {

namespace {

// FormatFloat keeps up to seven significant digits and drops trailing zeros, so 2.5 gives
// "duration : 2.5" and 3 gives "duration : 3".
std::string DurationText(float duration) { return "duration : " + SimulationLog::FormatFloat(duration); }

// Sets the clock and writes the start line; the caller then hands the effect to its holder.
template <class Effect>
std::shared_ptr<Effect> Start(Effect& effect, EnumAbilityType type) {
    // Set before the target and log checks, so the countdown starts from the full duration whether
    // or not a log is attached.
    effect.remaintime = effect.duration;
    // The line's text only when a log takes it.
    if (auto unit = effect.Target()) {
        if (SimulationLog* log = unit->Log()) {
            if (auto record = effect.GetCastingLogData()) {
                // The line is written from the receiving unit's side: its stats fill the leading
                // columns, and the caster takes the column where the effect's own record has the
                // target. Only the text of that record is used. A null caster leaves its column
                // out, which moves the later ones left.
                log->AddSkillProcLog(SimulationLog::LogType::DurationStart, *unit,
                                     {type, effect.Caster(), std::move(record->value)});
            }
        }
    }
    // The effect must already be owned by a shared_ptr, or shared_from_this throws. The holder
    // then shares that ownership instead of starting a second one. The downcast holds because the
    // parameter is already an Effect.
    return std::static_pointer_cast<Effect>(effect.shared_from_this());
}

}  // namespace

// DurationBuff

DurationBuff::DurationBuff(std::shared_ptr<const Ability> row, int skillLevel)
    : ActiveSkillAbility(std::move(row), skillLevel),
      buffeffect(abilityinfo && abilityinfo->buffeffectvalue ? &*abilityinfo->buffeffectvalue : nullptr) {}

// Plans one effect per target but works out the numbers once, from the caster's state at this
// moment. The effects carry the finished duration and amounts, so nothing is worked out again when
// they land.
ActiveSkillAbility::ActionList DurationBuff::GetActions(const UnitPtr& caster, const UnitPtr& maintarget,
                                                        BattleMode_CharacterGroup& targetgroup, SkillTarget skilltarget,
                                                        SkillTargetPriority targetpriority) {
    // The artifact and growth lookups below dereference the caster, so without one the plan is
    // empty.
    if (caster == nullptr) return {};
    const auto targets = GetTargets(caster, maintarget, targetgroup, skilltarget, targetpriority);
    const float artifact = ArtifactValue(*caster);
    const float duration = GrownDuration(artifact, *caster);
    const int piece = caster->characterinfo ? caster->characterinfo->CharacterPieceLevel() : 0;
    PoolVector<GenerateAction::BuffStats> changes;
    // A row without stat entries leaves the list empty. The effects are still made and still run
    // for their duration, but carry no stat change.
    if (buffeffect != nullptr) {
        for (const auto& entry : buffeffect->effect)
            changes.push_back(entry.Get_Value(caster.get(), level, artifact, piece));
    }
    // Only Special_Debuff selects the debuff side; any other type is treated as a buff. The flag
    // later picks both the holder and the type written to the log.
    const bool debuff = abilityType == EnumAbilityType::Special_Debuff;
    return MakeEffects<GenerateAction>(caster, targets, [&](GenerateAction& e) {
        e.duration = duration;
        e.debuff = debuff;
        // Copied, so each target's effect owns its list and no longer depends on this call's
        // locals.
        e.buffstats = changes;
    });
}

// The hit's ratio is ignored: a timed effect is applied whole, not in shares per hit.
bool DurationBuff::GenerateAction::ProcessingAction(float) {
    auto unit = Target();
    // With the target gone there is nothing to hold the effect, so it reports done without
    // starting the clock or logging.
    if (unit == nullptr) return true;
    // Start runs before the effect joins a holder, so the stats in the start line are those from
    // before this change.
    auto self = Start(*this, debuff ? EnumAbilityType::Special_Debuff : EnumAbilityType::Special_Buff);
    if (debuff) {
        unit->state_debuff.AddAction(self);
    } else {
        unit->state_buff.AddAction(self);
    }
    return true;
}

// Uses the same choice of type as ProcessingAction, so that the start and the end of one effect
// are logged under the same ability.
float DurationBuff::GenerateAction::CheckRemainTime(float delta) {
    return CountDownAndLogEnd(delta, debuff ? EnumAbilityType::Special_Debuff : EnumAbilityType::Special_Buff);
}

std::optional<SimulationLog::LogData> DurationBuff::GenerateAction::GetCastingLogData() const {
    std::string entries;
    for (const auto& change : buffstats) {
        // A change of 12.5 to a stat named S over 5 seconds reads "buff : [S|12.5] | duration :
        // 5". Debuffs get the same "buff" prefix, and only the type tells them apart. Log columns
        // are joined by commas without quoting, so this text must not contain one.
        entries += "[" + MemberName(change.targetstats) + "|" + SimulationLog::FormatFloat(change.add) + "]";
    }
    return SimulationLog::LogData{debuff ? EnumAbilityType::Special_Debuff : EnumAbilityType::Special_Buff, Target(),
                                  "buff : " + entries + " | " + DurationText(duration)};
}

// DurationShield

ActiveSkillAbility::ActionList DurationShield::GetActions(const UnitPtr& caster, const UnitPtr& maintarget,
                                                          BattleMode_CharacterGroup& targetgroup,
                                                          SkillTarget skilltarget, SkillTargetPriority targetpriority) {
    if (caster == nullptr) return {};
    const auto targets = GetTargets(caster, maintarget, targetgroup, skilltarget, targetpriority);
    const float artifact = ArtifactValue(*caster);
    // Charges are whole, so a fraction is lost: a grown value of 2.9 gives 2.
    const int charges = CharacterOverallCalculator::FloorToInt(GrownValue(artifact, *caster));
    const float duration = GrownDuration(artifact, *caster);
    return MakeEffects<GenerateAction>(caster, targets, [&](GenerateAction& e) {
        e.duration = duration;
        // Each target gets its own counter, so charges used up on one unit leave the others'
        // shields as they were.
        e.shieldqty = charges;
    });
}

bool DurationShield::GenerateAction::ProcessingAction(float) {
    auto unit = Target();
    if (unit == nullptr) return true;
    // The argument is evaluated first, so the clock is set and the line written before the holder
    // receives the shield.
    unit->state_shield.AddAction(Start(*this, EnumAbilityType::Special_Shield));
    return true;
}

float DurationShield::GenerateAction::CheckRemainTime(float delta) {
    return CountDownAndLogEnd(delta, EnumAbilityType::Special_Shield);
}

std::optional<SimulationLog::LogData> DurationShield::GenerateAction::GetCastingLogData() const {
    // Reads the live counter. When Start calls this, the shield has not joined its holder yet, so
    // the text shows the full planned charges.
    return SimulationLog::LogData{EnumAbilityType::Special_Shield, Target(),
                                  "shield : " + std::to_string(shieldqty) + " | " + DurationText(duration)};
}

// DurationStun, DurationSilent, DurationAggro

ActiveSkillAbility::ActionList DurationStun::GetActions(const UnitPtr& caster, const UnitPtr& maintarget,
                                                        BattleMode_CharacterGroup& targetgroup, SkillTarget skilltarget,
                                                        SkillTargetPriority targetpriority) {
    if (caster == nullptr) return {};
    const auto targets = GetTargets(caster, maintarget, targetgroup, skilltarget, targetpriority);
    // A stun has no strength, so growth and the artifact affect only its length.
    const float duration = GrownDuration(ArtifactValue(*caster), *caster);
    return MakeEffects<GenerateAction>(caster, targets, [&](GenerateAction& e) { e.duration = duration; });
}

ActiveSkillAbility::ActionList DurationSilent::GetActions(const UnitPtr& caster, const UnitPtr& maintarget,
                                                          BattleMode_CharacterGroup& targetgroup,
                                                          SkillTarget skilltarget, SkillTargetPriority targetpriority) {
    if (caster == nullptr) return {};
    const auto targets = GetTargets(caster, maintarget, targetgroup, skilltarget, targetpriority);
    const float duration = GrownDuration(ArtifactValue(*caster), *caster);
    return MakeEffects<GenerateAction>(caster, targets, [&](GenerateAction& e) { e.duration = duration; });
}

ActiveSkillAbility::ActionList DurationAggro::GetActions(const UnitPtr& caster, const UnitPtr& maintarget,
                                                         BattleMode_CharacterGroup& targetgroup,
                                                         SkillTarget skilltarget, SkillTargetPriority targetpriority) {
    if (caster == nullptr) return {};
    const auto targets = GetTargets(caster, maintarget, targetgroup, skilltarget, targetpriority);
    const float duration = GrownDuration(ArtifactValue(*caster), *caster);
    return MakeEffects<GenerateAction>(caster, targets, [&](GenerateAction& e) { e.duration = duration; });
}

bool DurationStun::GenerateAction::ProcessingAction(float) {
    auto unit = Target();
    if (unit == nullptr) return true;
    unit->state_stun.AddAction(Start(*this, EnumAbilityType::Special_Stun));
    // Overwrites the timer instead of adding to it: with 0.3 left and a delay of 2, the unit is
    // back at 2. The delay is read when the stun lands, so it follows the target's stats at that
    // moment, not those at the cast.
    unit->RemainTime = unit->GetStats(Stats::AttackDelay);
    return true;
}

float DurationStun::GenerateAction::CheckRemainTime(float delta) {
    return CountDownAndLogEnd(delta, EnumAbilityType::Special_Stun);
}

std::optional<SimulationLog::LogData> DurationStun::GenerateAction::GetCastingLogData() const {
    return SimulationLog::LogData{EnumAbilityType::Special_Stun, Target(), DurationText(duration)};
}

// Unlike a stun, this leaves the attack timer alone; joining the holder is its whole effect here.
bool DurationSilent::GenerateAction::ProcessingAction(float) {
    auto unit = Target();
    if (unit == nullptr) return true;
    unit->state_silent.AddAction(Start(*this, EnumAbilityType::Special_Silent));
    return true;
}

float DurationSilent::GenerateAction::CheckRemainTime(float delta) {
    return CountDownAndLogEnd(delta, EnumAbilityType::Special_Silent);
}

std::optional<SimulationLog::LogData> DurationSilent::GenerateAction::GetCastingLogData() const {
    return SimulationLog::LogData{EnumAbilityType::Special_Silent, Target(), DurationText(duration)};
}

bool DurationAggro::GenerateAction::ProcessingAction(float) {
    auto unit = Target();
    if (unit == nullptr) return true;
    // The taunt is held by the effect's target, so the caster itself taunts only if the targeting
    // picked it.
    unit->state_aggro.AddAction(Start(*this, EnumAbilityType::Special_Aggro));
    return true;
}

float DurationAggro::GenerateAction::CheckRemainTime(float delta) {
    return CountDownAndLogEnd(delta, EnumAbilityType::Special_Aggro);
}

std::optional<SimulationLog::LogData> DurationAggro::GenerateAction::GetCastingLogData() const {
    // The duration is the planned length, not the time left, so the text stays the same while the
    // effect runs down.
    return SimulationLog::LogData{EnumAbilityType::Special_Aggro, Target(), DurationText(duration)};
}

}  // namespace plumvale
