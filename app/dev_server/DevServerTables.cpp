// Reading the development server's tables and stage records.
#include "app/dev_server/DevServerTables.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "app/dev_server/DevServerReplies.h"
#include "gamedata/tables/StageData.h"

namespace plumvale::devserver {
namespace {

// Callers may pass no `error`; the reason is then dropped and only the empty result tells of the
// failure.
void Fail(std::string* error, std::string reason) {
    if (error != nullptr) *error = std::move(reason);
}

}  // namespace

std::unique_ptr<DevServerTables> DevServerTables::Load(const std::filesystem::path& dataFolder, std::string* error) {
    // The constructor is private, which `std::make_unique` cannot reach, hence the plain `new`.
    std::unique_ptr<DevServerTables> tables(new DevServerTables());
    for (std::size_t i = 0; i < AllSheetData::kTableCount; ++i) {
        // Each slot gets its table object before its file is looked for, because `Rows` calls
        // `Datas()` through the slot without a null check.
        tables->tables_[i] = AllSheetData::MakeTable(i);
        const std::filesystem::path file =
            dataFolder / "tables" / (std::string(AllSheetData::kFieldNames[i]) + ".json");
        std::optional<std::string> text = ReadFile(file);
        if (!text) continue;
        try {
            // Broken JSON and JSON of the wrong shape both throw the library's exception type, so
            // one handler reports either with the file's path.
            tables->tables_[i]->SetCollectionFromJson(nlohmann::json::parse(*text));
        } catch (const nlohmann::json::exception& failure) {
            Fail(error, file.string() + ": " + failure.what());
            return nullptr;
        }
    }

    const std::filesystem::path stages = dataFolder / "catalogue" / "GameDatas" / "Stages";
    std::error_code ignored;
    if (!std::filesystem::is_directory(stages, ignored)) return tables;
    for (const auto& entry : std::filesystem::directory_iterator(stages, ignored)) {
        // The client addresses a stage's record by its file name, so the name gives the id.
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("Stage_") || !name.ends_with(".json")) continue;
        // 6 is the length of "Stage_" and 11 adds the 5 of ".json": "Stage_101.json" has 14
        // characters, so 3 are taken from position 6, "101".
        const std::string digits = name.substr(6, name.size() - 11);
        std::int32_t id = 0;
        auto [end, bad] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
        // The whole middle part must be one number that fits 32 bits. "Stage_.json" and
        // "Stage_12b.json" are passed over without failing the load.
        if (digits.empty() || bad != std::errc() || end != digits.data() + digits.size()) continue;
        std::optional<std::string> text = ReadFile(entry.path());
        if (!text) continue;
        try {
            StageData stage = nlohmann::json::parse(*text).get<StageData>();
            // Names that differ only in leading zeros, such as "Stage_7.json" and "Stage_07.json",
            // share an id; the one visited last stays, and directory order is unspecified.
            tables->stages_.insert_or_assign(id, std::move(stage.info));
        } catch (const nlohmann::json::exception& failure) {
            Fail(error, entry.path().string() + ": " + failure.what());
            return nullptr;
        }
    }
    return tables;
}

// Stops at the first problem: amounts, then counted items, then goods owned once. Ids are looked
// up by scanning the table's rows.
std::string DevServerTables::GrantProblem(const pt::PtGoodsPackage& package) const {
    const GoodsInfo::GoodsData goods(package);
    // Relies on the plain amounts being the `GoodsType` values from 0 up to `StaminaPoint`; an
    // amount kind placed after it would go unchecked.
    for (int kind = 0; kind <= static_cast<int>(GoodsInfo::GoodsType::StaminaPoint); ++kind) {
        if (goods.AmountOf(static_cast<GoodsInfo::GoodsType>(kind)) < 0) return "a negative amount";
    }
    for (const auto& item : goods.Materials) {
        // A count of 0 passes, but its id must still have a row.
        if (item.qty < 0) return "a negative count of " + item.id;
        if (RowOf<SD_MaterialItemInfo>(item.id) == nullptr) return "no material " + item.id;
    }
    for (const auto& item : goods.CharacterPieces) {
        if (item.qty < 0) return "a negative count of " + item.id;
        // Pieces carry the id of the character they belong to, so they are checked against the
        // character table.
        if (RowOf<SD_CharacterInfo>(item.id) == nullptr) return "no character " + item.id;
    }
    for (const auto& id : goods.Characters) {
        if (RowOf<SD_CharacterInfo>(id) == nullptr) return "no character " + id;
    }
    for (const auto& id : goods.Costumes) {
        if (RowOf<SD_CostumeInfo>(id) == nullptr) return "no costume " + id;
    }
    for (const auto& id : goods.Profiles) {
        if (RowOf<SD_ProfilePictureInfo>(id) == nullptr) return "no profile picture " + id;
    }
    for (const auto& id : goods.Backgrounds) {
        if (RowOf<SD_BackgroundInfo>(id) == nullptr) return "no background " + id;
    }
    return {};
}

const StageDatas::StageInfo* DevServerTables::Stage(std::int32_t id) const {
    // The pointer goes into the map's own entry and stays valid as long as this object, since the
    // records do not change after the load.
    auto it = stages_.find(id);
    return it == stages_.end() ? nullptr : &it->second;
}

}  // namespace plumvale::devserver
