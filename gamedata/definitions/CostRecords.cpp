// Cost records of definitions: material entries, gifts and artifact steps.
#include <array>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/RecordJson.h"
#include "gamedata/definitions/ArtifactGradeInfo.h"
#include "gamedata/definitions/ArtifactInfo.h"
#include "gamedata/definitions/GiftInfo.h"
#include "gamedata/definitions/MaterialInfo.h"

namespace plumvale::CharacterDatas {

// Reads the kind from the Type text, first rewriting a plural alias to its singular form. The
// rewrite is stored in Type even though the method is const, so after one call "Costumes" stays
// "Costume" for later readers, and calls on a shared object are not pure reads.
GoodsInfo::GoodsType MaterialInfo::GoodsType() const {
    // "Backgrounds" is deliberately not an alias: it reads as None.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kAliases = {{
        {"Materials", "Material"},
        {"Characters", "Character"},
        {"Costumes", "Costume"},
        {"Profiles", "Profile"},
        {"CharacterPieces", "CharacterPiece"},
    }};
    for (const auto& [plural, singular] : kAliases) {
        if (Type == plural) {
            Type = std::string(singular);
            break;
        }
    }
    // Matching is exact and case-sensitive; empty or unknown text gives None.
    return ParseMember(Type, GoodsInfo::GoodsType::None);
}

// Stores the singular member name, so no alias applies when it is read back. A number without a
// member is stored as its digits, which GoodsType() then reads as None.
void MaterialInfo::SetGoodsType(GoodsInfo::GoodsType type) { Type = MemberName(type); }

const ArtifactGradeInfo* ArtifactInfo::Get_GradeInfo(int grade) const {
    // Grades index from 0: with three entries, 2 is the last valid grade and 3 gives null. The
    // sign is tested before the cast to an unsigned type.
    if (grade < 0 || static_cast<std::size_t>(grade) >= gradeinfo.size()) return nullptr;
    // Points into gradeinfo, so the result must not be kept across a change to that list.
    return &gradeinfo[static_cast<std::size_t>(grade)];
}

// These forwarding pairs sit in the records' own namespace because nlohmann finds to_json and
// from_json by argument-dependent lookup.
void to_json(nlohmann::json& j, const MaterialInfo& info) { record::WriteJson(j, info); }

void from_json(const nlohmann::json& j, MaterialInfo& info) { record::ReadJson(j, info); }

void to_json(nlohmann::json& j, const GiftInfo& info) { record::WriteJson(j, info); }

void from_json(const nlohmann::json& j, GiftInfo& info) { record::ReadJson(j, info); }

void to_json(nlohmann::json& j, const ArtifactGradeInfo& info) { record::WriteJson(j, info); }

void from_json(const nlohmann::json& j, ArtifactGradeInfo& info) { record::ReadJson(j, info); }

void to_json(nlohmann::json& j, const ArtifactInfo& info) { record::WriteJson(j, info); }

void from_json(const nlohmann::json& j, ArtifactInfo& info) { record::ReadJson(j, info); }

}  // namespace plumvale::CharacterDatas
