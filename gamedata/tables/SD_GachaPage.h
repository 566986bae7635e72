// The static table SD_GachaPage (file entry 3).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/tables/GachaType.h"
#include "gamedata/tables/SheetData.h"

namespace plumvale {

/// The rows of the banner pages of the gacha screen, in file order. Set once by the static data loader,
/// read-only afterwards; lookups go through GameDataManager.
class SD_GachaPage : public SheetData {
public:
    /// One row. Fields are set only by loading (`from_json`) and read through the
    /// properties below.
    class RowData {
    public:
        /// Page number within its type.
        std::int32_t Page() const { return page; }
        /// Gacha type of the page.
        GachaType Type() const { return type; }
        /// Banner address.
        const std::string& Banner() const { return banner; }
        /// Title (term).
        const std::string& Title() const { return title; }
        /// Description (term).
        const std::string& Desc() const { return desc; }
        /// Not read by any screen.
        bool Btn_Ads() const { return btn_ads; }
        /// SD_GachaItem id of the single draw.
        const std::string& Btn_One() const { return btn_one; }
        /// SD_GachaItem id of the ten-fold draw.
        const std::string& Btn_Ten() const { return btn_ten; }
        /// Featured character id, or "HighGacha" for the page's special image.
        const std::string& Id() const { return id; }
        /// Not read by any screen.
        const std::string& Speech() const { return speech; }

        /// Stored form: an object with the field names as keys. `from_json` is strict:
        /// a missing field or a value of the wrong type throws (goods bundles may be null
        /// or left out).
        friend void to_json(nlohmann::json& j, const RowData& row);
        friend void from_json(const nlohmann::json& j, RowData& row);

    private:
        std::int32_t page = 0;
        GachaType type{};
        std::string banner;
        std::string title;
        std::string desc;
        bool btn_ads = false;
        std::string btn_one;
        std::string btn_ten;
        std::string id;
        std::string speech;
    };

    static constexpr std::string_view kRowTypeName = "SD_GachaPage.RowData";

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
