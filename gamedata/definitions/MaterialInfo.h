// One cost entry of an artifact step or an affinity gift.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include <nlohmann/json_fwd.hpp>

#include "core/RecordFields.h"

#include "gamedata/definitions/GoodsType.h"

namespace plumvale::CharacterDatas {

struct MaterialInfo {
    /// Member name of GoodsType, or one of the plural aliases "Materials", "Characters",
    /// "Costumes", "Profiles", "CharacterPieces". Reading `GoodsType()` rewrites an alias to its
    /// singular here, hence mutable.
    mutable std::string Type;
    std::string Id;  ///< the material, character or item id where the kind needs one
    std::int32_t Qty = 0;

    /// `Type` parsed after turning a plural alias into its singular (and storing that);
    /// `None` for text that names no member ("Backgrounds" included).
    GoodsInfo::GoodsType GoodsType() const;
    void SetGoodsType(GoodsInfo::GoodsType type);

    friend bool operator==(const MaterialInfo&, const MaterialInfo&) = default;
};

/// The stored fields, in reading order (core/RecordFields.h).
constexpr auto RecordFields(const MaterialInfo*) {
    return std::tuple(record::Member("Type", &MaterialInfo::Type), record::Member("Id", &MaterialInfo::Id),
                      record::Member("Qty", &MaterialInfo::Qty));
}

void to_json(nlohmann::json& j, const MaterialInfo& info);
void from_json(const nlohmann::json& j, MaterialInfo& info);

}  // namespace plumvale::CharacterDatas
