// Combat power: the stat part and the skill part of a character's rating.
#pragma once

#include <memory>
#include <span>

#include "gamedata/definitions/ConstValueSO.h"
#include "gamedata/definitions/SkillInfo.h"

namespace plumvale {

/// Rates characters with the weights of the character constants. All arithmetic is 32-bit
/// float in a fixed order; each part is floored to an integer once, at its end. The full
/// combat power is the sum of the two parts, added by the callers. Main thread only.
///
/// A stat array is indexed by `CharacterDatas::Stats`. Data that lacks what a rating needs is
/// rated, not trusted: a missing amount, duration or dot list counts as 0, missing constants
/// rate with an empty constants record (all weights 1, `const_atk` 0), and a rating that is
/// not a finite number or out of the integer range is clamped (not-a-number gives 0).
class CharacterOverallCalculator {
public:
    using StatArray = std::span<const float, 10>;
    using Ability = CharacterDatas::SkillInfo::Ability;

    /// The address of the constants asset.
    static constexpr const char* kConstValueAddress = "GameDatas/CharacterConstValue.asset";

    /// The constants, loaded through `AddressablesManager::LoadAsset` on first use and kept
    /// while the asset loader keeps the asset; after a release the next call loads again.
    /// None when the asset does not load (the loader logs why); the next call tries again.
    static std::shared_ptr<const ConstValueSO> Get_ConstValue();

    /// The stat part: floor(M + (P + A)) with M = (hp / (300 / (mdef + 300))) x 0.5, P the same
    /// with pdef, A = (((1 - cri) + cdi x cri) x (const_atk x atk)) / delay. `atk` is the attack
    /// stat of the character's attack type.
    static int Calc_StatOverall(float atk, float cdi, float cri, float delay, float hp, float pdef, float mdef);

    /// The skill part: floor of the sum over the abilities of `skillinfo` at `rank` of the term
    /// of each ability's kind; kinds outside 0 to 14 add nothing. `artifactlevel` is the skill
    /// artifact's level (-1 when not made).
    static int Calc_SkillOverall(const CharacterDatas::SkillInfo& skillinfo, int rank, StatArray stats, int skilllevel,
                                 int artifactlevel, int piecelevel);

    // The per-ability terms (unfloored); `artifactvalue` is the skill artifact's curve value.
    static float Calc_AbilityOverall_BaseCirt(const Ability& ability, StatArray stats, int skilllevel,
                                              float artifactvalue, int piecelevel, float const_base);
    static float Calc_AbilityOverall_Base(const Ability& ability, StatArray stats, int skilllevel, float artifactvalue,
                                          int piecelevel, float const_base);
    static float Calc_AbilityOverall_BaseEffect(const Ability& ability, StatArray stats, int skilllevel,
                                                float artifactvalue, int piecelevel, float const_base,
                                                float const_effect);
    static float Calc_AbilityOverall_Effect(const Ability& ability, StatArray stats, int skilllevel,
                                            float artifactvalue, int piecelevel, float const_base, float const_effect);
    static float Calc_AbilityOverall_BaseDuration(const Ability& ability, StatArray stats, int skilllevel,
                                                  float artifactvalue, int piecelevel, float const_base,
                                                  float const_duration);
    static float Calc_AbilityOverall_Base_Substract_Duration(const Ability& ability, StatArray stats, int skilllevel,
                                                             float artifactvalue, int piecelevel, float const_base,
                                                             float const_duration);
    static float Calc_AbilityOverall_Duration(const Ability& ability, StatArray stats, int skilllevel,
                                              float artifactvalue, int piecelevel, float const_duration);
    static float Calc_AbilityOverall_Buff(const Ability& ability, StatArray stats, int skilllevel, float artifactvalue,
                                          int piecelevel, bool buff);

    /// Floors toward negative infinity into a 32-bit integer, clamping at its ends; NaN gives 0.
    static int FloorToInt(float value);
};

}  // namespace plumvale
