// Cost records of definitions: material entries, gifts and artifact steps.
#include <array>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "gamedata/definitions/ArtifactGradeInfo.h"
#include "gamedata/definitions/ArtifactInfo.h"
#include "gamedata/definitions/GiftInfo.h"
#include "gamedata/definitions/MaterialInfo.h"
#include "core/StrictJson.h"

namespace plumvale::CharacterDatas {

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
    return ParseMember(Type, GoodsInfo::GoodsType::None);
}

void MaterialInfo::SetGoodsType(GoodsInfo::GoodsType type) { Type = MemberName(type); }

const ArtifactGradeInfo* ArtifactInfo::Get_GradeInfo(int grade) const {
    if (grade < 0 || static_cast<std::size_t>(grade) >= gradeinfo.size()) return nullptr;
    return &gradeinfo[static_cast<std::size_t>(grade)];
}

void to_json(nlohmann::json& j, const MaterialInfo& info) {
    j = nlohmann::json{{"Type", info.Type}, {"Id", info.Id}, {"Qty", info.Qty}};
}

void from_json(const nlohmann::json& j, MaterialInfo& info) {
    using strict_json::ReadField;
    ReadField(j, "Type", info.Type);
    ReadField(j, "Id", info.Id);
    ReadField(j, "Qty", info.Qty);
}

void to_json(nlohmann::json& j, const GiftInfo& info) {
    j = nlohmann::json{{"id", info.id}, {"materials", info.materials}};
}

void from_json(const nlohmann::json& j, GiftInfo& info) {
    strict_json::ReadField(j, "id", info.id);
    strict_json::ReadField(j, "materials", info.materials);
}

void to_json(nlohmann::json& j, const ArtifactGradeInfo& info) {
    j = nlohmann::json{{"probability", info.probability},
                       {"fix_materials", info.fix_materials},
                       {"prob_materials", info.prob_materials}};
}

void from_json(const nlohmann::json& j, ArtifactGradeInfo& info) {
    using strict_json::ReadField;
    ReadField(j, "probability", info.probability);
    ReadField(j, "fix_materials", info.fix_materials);
    ReadField(j, "prob_materials", info.prob_materials);
}

void to_json(nlohmann::json& j, const ArtifactInfo& info) {
    j = nlohmann::json{{"id", info.id}, {"gradeinfo", info.gradeinfo}};
}

void from_json(const nlohmann::json& j, ArtifactInfo& info) {
    strict_json::ReadField(j, "id", info.id);
    strict_json::ReadField(j, "gradeinfo", info.gradeinfo);
}

}  // namespace plumvale::CharacterDatas
