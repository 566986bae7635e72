// Skills and their abilities: typed views, lookups and the stored form.
#include "gamedata/definitions/SkillInfo.h"

#include <nlohmann/json.hpp>

#include "engine/text/Localization.h"
#include "gamedata/definitions/StatsInfo.h"
#include "core/StrictJson.h"

namespace plumvale::CharacterDatas {

EnumAbilityType SkillInfo::Ability::AbilityType() const { return ParseMember(abilitytype, EnumAbilityType::None); }
void SkillInfo::Ability::SetAbilityType(EnumAbilityType type) { abilitytype = MemberName(type); }
RangeType SkillInfo::Ability::RangeType() const { return ParseMember(rangetype, CharacterDatas::RangeType::None); }
void SkillInfo::Ability::SetRangeType(CharacterDatas::RangeType type) { rangetype = MemberName(type); }

SkillTarget SkillInfo::Target() const { return ParseMember(target, SkillTarget::None); }
void SkillInfo::SetTarget(SkillTarget value) { target = MemberName(value); }
SkillTargetPriority SkillInfo::TargetPriority() const { return ParseMember(targetpriority, SkillTargetPriority::None); }
void SkillInfo::SetTargetPriority(SkillTargetPriority value) { targetpriority = MemberName(value); }

const std::vector<SkillInfo::Ability>& SkillInfo::GetAbilities(int rank) const {
    if (rank == 3) return abilitylist_rank3;
    if (rank == 2) return abilitylist_rank2;
    return abilitylist_rank1;
}

std::string SkillInfo::Get_Name() const { return engine::Localization::GetTranslation("SkillName/" + id); }
std::string SkillInfo::Get_Description() const { return engine::Localization::GetTranslation("SkillDesc/" + id); }
std::string SkillInfo::Get_IconPath() const { return "GUI/Icons/Skill/" + icon + ".png"; }

std::int64_t SkillInfo::Get_UpgradePrice(int level) const {
    if (level < 0 || static_cast<std::size_t>(level) >= upgrade_price.size()) return -1;
    return upgrade_price[static_cast<std::size_t>(level)];
}

float SkillInfo::GetGrowthCurveCalculator(float maxvalue, int level) {
    return StatsInfo::GetGrowthCurveCalculator(maxvalue, level);
}

void to_json(nlohmann::json& j, const SkillInfo::Ability& ability) {
    using strict_json::OptionalToJson;
    j = nlohmann::json{{"abilitytype", ability.abilitytype},
                       {"rangetype", ability.rangetype},
                       {"value", OptionalToJson(ability.value)},
                       {"duration", OptionalToJson(ability.duration)},
                       {"buffeffectvalue", OptionalToJson(ability.buffeffectvalue)},
                       {"effectvalue", OptionalToJson(ability.effectvalue)},
                       {"doteffectvalue", OptionalToJson(ability.doteffectvalue)},
                       {"eDotType", ability.eDotType}};
}

// The sub-records of other kinds may be null or left out; so may `eDotType` (then `None`).
void from_json(const nlohmann::json& j, SkillInfo::Ability& ability) {
    using strict_json::ReadField;
    using strict_json::ReadOptionalField;
    ReadField(j, "abilitytype", ability.abilitytype);
    ReadField(j, "rangetype", ability.rangetype);
    ReadOptionalField(j, "value", ability.value);
    ReadOptionalField(j, "duration", ability.duration);
    ReadOptionalField(j, "buffeffectvalue", ability.buffeffectvalue);
    ReadOptionalField(j, "effectvalue", ability.effectvalue);
    ReadOptionalField(j, "doteffectvalue", ability.doteffectvalue);
    std::optional<eDotType> dotType;
    ReadOptionalField(j, "eDotType", dotType);
    ability.eDotType = dotType.value_or(eDotType::None);
}

void to_json(nlohmann::json& j, const SkillInfo& info) {
    j = nlohmann::json{{"target", info.target},
                       {"targetpriority", info.targetpriority},
                       {"id", info.id},
                       {"icon", info.icon},
                       {"abilitylist_rank1", info.abilitylist_rank1},
                       {"abilitylist_rank2", info.abilitylist_rank2},
                       {"abilitylist_rank3", info.abilitylist_rank3},
                       {"upgrade_price", info.upgrade_price}};
}

void from_json(const nlohmann::json& j, SkillInfo& info) {
    using strict_json::ReadField;
    ReadField(j, "target", info.target);
    ReadField(j, "targetpriority", info.targetpriority);
    ReadField(j, "id", info.id);
    ReadField(j, "icon", info.icon);
    ReadField(j, "abilitylist_rank1", info.abilitylist_rank1);
    ReadField(j, "abilitylist_rank2", info.abilitylist_rank2);
    ReadField(j, "abilitylist_rank3", info.abilitylist_rank3);
    ReadField(j, "upgrade_price", info.upgrade_price);
}

}  // namespace plumvale::CharacterDatas
