// A character's active or passive skill: targeting, abilities per rank and upgrade prices.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/RecordFields.h"

#include "gamedata/definitions/BuffEffectValue.h"
#include "gamedata/definitions/CharacterEnums.h"
#include "gamedata/definitions/DotEffectValue.h"
#include "gamedata/definitions/EffectValue.h"
#include "gamedata/definitions/GrowthValue.h"

namespace plumvale::CharacterDatas {

struct SkillInfo {
    /// One effect of a skill. It carries only the sub-records of its kind; the others are
    /// absent: `value` for kinds 0 to 9, `duration` for 9 to 14, `effectvalue` for 2, 4 and 5,
    /// `doteffectvalue` (with `eDotType`) for 3, `buffeffectvalue` for 13 and 14.
    struct Ability {
        std::string abilitytype;  ///< member name of EnumAbilityType
        std::string rangetype;    ///< member name of RangeType
        std::optional<GrowthValue> value;
        std::optional<GrowthValue> duration;  ///< seconds
        std::optional<BuffEffectValue> buffeffectvalue;
        std::optional<EffectValue> effectvalue;
        std::optional<DotEffectValue> doteffectvalue;
        CharacterDatas::eDotType eDotType = CharacterDatas::eDotType::None;  ///< stored as its number

        /// `abilitytype` parsed (case-sensitive); `None` for a missing or unknown text.
        EnumAbilityType AbilityType() const;
        void SetAbilityType(EnumAbilityType type);
        /// `rangetype` parsed; `None` for a missing or unknown text.
        CharacterDatas::RangeType RangeType() const;
        void SetRangeType(CharacterDatas::RangeType type);

        friend bool operator==(const Ability&, const Ability&) = default;
    };

    std::string target;          ///< member name of SkillTarget
    std::string targetpriority;  ///< member name of SkillTargetPriority; meaningful for `Friend`
    std::string id;              ///< key of the terms "SkillName/{0}" and "SkillDesc/{0}"
    std::string icon;
    std::vector<Ability> abilitylist_rank1;
    std::vector<Ability> abilitylist_rank2;
    std::vector<Ability> abilitylist_rank3;
    std::vector<std::int64_t> upgrade_price;  ///< entry L: the price of raising the skill from level L

    SkillTarget Target() const;
    void SetTarget(SkillTarget value);
    SkillTargetPriority TargetPriority() const;
    void SetTargetPriority(SkillTargetPriority value);

    /// The stored list itself: rank 3 and rank 2 their lists, any other rank the rank-1 list.
    const std::vector<Ability>& GetAbilities(int rank) const;

    /// Translations of "SkillName/{0}" and "SkillDesc/{0}" with `id`.
    std::string Get_Name() const;
    std::string Get_Description() const;
    /// "GUI/Icons/Skill/{0}.png" with `icon`.
    std::string Get_IconPath() const;
    /// The price of raising the skill from `level`; -1 outside the list.
    std::int64_t Get_UpgradePrice(int level) const;

    /// The skill artifact's curve, the same as `StatsInfo::GetGrowthCurveCalculator`.
    static float GetGrowthCurveCalculator(float maxvalue, int level);

    friend bool operator==(const SkillInfo&, const SkillInfo&) = default;
};

/// The stored fields, in reading order (core/RecordFields.h). The sub-records of other kinds may be
/// null or left out; so may `eDotType` (then `None`).
constexpr auto RecordFields(const SkillInfo::Ability*) {
    return std::tuple(record::Member("abilitytype", &SkillInfo::Ability::abilitytype),
                      record::Member("rangetype", &SkillInfo::Ability::rangetype),
                      record::Member("value", &SkillInfo::Ability::value).MayBeMissing(),
                      record::Member("duration", &SkillInfo::Ability::duration).MayBeMissing(),
                      record::Member("buffeffectvalue", &SkillInfo::Ability::buffeffectvalue).MayBeMissing(),
                      record::Member("effectvalue", &SkillInfo::Ability::effectvalue).MayBeMissing(),
                      record::Member("doteffectvalue", &SkillInfo::Ability::doteffectvalue).MayBeMissing(),
                      record::Member("eDotType", &SkillInfo::Ability::eDotType).MayBeMissing().NullIsInitial());
}

void to_json(nlohmann::json& j, const SkillInfo::Ability& ability);
void from_json(const nlohmann::json& j, SkillInfo::Ability& ability);
/// The stored fields, in reading order (core/RecordFields.h).
constexpr auto RecordFields(const SkillInfo*) {
    return std::tuple(record::Member("target", &SkillInfo::target),
                      record::Member("targetpriority", &SkillInfo::targetpriority),
                      record::Member("id", &SkillInfo::id), record::Member("icon", &SkillInfo::icon),
                      record::Member("abilitylist_rank1", &SkillInfo::abilitylist_rank1),
                      record::Member("abilitylist_rank2", &SkillInfo::abilitylist_rank2),
                      record::Member("abilitylist_rank3", &SkillInfo::abilitylist_rank3),
                      record::Member("upgrade_price", &SkillInfo::upgrade_price));
}

void to_json(nlohmann::json& j, const SkillInfo& info);
void from_json(const nlohmann::json& j, SkillInfo& info);

}  // namespace plumvale::CharacterDatas
