// The static table SD_UserLevelInfo (file entry 10).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/tables/SheetData.h"

namespace plumvale {

/// The rows of the player levels in level order; the last row's level is the cap, in file order. Set
/// once by the static data loader, read-only afterwards; lookups go through GameDataManager.
class SD_UserLevelInfo : public SheetData {
public:
    /// One row. Fields are set only by loading (`from_json`) and read through the
    /// properties below.
    class RowData {
    public:
        /// Player level.
        std::int32_t Level() const { return level; }
        /// Experience needed at this level.
        std::int64_t ReqExp() const { return requireexp; }
        /// Stamina cap.
        std::int32_t MaxSp() const { return maxsp; }
        /// In-battle currency a battle starts with.
        std::int32_t Cost() const { return cost; }
        /// Price of renewing the recruiting shop's offers.
        std::int32_t ReRollCost() const { return rerollcost; }

        /// Stored form: an object with the field names as keys. `from_json` is strict:
        /// a missing field or a value of the wrong type throws (goods bundles may be null
        /// or left out).
        friend void to_json(nlohmann::json& j, const RowData& row);
        friend void from_json(const nlohmann::json& j, RowData& row);

    private:
        std::int32_t level = 0;
        std::int64_t requireexp = 0;
        std::int32_t maxsp = 0;
        std::int32_t cost = 0;
        std::int32_t rerollcost = 0;
    };

    static constexpr std::string_view kRowTypeName = "SD_UserLevelInfo.RowData";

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
