// The static table SD_SynergyInfo: stored form of its rows.
#include "gamedata/tables/SD_SynergyInfo.h"

#include "core/StrictJson.h"

namespace plumvale {

namespace {

/// Enumerations are stored as their numbers.
template <typename E>
nlohmann::json NumbersOf(const std::vector<E>& values) {
    nlohmann::json out = nlohmann::json::array();
    for (E value : values) out.push_back(static_cast<std::int32_t>(value));
    return out;
}

}  // namespace

void SD_SynergyInfo::SetCollection(std::vector<RowData> rows) {
    LogLoadComplete();
    datas.Set(std::move(rows));
}

void SD_SynergyInfo::SetCollectionFromJson(const nlohmann::json& rows) {
    SetCollection(SheetRows<RowData>::Read(rows));
}

void to_json(nlohmann::json& j, const SD_SynergyInfo::RowData& row) {
    j = nlohmann::json{
        {"id", row.id},
        {"types", NumbersOf(row.types)},
    };
}

void from_json(const nlohmann::json& j, SD_SynergyInfo::RowData& row) {
    SD_SynergyInfo::RowData read;
    strict_json::ReadField(j, "id", read.id);
    strict_json::ReadField(j, "types", read.types);
    row = std::move(read);
}

}  // namespace plumvale
