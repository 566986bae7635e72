// The static table SD_GachaPage (file entry 3).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/RecordFields.h"
#include "gamedata/tables/GachaType.h"
#include "gamedata/tables/StaticTable.h"

namespace plumvale {

namespace sd_schema {

/// The row type and names of the table SD_GachaPage.
struct SD_GachaPage {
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

        /// Stored form: an object keyed by the names of the field table below. `from_json` is
        /// strict: a missing field or a value of the wrong type throws (goods bundles may be null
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

        friend constexpr auto RecordFields(const RowData*) {
            return std::tuple(record::Member("page", &RowData::page), record::Member("type", &RowData::type),
                              record::Member("banner", &RowData::banner), record::Member("title", &RowData::title),
                              record::Member("desc", &RowData::desc), record::Member("btn_ads", &RowData::btn_ads),
                              record::Member("btn_one", &RowData::btn_one),
                              record::Member("btn_ten", &RowData::btn_ten), record::Member("id", &RowData::id),
                              record::Member("speech", &RowData::speech));
        }
    };

    static constexpr std::string_view kRowTypeName = "SD_GachaPage.RowData";
};

}  // namespace sd_schema

extern template class StaticTable<sd_schema::SD_GachaPage>;

/// The rows of the banner pages of the gacha screen, in file order. Set once by the static data loader,
/// read-only afterwards; lookups go through GameDataManager.
class SD_GachaPage : public StaticTable<sd_schema::SD_GachaPage> {};

}  // namespace plumvale
