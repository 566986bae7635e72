// The static table SD_AttendancyInfo: stored form of its rows.
#include "gamedata/tables/SD_AttendancyInfo.h"

#include "gamedata/tables/StaticTableImpl.h"

namespace plumvale {

// Instantiates the attendance table's shared code here, matching the extern declaration in the
// header, and routes row JSON through the RecordFields list.
template class StaticTable<sd_schema::SD_AttendancyInfo>;

namespace sd_schema {

void to_json(nlohmann::json& j, const SD_AttendancyInfo::RowData& row) { record::WriteJson(j, row); }
void from_json(const nlohmann::json& j, SD_AttendancyInfo::RowData& row) { record::ReadJson(j, row); }

}  // namespace sd_schema

std::vector<const GoodsInfo::GoodsData*> SD_AttendancyInfo::RowData::Get_RewardList() const {
    // Position is day minus one, so a missing reward3 leaves null at index 2 and day 4 stays at
    // index 3. The pointers refer into this row and must not outlive it.
    return {Reward1(), Reward2(),  Reward3(),  Reward4(),  Reward5(),  Reward6(),  Reward7(), Reward8(),
            Reward9(), Reward10(), Reward11(), Reward12(), Reward13(), Reward14(), Reward15()};
}

}  // namespace plumvale
