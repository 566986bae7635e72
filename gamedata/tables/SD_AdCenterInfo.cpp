// The static table SD_AdCenterInfo: stored form of its rows.
#include "gamedata/tables/SD_AdCenterInfo.h"

#include "core/StrictJson.h"

namespace plumvale {

void SD_AdCenterInfo::SetCollection(std::vector<RowData> rows) {
    LogLoadComplete();
    datas.Set(std::move(rows));
}

void SD_AdCenterInfo::SetCollectionFromJson(const nlohmann::json& rows) {
    SetCollection(SheetRows<RowData>::Read(rows));
}

void to_json(nlohmann::json& j, const SD_AdCenterInfo::RowData& row) {
    j = nlohmann::json{
        {"reward1", strict_json::OptionalToJson(row.reward1)}, {"reward2", strict_json::OptionalToJson(row.reward2)},
        {"reward3", strict_json::OptionalToJson(row.reward3)}, {"reward4", strict_json::OptionalToJson(row.reward4)},
        {"reward5", strict_json::OptionalToJson(row.reward5)}, {"reward6", strict_json::OptionalToJson(row.reward6)},
        {"reward7", strict_json::OptionalToJson(row.reward7)}, {"timer", row.timer},
    };
}

void from_json(const nlohmann::json& j, SD_AdCenterInfo::RowData& row) {
    SD_AdCenterInfo::RowData read;
    strict_json::ReadOptionalField(j, "reward1", read.reward1);
    strict_json::ReadOptionalField(j, "reward2", read.reward2);
    strict_json::ReadOptionalField(j, "reward3", read.reward3);
    strict_json::ReadOptionalField(j, "reward4", read.reward4);
    strict_json::ReadOptionalField(j, "reward5", read.reward5);
    strict_json::ReadOptionalField(j, "reward6", read.reward6);
    strict_json::ReadOptionalField(j, "reward7", read.reward7);
    strict_json::ReadField(j, "timer", read.timer);
    row = std::move(read);
}

std::vector<const GoodsInfo::GoodsData*> SD_AdCenterInfo::RowData::Get_RewardList() const {
    auto get = [](const std::optional<GoodsInfo::GoodsData>& goods) { return goods ? &*goods : nullptr; };
    return {get(reward1), get(reward2), get(reward3), get(reward4), get(reward5), get(reward6), get(reward7)};
}

}  // namespace plumvale
