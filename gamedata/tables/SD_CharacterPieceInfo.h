// The static table SD_CharacterPieceInfo (file entry 22).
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

/// The row type and names of the table SD_CharacterPieceInfo.
struct SD_CharacterPieceInfo {
    /// One row. Fields are set only by loading (`from_json`) and read through the
    /// properties below.
    class RowData {
    public:
        /// Piece item id = character id.
        const std::string& Id() const { return id; }
        /// Name (term).
        const std::string& Name() const { return name; }
        /// Description (term).
        const std::string& Desc() const { return desc; }
        /// Piece icon; no screen reads it.
        const std::string& Icon() const { return icon; }
        /// Image of the item card.
        const std::string& Itemicon() const { return itemicon; }
        /// Rarity grade.
        std::int32_t Grade() const { return grade; }

        /// Stored form: an object keyed by the names of the field table below. `from_json` is
        /// strict: a missing field or a value of the wrong type throws (goods bundles may be null
        /// or left out).
        friend void to_json(nlohmann::json& j, const RowData& row);
        friend void from_json(const nlohmann::json& j, RowData& row);

    private:
        std::string id;
        std::string name;
        std::string desc;
        std::string icon;
        std::string itemicon;
        std::int32_t grade = 0;

        friend constexpr auto RecordFields(const RowData*) {
            return std::tuple(record::Member("id", &RowData::id), record::Member("name", &RowData::name),
                              record::Member("desc", &RowData::desc), record::Member("icon", &RowData::icon),
                              record::Member("itemicon", &RowData::itemicon), record::Member("grade", &RowData::grade));
        }
    };

    static constexpr std::string_view kRowTypeName = "SD_CharacterPieceInfo.RowData";
};

}  // namespace sd_schema

extern template class StaticTable<sd_schema::SD_CharacterPieceInfo>;

/// The rows of one row per character-piece item; a row's id is the character's id, in file order. Set
/// once by the static data loader, read-only afterwards; lookups go through GameDataManager.
class SD_CharacterPieceInfo : public StaticTable<sd_schema::SD_CharacterPieceInfo> {};

}  // namespace plumvale
