// The static table SD_CharacterInfo (file entry 4).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/tables/SheetData.h"
#include "gamedata/definitions/CharacterInfo.h"

namespace plumvale {

/// The rows of one row per character of every kind, enemies and monsters included, in file order. Set
/// once by the static data loader, read-only afterwards; lookups go through GameDataManager.
class SD_CharacterInfo : public SheetData {
public:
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

        /// Stored form: an object with the field names as keys. `from_json` is strict:
        /// a missing field or a value of the wrong type throws (goods bundles may be null
        /// or left out).
        friend void to_json(nlohmann::json& j, const RowData& row);
        friend void from_json(const nlohmann::json& j, RowData& row);

    private:
        std::string id;
        std::string storyspine;
        CharacterDatas::CharacterInfo data;
    };

    static constexpr std::string_view kRowTypeName = "SD_CharacterInfo.RowData";

    /// The row list itself, in file order; none until the table is loaded.
    const std::vector<RowData>* Datas() const { return datas.Get(); }
    /// Logs "<name> Load Complete", then stores `rows` (any list, an empty one included).
    virtual void SetCollection(std::vector<RowData> rows);

    /// The first row whose id equals `id` (exact, case-sensitive); none without a row list or
    /// when no row matches.
    const RowData* GetCharacter(std::string_view id) const;

    std::string_view RowTypeName() const override { return kRowTypeName; }
    bool HasDatas() const override { return datas.Has(); }
    std::size_t RowCount() const override { return datas.Count(); }
    void SetCollectionFromJson(const nlohmann::json& rows) override;
    nlohmann::json RowsToJson() const override { return datas.ToJson(); }

private:
    SheetRows<RowData> datas;
};

}  // namespace plumvale
