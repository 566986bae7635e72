// The static table SD_CharacterInfo (file entry 4).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/RecordFields.h"
#include "gamedata/definitions/CharacterInfo.h"
#include "gamedata/tables/StaticTable.h"

namespace plumvale {

namespace sd_schema {

/// The row type and names of the table SD_CharacterInfo.
struct SD_CharacterInfo {
    /// One row. Fields are set only by loading (`from_json`) and read through the
    /// properties below.
    class RowData {
    public:
        /// Character id.
        const std::string& Id() const { return id; }
        /// Skeleton key of the large figure (lobby, story, gacha).
        const std::string& StorySpine() const { return storyspine; }
        /// The whole character definition.
        const CharacterDatas::CharacterInfo& Data() const { return data; }

        /// Stored form: an object keyed by the names of the field table below. `from_json` is
        /// strict: a missing field or a value of the wrong type throws (goods bundles may be null
        /// or left out).
        friend void to_json(nlohmann::json& j, const RowData& row);
        friend void from_json(const nlohmann::json& j, RowData& row);

    private:
        std::string id;
        std::string storyspine;
        CharacterDatas::CharacterInfo data;

        friend constexpr auto RecordFields(const RowData*) {
            return std::tuple(record::Member("id", &RowData::id), record::Member("storyspine", &RowData::storyspine),
                              record::Member("data", &RowData::data));
        }
    };

    static constexpr std::string_view kRowTypeName = "SD_CharacterInfo.RowData";
};

}  // namespace sd_schema

extern template class StaticTable<sd_schema::SD_CharacterInfo>;

/// The rows of one row per character of every kind, enemies and monsters included, in file order. Set
/// once by the static data loader, read-only afterwards; lookups go through GameDataManager.
class SD_CharacterInfo : public StaticTable<sd_schema::SD_CharacterInfo> {
public:
    /// The first row whose id equals `id` (exact, case-sensitive); none without a row list or
    /// when no row matches.
    const RowData* GetCharacter(std::string_view id) const;
};

}  // namespace plumvale
