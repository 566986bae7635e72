// The static table SD_AttendancyInfo: stored form of its rows.
#include "gamedata/tables/SD_AttendancyInfo.h"

#include "core/StrictJson.h"

namespace plumvale {

void SD_AttendancyInfo::SetCollection(std::vector<RowData> rows) {
    LogLoadComplete();
    datas.Set(std::move(rows));
}

void SD_AttendancyInfo::SetCollectionFromJson(const nlohmann::json& rows) {
    SetCollection(SheetRows<RowData>::Read(rows));
}

void to_json(nlohmann::json& j, const SD_AttendancyInfo::RowData& row) {
    j = nlohmann::json{
        {"id", row.id},
        {"reward1", strict_json::OptionalToJson(row.reward1)},
        {"reward2", strict_json::OptionalToJson(row.reward2)},
        {"reward3", strict_json::OptionalToJson(row.reward3)},
        {"reward4", strict_json::OptionalToJson(row.reward4)},
        {"reward5", strict_json::OptionalToJson(row.reward5)},
        {"reward6", strict_json::OptionalToJson(row.reward6)},
        {"reward7", strict_json::OptionalToJson(row.reward7)},
        {"reward8", strict_json::OptionalToJson(row.reward8)},
        {"reward9", strict_json::OptionalToJson(row.reward9)},
        {"reward10", strict_json::OptionalToJson(row.reward10)},
        {"reward11", strict_json::OptionalToJson(row.reward11)},
        {"reward12", strict_json::OptionalToJson(row.reward12)},
        {"reward13", strict_json::OptionalToJson(row.reward13)},
        {"reward14", strict_json::OptionalToJson(row.reward14)},
        {"reward15", strict_json::OptionalToJson(row.reward15)},
    };
}

void from_json(const nlohmann::json& j, SD_AttendancyInfo::RowData& row) {
    SD_AttendancyInfo::RowData read;
    strict_json::ReadField(j, "id", read.id);
    strict_json::ReadOptionalField(j, "reward1", read.reward1);
    strict_json::ReadOptionalField(j, "reward2", read.reward2);
    strict_json::ReadOptionalField(j, "reward3", read.reward3);
    strict_json::ReadOptionalField(j, "reward4", read.reward4);
    strict_json::ReadOptionalField(j, "reward5", read.reward5);
    strict_json::ReadOptionalField(j, "reward6", read.reward6);
    strict_json::ReadOptionalField(j, "reward7", read.reward7);
    strict_json::ReadOptionalField(j, "reward8", read.reward8);
    strict_json::ReadOptionalField(j, "reward9", read.reward9);
    strict_json::ReadOptionalField(j, "reward10", read.reward10);
    strict_json::ReadOptionalField(j, "reward11", read.reward11);
    strict_json::ReadOptionalField(j, "reward12", read.reward12);
    strict_json::ReadOptionalField(j, "reward13", read.reward13);
    strict_json::ReadOptionalField(j, "reward14", read.reward14);
    strict_json::ReadOptionalField(j, "reward15", read.reward15);
    row = std::move(read);
}

std::vector<const GoodsInfo::GoodsData*> SD_AttendancyInfo::RowData::Get_RewardList() const {
    return {Reward1(), Reward2(),  Reward3(),  Reward4(),  Reward5(),  Reward6(),  Reward7(), Reward8(),
            Reward9(), Reward10(), Reward11(), Reward12(), Reward13(), Reward14(), Reward15()};
}

}  // namespace plumvale
