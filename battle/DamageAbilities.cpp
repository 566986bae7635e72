// The six damage abilities: planning (amounts, crit, burn payment, ticks) and landing.
#include <algorithm>
#include <cstdint>

#include "battle/AttackBurnlife.h"
#include "battle/AttackDot.h"
#include "battle/AttackDrainlife.h"
#include "battle/AttackNormal.h"
#include "battle/AttackPercent.h"
#include "battle/AttackTrue.h"
#include "battle/BattleMode_Character.h"
#include "gamedata/definitions/CharacterOverallCalculator.h"

namespace plumvale {

namespace {

// Plans damage at the cast and lands it hit by hit. GetActions picks the targets, works out
// amounts and critical damage once from the caster as it stands then, and fills the effects of the
// cast with those same numbers. ProcessingAction later lands one hit with its ratio of the planned
// amounts, logs and reports what was dealt, and returns true when the effect is done. The caster's
// position is asked for at the hit, not at the cast. Damage over time differs: landing starts a
// clock, and CheckRemainTime then deals ticks as they fall due.
int Floor(float value) { return CharacterOverallCalculator::FloorToInt(value); }

// floor(amount x ratio): the share of a planned amount one hit carries.
int Share(int amount, float ratio) { return Floor(static_cast<float>(amount) * ratio); }

std::string Text(int value) { return std::to_string(value); }
std::string Text(float value) { return SimulationLog::FormatFloat(value); }

// The pointer refers into the row, so it is valid only as long as the row lives. The constructors
// pass abilityinfo rather than their own row parameter, because that parameter has already been
// moved into the base by then.
const CharacterDatas::EffectValue* EffectOf(const std::shared_ptr<const CharacterDatas::SkillInfo::Ability>& row) {
    return row && row->effectvalue ? &*row->effectvalue : nullptr;
}

}  // namespace

// AttackNormal

ActiveSkillAbility::ActionList AttackNormal::GetActions(const UnitPtr& caster, const UnitPtr& maintarget,
                                                        BattleMode_CharacterGroup& targetgroup, SkillTarget skilltarget,
                                                        SkillTargetPriority targetpriority) {
    // Everything below reads the caster, so without one the cast plans no effects.
    if (caster == nullptr) return {};
    const auto targets = GetTargets(caster, maintarget, targetgroup, skilltarget, targetpriority);
    const float artifact = ArtifactValue(*caster);
    const int dmg = Floor(GrownValue(artifact, *caster));
    const float critical = caster->GetCriticalDamage();
    const AttackType type = caster->atktype();
    // The lambda holds references to locals of this method, so it must not be kept beyond this
    // call.
    return MakeEffects<GenerateAction>(caster, targets, [&](GenerateAction& e) {
        e.atk_type = type;
        e.dmg = dmg;
        e.cri_dmg = critical;
    });
}

// Each hit floors its own share, so fractions are lost per hit: dmg 101 landed as two hits of
// ratio 0.5 asks for 50 and 50, not 101. Critical damage is passed whole, without the ratio.
bool AttackNormal::GenerateAction::ProcessingAction(float ratio) {
    auto unit = Target();
    // With the target gone there is nothing left to hit, so the effect counts as done.
    if (unit == nullptr) return true;
    const int dealt = unit->Proc_BasicDamage(atk_type, Share(dmg, ratio), cri_dmg, CasterPosition(), true);
    LogOnTarget(SimulationLog::LogType::Damage, EnumAbilityType::ATK_Normal, "dmg : " + Text(dealt));
    ReportDamage(dealt);
    // Only a hit that carries the full amount by itself ends the effect. Two hits of 0.5 each
    // return false, because the ratios are not added up.
    return ratio >= 1.0f;
}

std::optional<SimulationLog::LogData> AttackNormal::GenerateAction::GetCastingLogData() const {
    return SimulationLog::LogData{EnumAbilityType::ATK_Normal, Target(),
                                  "dmg : " + Text(dmg) + " | cri : " + Text(cri_dmg)};
}

// AttackTrue

ActiveSkillAbility::ActionList AttackTrue::GetActions(const UnitPtr& caster, const UnitPtr& maintarget,
                                                      BattleMode_CharacterGroup& targetgroup, SkillTarget skilltarget,
                                                      SkillTargetPriority targetpriority) {
    if (caster == nullptr) return {};
    const auto targets = GetTargets(caster, maintarget, targetgroup, skilltarget, targetpriority);
    const float artifact = ArtifactValue(*caster);
    const int dmg = Floor(GrownValue(artifact, *caster));
    const float critical = caster->GetCriticalDamage();
    // No attack type is planned here, unlike in the other damage abilities, since Proc_TrueDamage
    // takes none.
    return MakeEffects<GenerateAction>(caster, targets, [&](GenerateAction& e) {
        e.dmg = dmg;
        e.cri_dmg = critical;
    });
}

bool AttackTrue::GenerateAction::ProcessingAction(float ratio) {
    auto unit = Target();
    if (unit == nullptr) return true;
    const int dealt = unit->Proc_TrueDamage(Share(dmg, ratio), cri_dmg, CasterPosition(), true);
    LogOnTarget(SimulationLog::LogType::Damage, EnumAbilityType::ATK_True, "dmg : " + Text(dealt));
    ReportDamage(dealt);
    // Stays undone after any hit on an existing target, even at ratio 1, so more hits may follow.
    return false;
}

std::optional<SimulationLog::LogData> AttackTrue::GenerateAction::GetCastingLogData() const {
    return SimulationLog::LogData{EnumAbilityType::ATK_True, Target(),
                                  "dmg : " + Text(dmg) + " | cri : " + Text(cri_dmg)};
}

// AttackPercent

AttackPercent::AttackPercent(std::shared_ptr<const Ability> row, int skillLevel)
    : ActiveSkillAbility(std::move(row), skillLevel), percenteffect(EffectOf(abilityinfo)) {}

// Plans two separate numbers from the same artifact value: a flat amount floored to an integer,
// and a percent that stays a float. A row without an effect value passes null to Grown for the
// percent.
ActiveSkillAbility::ActionList AttackPercent::GetActions(const UnitPtr& caster, const UnitPtr& maintarget,
                                                         BattleMode_CharacterGroup& targetgroup,
                                                         SkillTarget skilltarget, SkillTargetPriority targetpriority) {
    if (caster == nullptr) return {};
    const auto targets = GetTargets(caster, maintarget, targetgroup, skilltarget, targetpriority);
    const float artifact = ArtifactValue(*caster);
    const int dmg = Floor(GrownValue(artifact, *caster));
    const float percent = Grown(percenteffect ? &percenteffect->effect : nullptr, artifact, *caster);
    const float critical = caster->GetCriticalDamage();
    const AttackType type = caster->atktype();
    return MakeEffects<GenerateAction>(caster, targets, [&](GenerateAction& e) {
        e.atk_type = type;
        e.dmg = dmg;
        e.percent = percent;
        e.cri_dmg = critical;
    });
}

bool AttackPercent::GenerateAction::ProcessingAction(float ratio) {
    auto unit = Target();
    if (unit == nullptr) return true;
    // The ratio scales both parts, but only the flat one is floored. With dmg 101, percent 8 and
    // ratio 0.25, the hit carries 25 and 2.0.
    const int dealt =
        unit->Proc_PercentDamage(atk_type, Share(dmg, ratio), percent * ratio, cri_dmg, CasterPosition(), true);
    LogOnTarget(SimulationLog::LogType::Damage, EnumAbilityType::ATK_Percent, "dmg : " + Text(dealt));
    ReportDamage(dealt);
    return false;
}

std::optional<SimulationLog::LogData> AttackPercent::GenerateAction::GetCastingLogData() const {
    return SimulationLog::LogData{EnumAbilityType::ATK_Percent, Target(),
                                  "dmg : " + Text(dmg) + " | percent : " + Text(percent) + " | cri : " + Text(cri_dmg)};
}

// AttackDrainlife

AttackDrainlife::AttackDrainlife(std::shared_ptr<const Ability> row, int skillLevel)
    : ActiveSkillAbility(std::move(row), skillLevel), draineffect(EffectOf(abilityinfo)) {}

ActiveSkillAbility::ActionList AttackDrainlife::GetActions(const UnitPtr& caster, const UnitPtr& maintarget,
                                                           BattleMode_CharacterGroup& targetgroup,
                                                           SkillTarget skilltarget,
                                                           SkillTargetPriority targetpriority) {
    if (caster == nullptr) return {};
    const auto targets = GetTargets(caster, maintarget, targetgroup, skilltarget, targetpriority);
    const float artifact = ArtifactValue(*caster);
    const int dmg = Floor(GrownValue(artifact, *caster));
    // Kept as a float fraction, because it is applied to the damage really dealt, which is not
    // known until the hit.
    const float drain = Grown(draineffect ? &draineffect->effect : nullptr, artifact, *caster);
    const float critical = caster->GetCriticalDamage();
    const AttackType type = caster->atktype();
    return MakeEffects<GenerateAction>(caster, targets, [&](GenerateAction& e) {
        e.atk_type = type;
        e.dmg = dmg;
        e.drain = drain;
        e.cri_dmg = critical;
    });
}

// Lands like a normal hit, then heals the caster from the result. Target and caster are looked up
// separately, and a missing caster costs only the heal, not the damage.
bool AttackDrainlife::GenerateAction::ProcessingAction(float ratio) {
    auto unit = Target();
    if (unit == nullptr) return true;
    const int dealt = unit->Proc_BasicDamage(atk_type, Share(dmg, ratio), cri_dmg, CasterPosition(), true);
    LogOnTarget(SimulationLog::LogType::Damage, EnumAbilityType::ATK_Drainlife, "dmg : " + Text(dealt));
    ReportDamage(dealt);
    // The drain goes to a living caster only: a dead one must not come back.
    auto drainer = Caster();
    if (drainer != nullptr && drainer->IsAlive()) {
        // Based on the damage dealt, not the planned amount. Dealt 200 with drain 0.25 heals 50,
        // and a hit that deals 0 heals 0. The ratio is already contained in dealt and must not be
        // applied again.
        const int healed = Floor(drain * static_cast<float>(dealt));
        drainer->Increase_HP(healed);
        // The proc entry is written to the caster's log with the struck unit as its target, and
        // the log may be absent.
        if (SimulationLog* log = drainer->Log()) {
            log->AddSkillProcLog(SimulationLog::LogType::DrainReturn, *drainer,
                                 {EnumAbilityType::ATK_Drainlife, unit, "drain : " + Text(healed)});
        }
    }
    return false;
}

std::optional<SimulationLog::LogData> AttackDrainlife::GenerateAction::GetCastingLogData() const {
    return SimulationLog::LogData{EnumAbilityType::ATK_Drainlife, Target(),
                                  "dmg : " + Text(dmg) + " | drain : " + Text(drain) + " | cri : " + Text(cri_dmg)};
}

// AttackBurnlife

AttackBurnlife::AttackBurnlife(std::shared_ptr<const Ability> row, int skillLevel)
    : ActiveSkillAbility(std::move(row), skillLevel), burneffect(EffectOf(abilityinfo)) {}

// Besides planning, this changes the caster: part of its current HP is paid here, at the cast.
// Calling it just to preview a cast would therefore cost HP.
ActiveSkillAbility::ActionList AttackBurnlife::GetActions(const UnitPtr& caster, const UnitPtr& maintarget,
                                                          BattleMode_CharacterGroup& targetgroup,
                                                          SkillTarget skilltarget, SkillTargetPriority targetpriority) {
    if (caster == nullptr) return {};
    const auto targets = GetTargets(caster, maintarget, targetgroup, skilltarget, targetpriority);
    const float artifact = ArtifactValue(*caster);
    const int dmg = Floor(GrownValue(artifact, *caster));
    const float share = Grown(burneffect ? &burneffect->effect : nullptr, artifact, *caster);
    const float critical = caster->GetCriticalDamage();
    const AttackType type = caster->atktype();

    // Stays 0 when the caster is too low to pay, and the cast then goes on with its ordinary
    // damage alone.
    int adddmg = 0;
    const int hp = caster->Cur_HP;
    // At 10 HP or less nothing is paid; 11 is the lowest HP that pays.
    if (hp > 10) {
        // The payment is taken once per cast, however many targets there are, and each effect then
        // carries the full added damage. With 1000 HP and share 0.25 the caster pays 250 and
        // adddmg becomes 500.
        const int paid = Floor(share * static_cast<float>(hp));
        caster->Decrease_HP(paid, false);
        // Doubling in 64 bits and then clamping keeps a very large payment from overflowing int.
        adddmg = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{2} * paid, INT32_MIN, INT32_MAX));
    }
    return MakeEffects<GenerateAction>(caster, targets, [&](GenerateAction& e) {
        e.atk_type = type;
        e.dmg = dmg;
        e.adddmg = adddmg;
        e.cri_dmg = critical;
    });
}

bool AttackBurnlife::GenerateAction::ProcessingAction(float ratio) {
    auto unit = Target();
    if (unit == nullptr) return true;
    // The base and the burn part are floored separately and passed apart. With dmg 101, adddmg 51
    // and ratio 0.5, they are 50 and 25.
    const int dealt =
        unit->Proc_BurnLifeDamage(atk_type, Share(dmg, ratio), Share(adddmg, ratio), cri_dmg, CasterPosition(), true);
    LogOnTarget(SimulationLog::LogType::Damage, EnumAbilityType::ATK_Burnlife, "dmg : " + Text(dealt));
    ReportDamage(dealt);
    return false;
}

std::optional<SimulationLog::LogData> AttackBurnlife::GenerateAction::GetCastingLogData() const {
    return SimulationLog::LogData{EnumAbilityType::ATK_Burnlife, Target(),
                                  "dmg : " + Text(dmg) + " | burn : " + Text(adddmg) + " | cri : " + Text(cri_dmg)};
}

// AttackDot

AttackDot::AttackDot(std::shared_ptr<const Ability> row, int skillLevel)
    : ActiveSkillAbility(std::move(row), skillLevel),
      doteffect(abilityinfo && abilityinfo->doteffectvalue ? &*abilityinfo->doteffectvalue : nullptr) {}

// Turns one grown amount into a list of timed ticks. Each tick takes its own ratio of that amount
// and is floored alone: amount 200 with ratios 0.25 and 0.5 gives ticks of 50 and 100. A row
// without a dot value yields effects with no ticks.
ActiveSkillAbility::ActionList AttackDot::GetActions(const UnitPtr& caster, const UnitPtr& maintarget,
                                                     BattleMode_CharacterGroup& targetgroup, SkillTarget skilltarget,
                                                     SkillTargetPriority targetpriority) {
    if (caster == nullptr) return {};
    const auto targets = GetTargets(caster, maintarget, targetgroup, skilltarget, targetpriority);
    const float artifact = ArtifactValue(*caster);
    const int amount = Floor(GrownValue(artifact, *caster));
    PoolVector<DotDamage> ticks;
    if (doteffect != nullptr) {
        for (const auto& tick : doteffect->effect)
            ticks.push_back({tick.time, Floor(tick.ratio * static_cast<float>(amount))});
    }
    const float critical = caster->GetCriticalDamage();
    const AttackType type = caster->atktype();
    const eDotType kind = abilityinfo ? abilityinfo->eDotType : eDotType::None;
    return MakeEffects<GenerateAction>(caster, targets, [&](GenerateAction& e) {
        e.atk_type = type;
        // A copy for each effect, since an effect erases ticks from its list as it deals them and
        // must not touch those of other targets.
        e.dotdmgs = ticks;
        e.cri_dmg = critical;
        e.effect_type = kind;
    });
}

// Hands the target's dot state a shared pointer to this effect. The effect must already be owned
// by a shared_ptr, or shared_from_this throws.
void AttackDot::GenerateAction::Attach() {
    auto unit = Target();
    if (unit == nullptr) return;
    unit->state_dot.AddAction(std::static_pointer_cast<ActiveSkillDurationAction>(shared_from_this()));
}

// The hit ratio is ignored, as tick amounts were fixed at the cast. Ticks with time 0 or less are
// dealt at once. True ends only the landing; later ticks are driven by CheckRemainTime.
bool AttackDot::GenerateAction::ProcessingAction(float) {
    totaltime = 0.0f;
    Attach();
    DealTicksDue(0.0f);
    return true;
}

// Adds the elapsed time and deals whatever has come due. With ticks at 1 and 2, a single delta of
// 2.5 deals both in one call, so a long frame loses none.
float AttackDot::GenerateAction::CheckRemainTime(float delta) {
    totaltime += delta;
    DealTicksDue(totaltime);
    // A flag rather than a duration: 1 means ticks are still waiting, 0 means the list is used up.
    return dotdmgs.empty() ? 0.0f : 1.0f;
}

// Starts the effect without its immediate ticks: those with time 0 or less are dropped undealt,
// and the later ones stay and run from a clock set to zero.
void AttackDot::GenerateAction::SkipDot() {
    totaltime = 0.0f;
    std::erase_if(dotdmgs, [](const DotDamage& tick) { return tick.time <= 0.0f; });
    Attach();
}

void AttackDot::GenerateAction::DealTicksDue(float time) {
    // Most frames nothing is due: leave before taking a share of the target.
    if (std::none_of(dotdmgs.begin(), dotdmgs.end(), [time](const DotDamage& tick) { return tick.time <= time; })) {
        return;
    }
    auto unit = Target();
    if (unit == nullptr) return;
    // Works on a copy of the due ticks because the loop below erases from dotdmgs, which would
    // invalidate an iteration over that list.
    PoolVector<DotDamage> due;
    for (const DotDamage& tick : dotdmgs) {
        if (tick.time <= time) due.push_back(tick);
    }
    for (const DotDamage& tick : due) {
        // The shield is asked again for each tick. A blocked tick deals and reports no damage but
        // is still used up below, so it does not come back later.
        if (unit->CheckShield(true)) {
            LogOnTarget(SimulationLog::LogType::ShieldActive, EnumAbilityType::Special_Shield, "방어막 활성(도트뎀)");
        } else {
            const int dealt = unit->Proc_BasicDamage(atk_type, tick.dmg, cri_dmg, CasterPosition(), true);
            LogOnTarget(SimulationLog::LogType::DotDamage, EnumAbilityType::ATK_Dot, "dmg : " + Text(dealt));
            ReportDamage(dealt);
        }
        // Looks the tick up again by value, as its position may have shifted. Of two equal ticks
        // each pass removes one, and a tick already gone is skipped.
        auto it = std::find(dotdmgs.begin(), dotdmgs.end(), tick);
        if (it != dotdmgs.end()) dotdmgs.erase(it);
    }
}

std::optional<SimulationLog::LogData> AttackDot::GenerateAction::GetCastingLogData() const {
    std::string ticks;
    // Lists the ticks still waiting at the time of the call, so after some have been dealt the
    // text is shorter.
    for (const DotDamage& tick : dotdmgs) ticks += "[" + Text(tick.time) + "|" + Text(tick.dmg) + "]";
    return SimulationLog::LogData{EnumAbilityType::ATK_Dot, Target(), "dots : " + ticks + " | cri : " + Text(cri_dmg)};
}

}  // namespace plumvale
