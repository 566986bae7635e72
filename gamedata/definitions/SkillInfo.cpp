// Skills and their abilities: typed views, lookups and the stored form.
#include "gamedata/definitions/SkillInfo.h"

#include <nlohmann/json.hpp>

#include "core/RecordJson.h"
#include "engine/text/Localization.h"
#include "gamedata/definitions/StatsInfo.h"

namespace plumvale::CharacterDatas {

// Gives typed access to skill records whose enumerations are kept as text. Getters parse the text
// on each call and setters write the member name back, so no parsed copy can go stale. The other
// methods pick an ability list, build translation keys and the icon path, or look up a price, and
// the JSON functions pass whole records to the `record` helpers.
EnumAbilityType SkillInfo::Ability::AbilityType() const { return ParseMember(abilitytype, EnumAbilityType::None); }
void SkillInfo::Ability::SetAbilityType(EnumAbilityType type) { abilitytype = MemberName(type); }
RangeType SkillInfo::Ability::RangeType() const { return ParseMember(rangetype, CharacterDatas::RangeType::None); }
// The parameter type is qualified because inside `Ability` plain `RangeType` names the getter.
void SkillInfo::Ability::SetRangeType(CharacterDatas::RangeType type) { rangetype = MemberName(type); }

SkillTarget SkillInfo::Target() const { return ParseMember(target, SkillTarget::None); }
void SkillInfo::SetTarget(SkillTarget value) { target = MemberName(value); }
SkillTargetPriority SkillInfo::TargetPriority() const { return ParseMember(targetpriority, SkillTargetPriority::None); }
void SkillInfo::SetTargetPriority(SkillTargetPriority value) { targetpriority = MemberName(value); }

// The result refers into this object, so it must not be used after the skill is gone.
const std::vector<SkillInfo::Ability>& SkillInfo::GetAbilities(int rank) const {
    if (rank == 3) return abilitylist_rank3;
    if (rank == 2) return abilitylist_rank2;
    return abilitylist_rank1;
}

std::string SkillInfo::Get_Name() const { return engine::Localization::GetTranslation("SkillName/" + id); }
std::string SkillInfo::Get_Description() const { return engine::Localization::GetTranslation("SkillDesc/" + id); }
std::string SkillInfo::Get_IconPath() const { return "GUI/Icons/Skill/" + icon + ".png"; }

std::int64_t SkillInfo::Get_UpgradePrice(int level) const {
    // The sign test comes before the cast, which would turn a negative level into a huge index.
    // With prices {100, 250}, level 1 gives 250 and level 2 gives -1.
    if (level < 0 || static_cast<std::size_t>(level) >= upgrade_price.size()) return -1;
    return upgrade_price[static_cast<std::size_t>(level)];
}

float SkillInfo::GetGrowthCurveCalculator(float maxvalue, int level) {
    return StatsInfo::GetGrowthCurveCalculator(maxvalue, level);
}

void to_json(nlohmann::json& j, const SkillInfo::Ability& ability) { record::WriteJson(j, ability); }

void from_json(const nlohmann::json& j, SkillInfo::Ability& ability) { record::ReadJson(j, ability); }

void to_json(nlohmann::json& j, const SkillInfo& info) { record::WriteJson(j, info); }

void from_json(const nlohmann::json& j, SkillInfo& info) { record::ReadJson(j, info); }

}  // namespace plumvale::CharacterDatas
