// The static table SD_GachaPage: stored form of its rows.
#include "gamedata/tables/SD_GachaPage.h"

#include "core/StrictJson.h"

namespace plumvale {

void SD_GachaPage::SetCollection(std::vector<RowData> rows) {
    LogLoadComplete();
    datas.Set(std::move(rows));
}

void SD_GachaPage::SetCollectionFromJson(const nlohmann::json& rows) { SetCollection(SheetRows<RowData>::Read(rows)); }

void to_json(nlohmann::json& j, const SD_GachaPage::RowData& row) {
    j = nlohmann::json{
        {"page", row.page},       {"type", static_cast<std::int32_t>(row.type)},
        {"banner", row.banner},   {"title", row.title},
        {"desc", row.desc},       {"btn_ads", row.btn_ads},
        {"btn_one", row.btn_one}, {"btn_ten", row.btn_ten},
        {"id", row.id},           {"speech", row.speech},
    };
}

void from_json(const nlohmann::json& j, SD_GachaPage::RowData& row) {
    SD_GachaPage::RowData read;
    strict_json::ReadField(j, "page", read.page);
    strict_json::ReadField(j, "type", read.type);
    strict_json::ReadField(j, "banner", read.banner);
    strict_json::ReadField(j, "title", read.title);
    strict_json::ReadField(j, "desc", read.desc);
    strict_json::ReadField(j, "btn_ads", read.btn_ads);
    strict_json::ReadField(j, "btn_one", read.btn_one);
    strict_json::ReadField(j, "btn_ten", read.btn_ten);
    strict_json::ReadField(j, "id", read.id);
    strict_json::ReadField(j, "speech", read.speech);
    row = std::move(read);
}

}  // namespace plumvale
