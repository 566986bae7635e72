// The static table SD_CharacterPieceLevelInfo (file entry 20).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/RecordFields.h"
#include "gamedata/tables/StaticTable.h"

namespace plumvale {

namespace sd_schema {

/// The row type and names of the table SD_CharacterPieceLevelInfo.
struct SD_CharacterPieceLevelInfo {
    /// One row. Fields are set only by loading (`from_json`) and read through the
    /// properties below.
    class RowData {
    public:
        /// Pieces needed for a character of grade 1.
        std::int32_t Grade1() const { return grade1; }
        /// Pieces needed for grade 2.
        std::int32_t Grade2() const { return grade2; }
        /// Pieces needed for grade 3.
        std::int32_t Grade3() const { return grade3; }

        /// Stored form: an object keyed by the names of the field table below. `from_json` is
        /// strict: a missing field or a value of the wrong type throws (goods bundles may be null
        /// or left out).
        friend void to_json(nlohmann::json& j, const RowData& row);
        friend void from_json(const nlohmann::json& j, RowData& row);

    private:
        std::int32_t grade1 = 0;
        std::int32_t grade2 = 0;
        std::int32_t grade3 = 0;

        friend constexpr auto RecordFields(const RowData*) {
            return std::tuple(record::Member("grade1", &RowData::grade1), record::Member("grade2", &RowData::grade2),
                              record::Member("grade3", &RowData::grade3));
        }
    };

    static constexpr std::string_view kRowTypeName = "SD_CharacterPieceLevelInfo.RowData";
};

}  // namespace sd_schema

extern template class StaticTable<sd_schema::SD_CharacterPieceLevelInfo>;

/// The rows of the piece costs of raising the character-piece level; row L takes level L to L+1, in
/// file order. Set once by the static data loader, read-only afterwards; lookups go through
/// GameDataManager.
class SD_CharacterPieceLevelInfo : public StaticTable<sd_schema::SD_CharacterPieceLevelInfo> {};

}  // namespace plumvale
