// The static table SD_AdCenterInfo (file entry 18).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/tables/SheetData.h"
#include "gamedata/definitions/GoodsData.h"

namespace plumvale {

/// The rows of the advertisement centre; only the first row is used, in file order. Set once by the
/// static data loader, read-only afterwards; lookups go through GameDataManager.
class SD_AdCenterInfo : public SheetData {
public:
    /// One row. Fields are set only by loading (`from_json`) and read through the
    /// properties below.
    class RowData {
    public:
        /// Reward of rewarded view 1 of a day; none when absent.
        const GoodsInfo::GoodsData* Reward1() const { return reward1 ? &*reward1 : nullptr; }
        /// Reward of rewarded view 2 of a day; none when absent.
        const GoodsInfo::GoodsData* Reward2() const { return reward2 ? &*reward2 : nullptr; }
        /// Reward of rewarded view 3 of a day; none when absent.
        const GoodsInfo::GoodsData* Reward3() const { return reward3 ? &*reward3 : nullptr; }
        /// Reward of rewarded view 4 of a day; none when absent.
        const GoodsInfo::GoodsData* Reward4() const { return reward4 ? &*reward4 : nullptr; }
        /// Reward of rewarded view 5 of a day; none when absent.
        const GoodsInfo::GoodsData* Reward5() const { return reward5 ? &*reward5 : nullptr; }
        /// Reward of rewarded view 6 of a day; none when absent.
        const GoodsInfo::GoodsData* Reward6() const { return reward6 ? &*reward6 : nullptr; }
        /// Seconds that must pass after a rewarded view before the next one.
        std::int32_t Timer() const { return timer; }

        /// A new list of `reward1` to `reward7` in order, absent bundles (null) included.
        std::vector<const GoodsInfo::GoodsData*> Get_RewardList() const;

        /// Stored form: an object with the field names as keys. `from_json` is strict:
        /// a missing field or a value of the wrong type throws (goods bundles may be null
        /// or left out).
        friend void to_json(nlohmann::json& j, const RowData& row);
        friend void from_json(const nlohmann::json& j, RowData& row);

    private:
        std::optional<GoodsInfo::GoodsData> reward1;
        std::optional<GoodsInfo::GoodsData> reward2;
        std::optional<GoodsInfo::GoodsData> reward3;
        std::optional<GoodsInfo::GoodsData> reward4;
        std::optional<GoodsInfo::GoodsData> reward5;
        std::optional<GoodsInfo::GoodsData> reward6;
        std::optional<GoodsInfo::GoodsData> reward7;
        std::int32_t timer = 0;
    };

    static constexpr std::string_view kRowTypeName = "SD_AdCenterInfo.RowData";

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
