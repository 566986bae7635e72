// The static table SD_CharacterPieceLevelInfo (file entry 20).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/tables/SheetData.h"

namespace plumvale {

/// The rows of the piece costs of raising the character-piece level; row L takes level L to L+1, in
/// file order. Set once by the static data loader, read-only afterwards; lookups go through
/// GameDataManager.
class SD_CharacterPieceLevelInfo : public SheetData {
public:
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

        /// Stored form: an object with the field names as keys. `from_json` is strict:
        /// a missing field or a value of the wrong type throws (goods bundles may be null
        /// or left out).
        friend void to_json(nlohmann::json& j, const RowData& row);
        friend void from_json(const nlohmann::json& j, RowData& row);

    private:
        std::int32_t grade1 = 0;
        std::int32_t grade2 = 0;
        std::int32_t grade3 = 0;
    };

    static constexpr std::string_view kRowTypeName = "SD_CharacterPieceLevelInfo.RowData";

    /// The row list itself, in file order; none until the table is loaded.
    const std::vector<RowData>* Datas() const { return datas.Get(); }
    /// Logs "<name> Load Complete", then stores `rows` (any list, an empty one included).
    virtual void SetCollection(std::vector<RowData> rows);

    std::string_view RowTypeName() const override { return kRowTypeName; }
    bool HasDatas() const override { return datas.Has(); }
    std::size_t RowCount() const override { return datas.Count(); }
    void SetCollectionFromJson(const nlohmann::json& rows) override;
    nlohmann::json RowsToJson() const override { return datas.ToJson(); }

private:
    SheetRows<RowData> datas;
};

}  // namespace plumvale
