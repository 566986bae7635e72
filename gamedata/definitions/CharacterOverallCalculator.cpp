// Combat power: the stat part and the per-ability skill terms.
#include "gamedata/definitions/CharacterOverallCalculator.h"

#include <cmath>
#include <limits>

#include "assets/AddressablesManager.h"

namespace plumvale {
namespace {

using CharacterDatas::BuffStats;
using CharacterDatas::EnumAbilityType;
using CharacterDatas::Stats;

// Computes a character's combat power as two separate integers, one from the stats and one from a
// skill's abilities. The skill part picks a formula by ability kind, feeds it growth values, the
// stat array and weights from a constants asset, then sums the terms and floors once. The public
// per-ability methods run the same formulas on one ability, with the base, effect or duration
// weights passed in by the caller. The only shared state is the weak reference returned here: it
// is filled on first load and does not keep the asset alive.
std::weak_ptr<const ConstValueSO>& CachedConstValue() {
    static std::weak_ptr<const ConstValueSO> constvalue;
    return constvalue;
}

// The weights to rate with; an empty record when the asset is missing.
std::shared_ptr<const ConstValueSO> Constants() {
    // Never returns null, which is why callers dereference the result unchecked. The empty record
    // is not put in the cache, so a later call can still pick up the real asset.
    if (auto loaded = CharacterOverallCalculator::Get_ConstValue()) return loaded;
    static const auto empty = std::make_shared<const ConstValueSO>();
    return empty;
}

// The index is not checked: `stat` must be below 10, the fixed length of the span.
float StatOf(CharacterOverallCalculator::StatArray stats, Stats stat) { return stats[static_cast<std::size_t>(stat)]; }

// The expected critical factor.
float CritFactor(CharacterOverallCalculator::StatArray stats) {
    // Weighs a normal hit as 1 and a critical hit as CDI by their chances. CRIT is a fraction:
    // 0.25 with a CDI of 1.5 gives 0.75 + 0.375 = 1.125. It is not limited to 1 here.
    const float crit = StatOf(stats, Stats::CRIT);
    return (1.0f - crit) + crit * StatOf(stats, Stats::CDI);
}

// Skill casts per second.
float CastRate(CharacterOverallCalculator::StatArray stats) {
    // A recovery of 10 with 100 MP gives 0.1. An MP of 0 does not trap in float division; the
    // infinity or NaN travels through the term and is dealt with by `FloorToInt`.
    return StatOf(stats, Stats::MpRecovery) / StatOf(stats, Stats::MP);
}

float RangeWeight(const ConstValueSO& constants, const CharacterDatas::SkillInfo::Ability& ability) {
    return constants.Get_ConstRange(ability.RangeType());
}

// An absent value counts as 0, so its part drops out of the term while the other parts still
// count.
float Amount(const std::optional<CharacterDatas::GrowthValue>& value, int skilllevel, float artifactvalue,
             int piecelevel) {
    return value ? value->Get_Value(skilllevel, artifactvalue, piecelevel) : 0.0f;
}

float EffectAmount(const CharacterDatas::SkillInfo::Ability& ability, int skilllevel, float artifactvalue,
                   int piecelevel) {
    return ability.effectvalue ? ability.effectvalue->effect.Get_Value(skilllevel, artifactvalue, piecelevel) : 0.0f;
}

// The terms of each kind with the constants and the ability's range weight given (a rating
// of a whole skill reads them once).
using Ability = CharacterOverallCalculator::Ability;
using StatArray = CharacterOverallCalculator::StatArray;

float BaseCirtTerm(const Ability& ability, StatArray stats, int skilllevel, float artifactvalue, int piecelevel,
                   float const_base, float range) {
    const float v = Amount(ability.value, skilllevel, artifactvalue, piecelevel);
    // The brackets fix the order of the float operations. Regrouping them can change the last
    // bits, and with them the floored rating when a sum lies close to a whole number.
    return (((v * const_base) * CritFactor(stats)) * CastRate(stats)) * range;
}

// The same term without the critical factor: 200 x 1 x 0.1 x 1 = 20.
float BaseTerm(const Ability& ability, StatArray stats, int skilllevel, float artifactvalue, int piecelevel,
               float const_base, float range) {
    const float v = Amount(ability.value, skilllevel, artifactvalue, piecelevel);
    return ((v * const_base) * CastRate(stats)) * range;
}

// The effect is a share of the value, since `e` is multiplied by `v` before weighting. With v =
// 200, e = 0.5 and weights of 1 the inner sum is 200 + 100 = 300.
float BaseEffectTerm(const Ability& ability, StatArray stats, int skilllevel, float artifactvalue, int piecelevel,
                     float const_base, float const_effect, float range) {
    const float v = Amount(ability.value, skilllevel, artifactvalue, piecelevel);
    const float e = EffectAmount(ability, skilllevel, artifactvalue, piecelevel);
    return range * ((((v * const_base) + ((v * e) * const_effect)) * CritFactor(stats)) * CastRate(stats));
}

// Here the effect is added on its own, not scaled by the value: v = 200, e = 0.5 and weights of 1
// give 200.5, against 300 in `BaseEffectTerm`.
float EffectTerm(const Ability& ability, StatArray stats, int skilllevel, float artifactvalue, int piecelevel,
                 float const_base, float const_effect, float range) {
    const float v = Amount(ability.value, skilllevel, artifactvalue, piecelevel);
    const float e = EffectAmount(ability, skilllevel, artifactvalue, piecelevel);
    return ((((v * const_base) + (e * const_effect)) * CritFactor(stats)) * CastRate(stats)) * range;
}

// Value and duration are weighted separately and added, with no critical factor: v = 200 and t = 5
// with weights of 1 give 205, or 20.5 at a cast rate of 0.1.
float BaseDurationTerm(const Ability& ability, StatArray stats, int skilllevel, float artifactvalue, int piecelevel,
                       float const_base, float const_duration, float range) {
    const float v = Amount(ability.value, skilllevel, artifactvalue, piecelevel);
    const float t = Amount(ability.duration, skilllevel, artifactvalue, piecelevel);
    return (((v * const_base) + (t * const_duration)) * CastRate(stats)) * range;
}

float BaseSubstractDurationTerm(const Ability& ability, StatArray stats, int skilllevel, float artifactvalue,
                                int piecelevel, float const_base, float const_duration, float range) {
    const float v = Amount(ability.value, skilllevel, artifactvalue, piecelevel);
    const bool hasTicks = ability.doteffectvalue && !ability.doteffectvalue->effect.empty();
    // The length is the time of the last list entry, not the largest time found, so the result
    // depends on the order of the list. `ability.duration` is not read.
    const float last = hasTicks ? ability.doteffectvalue->effect.back().time : 0.0f;
    // The critical factor applies to the value alone, before the length is subtracted: 200 x 1.125
    // - 5 = 220, or 22 at a cast rate of 0.1. A long enough list makes the term negative, and it
    // then lowers the skill's sum.
    return range * ((((v * const_base) * CritFactor(stats)) - (last * const_duration)) * CastRate(stats));
}

// Rates an ability by its duration alone; `ability.value` is ignored even when present.
float DurationTerm(const Ability& ability, StatArray stats, int skilllevel, float artifactvalue, int piecelevel,
                   float const_duration, float range) {
    const float t = Amount(ability.duration, skilllevel, artifactvalue, piecelevel);
    return ((t * const_duration) * CastRate(stats)) * range;
}

// Adds one part per affected stat. Duration, cast rate and range weight belong to the ability and
// are read once, while the value and both weights differ per effect. `buff` only selects which
// weights are read; no sign is flipped here.
float BuffTerm(const ConstValueSO& constants, const Ability& ability, StatArray stats, int skilllevel,
               float artifactvalue, int piecelevel, bool buff) {
    if (!ability.buffeffectvalue) return 0.0f;
    const float t = Amount(ability.duration, skilllevel, artifactvalue, piecelevel);
    const float f = CastRate(stats);
    const float r = RangeWeight(constants, ability);
    float total = 0.0f;
    for (const auto& effect : ability.buffeffectvalue->effect) {
        const float v = effect.Get_Value(skilllevel, artifactvalue, piecelevel);
        float c = v * constants.Get_ConstBuffEffect(buff, effect.targetstats);
        // For the two defence stats the amount levels off instead of growing in proportion: with a
        // weight of 1, v = 350 gives 350 / 700 = 0.5, and larger values approach 1.
        if (effect.targetstats == BuffStats::P_DEF || effect.targetstats == BuffStats::M_DEF) {
            c = c / (v + 350.0f);
        } else if (effect.targetstats == BuffStats::AttackDelay) {
            // The same curve with a smaller constant, so it levels off much sooner: v = 3 already
            // gives 0.5.
            c = c / (v + 3.0f);
        }
        const float d = t * constants.Get_ConstBuffDuration(buff, effect.targetstats);
        // With c = 0.5, a duration of 5 at weight 1, a cast rate of 0.1 and a range weight of 1,
        // the effect adds 0.25.
        total = total + (((c * d) * f) * r);
    }
    return total;
}

}  // namespace

std::shared_ptr<const ConstValueSO> CharacterOverallCalculator::Get_ConstValue() {
    auto& constvalue = CachedConstValue();
    // Locking yields an owning pointer, so the record cannot vanish between this test and its use
    // by the caller.
    if (auto held = constvalue.lock()) return held;
    // Runs before each load and not just the first, because this point is reached whenever the
    // cached reference is empty or expired.
    ConstValueSO::RegisterAssetType();
    AddressablesManager* loader = AddressablesManager::Instance();
    if (loader == nullptr) return nullptr;
    std::shared_ptr<const ConstValueSO> loaded = loader->LoadAsset<ConstValueSO>(kConstValueAddress);
    // Only a weak reference is kept. Callers must hold the returned pointer for as long as they
    // use the record. A failed load stores an empty reference, so nothing marks the failure.
    constvalue = loaded;
    return loaded;
}

int CharacterOverallCalculator::FloorToInt(float value) {
    // Must come first: NaN makes both range tests below false and would reach the cast, which is
    // undefined for it.
    if (std::isnan(value)) return 0;
    const float floored = std::floor(value);
    // The bound is 2 to the power 31, which a float holds exactly, whereas the largest int is not
    // representable. Hence `>=` here and `<` below, where the lower bound itself still fits.
    // Infinities are caught by the same two tests.
    if (floored >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (floored < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(floored);
}

// All parameters are plain floats, so a swapped argument compiles unnoticed: `cdi` comes before
// `cri`, and `pdef` before `mdef`.
int CharacterOverallCalculator::Calc_StatOverall(float atk, float cdi, float cri, float delay, float hp, float pdef,
                                                 float mdef) {
    const float k = Constants()->const_atk;
    // Dividing by 300 / (mdef + 300) stretches hp by the defence: 1000 hp stays 1000 at 0 defence
    // and becomes 2000 at 300. Half of that counts here, and half of the physical counterpart in
    // the next line.
    const float m = (hp / (300.0f / (mdef + 300.0f))) * 0.5f;
    const float p = (hp / (300.0f / (pdef + 300.0f))) * 0.5f;
    // With cri 0.25, cdi 1.5, k 1, atk 100 and delay 2 this is 1.125 x 100 / 2 = 56.25. Added to m
    // = 500 and p = 1000 the rating is 1556. The empty constants record has k = 0, which removes
    // the attack part and leaves only the hp parts.
    const float a = (((1.0f - cri) + cdi * cri) * (k * atk)) / delay;
    return FloorToInt(m + (p + a));
}

float CharacterOverallCalculator::Calc_AbilityOverall_BaseCirt(const Ability& ability, StatArray stats, int skilllevel,
                                                               float artifactvalue, int piecelevel, float const_base) {
    // The temporary pointer from `Constants()` lives until the end of the full expression, so the
    // reference passed to `RangeWeight` stays valid. The other single-ability methods rely on the
    // same rule.
    return BaseCirtTerm(ability, stats, skilllevel, artifactvalue, piecelevel, const_base,
                        RangeWeight(*Constants(), ability));
}

float CharacterOverallCalculator::Calc_AbilityOverall_Base(const Ability& ability, StatArray stats, int skilllevel,
                                                           float artifactvalue, int piecelevel, float const_base) {
    return BaseTerm(ability, stats, skilllevel, artifactvalue, piecelevel, const_base,
                    RangeWeight(*Constants(), ability));
}

float CharacterOverallCalculator::Calc_AbilityOverall_BaseEffect(const Ability& ability, StatArray stats,
                                                                 int skilllevel, float artifactvalue, int piecelevel,
                                                                 float const_base, float const_effect) {
    return BaseEffectTerm(ability, stats, skilllevel, artifactvalue, piecelevel, const_base, const_effect,
                          RangeWeight(*Constants(), ability));
}

float CharacterOverallCalculator::Calc_AbilityOverall_Effect(const Ability& ability, StatArray stats, int skilllevel,
                                                             float artifactvalue, int piecelevel, float const_base,
                                                             float const_effect) {
    return EffectTerm(ability, stats, skilllevel, artifactvalue, piecelevel, const_base, const_effect,
                      RangeWeight(*Constants(), ability));
}

float CharacterOverallCalculator::Calc_AbilityOverall_BaseDuration(const Ability& ability, StatArray stats,
                                                                   int skilllevel, float artifactvalue, int piecelevel,
                                                                   float const_base, float const_duration) {
    return BaseDurationTerm(ability, stats, skilllevel, artifactvalue, piecelevel, const_base, const_duration,
                            RangeWeight(*Constants(), ability));
}

float CharacterOverallCalculator::Calc_AbilityOverall_Base_Substract_Duration(const Ability& ability, StatArray stats,
                                                                              int skilllevel, float artifactvalue,
                                                                              int piecelevel, float const_base,
                                                                              float const_duration) {
    return BaseSubstractDurationTerm(ability, stats, skilllevel, artifactvalue, piecelevel, const_base, const_duration,
                                     RangeWeight(*Constants(), ability));
}

float CharacterOverallCalculator::Calc_AbilityOverall_Duration(const Ability& ability, StatArray stats, int skilllevel,
                                                               float artifactvalue, int piecelevel,
                                                               float const_duration) {
    return DurationTerm(ability, stats, skilllevel, artifactvalue, piecelevel, const_duration,
                        RangeWeight(*Constants(), ability));
}

// Takes no weight arguments, unlike its siblings, because the weights depend on the stat of each
// effect and are looked up inside the loop.
float CharacterOverallCalculator::Calc_AbilityOverall_Buff(const Ability& ability, StatArray stats, int skilllevel,
                                                           float artifactvalue, int piecelevel, bool buff) {
    return BuffTerm(*Constants(), ability, stats, skilllevel, artifactvalue, piecelevel, buff);
}

int CharacterOverallCalculator::Calc_SkillOverall(const CharacterDatas::SkillInfo& skillinfo, int rank, StatArray stats,
                                                  int skilllevel, int artifactlevel, int piecelevel) {
    // Holds the record for the whole loop. The reference taken from it would dangle if the loader
    // released the asset and no owner were left.
    const std::shared_ptr<const ConstValueSO> held = Constants();
    const ConstValueSO& constants = *held;
    // Evaluated once with a base of 1, since the artifact's curve value is the same for each
    // ability. An `artifactlevel` of -1 is passed on unchanged.
    const float a = skillinfo.GetGrowthCurveCalculator(1.0f, artifactlevel);
    float sum = 0.0f;
    for (const auto& ability : skillinfo.GetAbilities(rank)) {
        const EnumAbilityType kind = ability.AbilityType();
        // Buff kinds leave before the switch because their weights are chosen by target stat and
        // not by ability kind. The flag is true only for `Special_Buff`, so a debuff reads the
        // other set of weights.
        if (kind == EnumAbilityType::Special_Buff || kind == EnumAbilityType::Special_Debuff) {
            sum = sum +
                  BuffTerm(constants, ability, stats, skilllevel, a, piecelevel, kind == EnumAbilityType::Special_Buff);
            continue;
        }
        // Each kind reads only the weights its term uses.
        auto base = [&] { return constants.Get_ConstBase(kind); };
        auto effect = [&] { return constants.Get_ConstEffect(kind); };
        auto duration = [&] { return constants.Get_ConstDuration(kind); };
        float term = 0.0f;
        switch (kind) {
            // Both kinds use one formula and can differ only through the base weight looked up for
            // `kind`.
            case EnumAbilityType::ATK_Normal:
            case EnumAbilityType::ATK_True:
                term = BaseCirtTerm(ability, stats, skilllevel, a, piecelevel, base(), RangeWeight(constants, ability));
                break;
            case EnumAbilityType::ATK_Percent:
            case EnumAbilityType::ATK_Burnlife:
                term = EffectTerm(ability, stats, skilllevel, a, piecelevel, base(), effect(),
                                  RangeWeight(constants, ability));
                break;
            // The one kind whose length counts against it; the time comes from its dot list.
            case EnumAbilityType::ATK_Dot:
                term = BaseSubstractDurationTerm(ability, stats, skilllevel, a, piecelevel, base(), duration(),
                                                 RangeWeight(constants, ability));
                break;
            // Uses the term in which the effect is a share of the value, unlike the percent and
            // burn kinds above.
            case EnumAbilityType::ATK_Drainlife:
                term = BaseEffectTerm(ability, stats, skilllevel, a, piecelevel, base(), effect(),
                                      RangeWeight(constants, ability));
                break;
            // None of these three takes the critical factor, so CRIT and CDI do not change their
            // rating.
            case EnumAbilityType::Special_IncreaseMP:
            case EnumAbilityType::Special_DecreaseMP:
            case EnumAbilityType::Special_Heal:
                term = BaseTerm(ability, stats, skilllevel, a, piecelevel, base(), RangeWeight(constants, ability));
                break;
            case EnumAbilityType::Special_Shield:
                term = BaseDurationTerm(ability, stats, skilllevel, a, piecelevel, base(), duration(),
                                        RangeWeight(constants, ability));
                break;
            case EnumAbilityType::Special_Stun:
            case EnumAbilityType::Special_Silent:
            case EnumAbilityType::Special_Aggro:
                term = DurationTerm(ability, stats, skilllevel, a, piecelevel, duration(),
                                    RangeWeight(constants, ability));
                break;
            default:
                // Inside a switch `continue` acts on the loop, so the addition below is skipped as
                // well.
                continue;  // `None` and unknown kinds add nothing
        }
        sum = sum + term;
    }
    // Flooring once at the end keeps the fractions of the terms: 0.6 + 0.6 gives 1, where flooring
    // each term would give 0. A single NaN term makes the whole sum NaN, and the skill then rates
    // 0.
    return FloorToInt(sum);
}

}  // namespace plumvale
