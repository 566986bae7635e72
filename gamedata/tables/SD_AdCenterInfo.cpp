// The static table SD_AdCenterInfo: stored form of its rows.
#include "gamedata/tables/SD_AdCenterInfo.h"

#include "gamedata/tables/StaticTableImpl.h"

namespace plumvale {

// Instantiates the table template once for the header's extern declaration, and converts rows
// through their field table.
template class StaticTable<sd_schema::SD_AdCenterInfo>;

namespace sd_schema {

void to_json(nlohmann::json& j, const SD_AdCenterInfo::RowData& row) { record::WriteJson(j, row); }
void from_json(const nlohmann::json& j, SD_AdCenterInfo::RowData& row) { record::ReadJson(j, row); }

}  // namespace sd_schema

std::vector<const GoodsInfo::GoodsData*> SD_AdCenterInfo::RowData::Get_RewardList() const {
    // Takes the optional by reference, because the pointers must lead into this row; they last no
    // longer than its rewards. An absent reward3 leaves null at index 2, keeping later positions.
    auto get = [](const std::optional<GoodsInfo::GoodsData>& goods) { return goods ? &*goods : nullptr; };
    return {get(reward1), get(reward2), get(reward3), get(reward4), get(reward5), get(reward6), get(reward7)};
}

}  // namespace plumvale
