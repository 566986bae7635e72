// The static table SD_StaminaBuyInfo (file entry 9).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/tables/SheetData.h"

namespace plumvale {

/// The rows of stamina purchase prices, one row per player level, in file order. Set once by the static
/// data loader, read-only afterwards; lookups go through GameDataManager.
class SD_StaminaBuyInfo : public SheetData {
public:
    /// One row. Fields are set only by loading (`from_json`) and read through the
    /// properties below.
    class RowData {
    public:
        /// Player level.
        std::int32_t Level() const { return level; }
        /// Purchases allowed per day.
        std::int32_t Count() const { return count; }
        /// Diamond price of purchase n of the day, from 0.
        const std::vector<std::int32_t>& Price() const { return price; }

        /// Stored form: an object with the field names as keys. `from_json` is strict:
        /// a missing field or a value of the wrong type throws (goods bundles may be null
        /// or left out).
        friend void to_json(nlohmann::json& j, const RowData& row);
        friend void from_json(const nlohmann::json& j, RowData& row);

    private:
        std::int32_t level = 0;
        std::int32_t count = 0;
        std::vector<std::int32_t> price;
    };

    static constexpr std::string_view kRowTypeName = "SD_StaminaBuyInfo.RowData";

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
