// The static table SD_VillageInfo (file entry 13).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/RecordFields.h"
#include "gamedata/definitions/ProtocolDeclarations.h"
#include "gamedata/tables/StaticTable.h"

namespace plumvale {

namespace sd_schema {

/// The row type and names of the table SD_VillageInfo.
struct SD_VillageInfo {
    /// One row. Fields are set only by loading (`from_json`) and read through the
    /// properties below.
    class RowData {
    public:
        /// Village id.
        const std::string& Id() const { return id; }
        /// Adv or Theme.
        pt::PtStageType Type() const { return type; }
        /// Order within its type, from 1.
        std::int32_t Number() const { return number; }
        /// Name (term); no screen reads it.
        const std::string& Name() const { return name; }
        /// Address of the village map object.
        const std::string& Prefab() const { return prefab; }
        /// Stage ids of the normal difficulty, in play order.
        const std::vector<std::int32_t>& NormalStage() const { return normalstage; }
        /// Stage ids of the hard difficulty, in play order.
        const std::vector<std::int32_t>& HardStage() const { return hardstage; }

        /// Stored form: an object keyed by the names of the field table below. `from_json` is
        /// strict: a missing field or a value of the wrong type throws (goods bundles may be null
        /// or left out).
        friend void to_json(nlohmann::json& j, const RowData& row);
        friend void from_json(const nlohmann::json& j, RowData& row);

    private:
        std::string id;
        pt::PtStageType type{};
        std::int32_t number = 0;
        std::string name;
        std::string prefab;
        std::vector<std::int32_t> normalstage;
        std::vector<std::int32_t> hardstage;

        friend constexpr auto RecordFields(const RowData*) {
            return std::tuple(record::Member("id", &RowData::id), record::Member("type", &RowData::type),
                              record::Member("number", &RowData::number), record::Member("name", &RowData::name),
                              record::Member("prefab", &RowData::prefab),
                              record::Member("normalstage", &RowData::normalstage),
                              record::Member("hardstage", &RowData::hardstage));
        }
    };

    static constexpr std::string_view kRowTypeName = "SD_VillageInfo.RowData";
};

}  // namespace sd_schema

extern template class StaticTable<sd_schema::SD_VillageInfo>;

/// The rows of the villages of the stage map, each with a normal and a hard stage list, in file order.
/// Set once by the static data loader, read-only afterwards; lookups go through GameDataManager.
class SD_VillageInfo : public StaticTable<sd_schema::SD_VillageInfo> {};

}  // namespace plumvale
