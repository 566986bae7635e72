// The maze line-up: its draw from the maze tables, its JSON record and its scrambled stored form.
#include "lobby/MazeLineUp.h"

#include <cstddef>
#include <numeric>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/EnDeCrypt.h"
#include "core/PrintLog.h"
#include "core/StrictJson.h"
#include "engine/core/JsonUtility.h"
#include "engine/core/Random.h"
#include "gamedata/definitions/ConstData.h"
#include "gamedata/tables/AllSheetData.h"
#include "gamedata/tables/GameDataManager.h"
#include "player/UserDataManager.h"

namespace plumvale {
namespace {

/// The enemy side's cells.
constexpr std::int32_t kCellCount = 12;

/// Index of `weights` drawn in proportion to its weight (negative ones count as 0); none when no
/// weight is above 0. A draw landing on a running sum belongs to the next weighted entry, and one
/// at the very end to the last, so entries of weight 0 are never picked.
std::optional<std::size_t> PickWeighted(const std::vector<float>& weights) {
    // Makes a maze floor's enemy line-up and turns it into text and back. Generation draws a map,
    // then a monster count by weight, then monsters and their cells from the table rows of that
    // floor and count. The result is written as JSON and scrambled with the user's id for storage;
    // reading reverses both steps with the same id and then checks the positions. Failures are
    // logged and come back as an empty optional, so a caller gets a whole line-up or none.
    float sum = 0.0f;
    std::optional<std::size_t> last;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] > 0.0f) {
            sum += weights[i];
            last = i;
        }
    }
    if (!last) return std::nullopt;
    const float draw = engine::Random::Range(0.0f, sum);
    float running = 0.0f;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0.0f) continue;
        running += weights[i];
        // With weights 0, 2 and 3 the running sums are 2 and 5: a draw of 1.5 gives index 1, 2.0
        // gives index 2, and 5.0 leaves the loop and returns `last`, also 2.
        if (draw < running) return i;
    }
    return last;
}

/// A drawn index of `count` entries (count > 0).
std::size_t DrawIndex(std::size_t count) {
    return static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(count)));
}

/// Positions inside the enemy side, all different, at most one monster per cell.
bool FitsTheBoard(const MazeLineUp& lineup) {
    const auto& characters = lineup.monsters.characters;
    if (characters.size() > static_cast<std::size_t>(kCellCount)) return false;
    bool taken[kCellCount] = {};
    for (const StageDatas::Character& character : characters) {
        // Has to come before the lookup in `taken`, which a position outside 0 to 11 would read
        // out of bounds.
        if (character.position < 0 || character.position >= kCellCount) return false;
        if (taken[character.position]) return false;
        taken[character.position] = true;
    }
    return true;
}

// Logs and returns the empty result in one expression, so each check in the generation can leave
// with a single return.
std::optional<MazeLineUp> Failed(const std::string& why) {
    PrintLog::LogError("[Maze] no line-up: " + why);
    return std::nullopt;
}

}  // namespace

// The ordered JSON type keeps the keys as inserted, so a monster is written as rank, position, id.
void to_json(nlohmann::ordered_json& j, const MazeLineUp::Monsters& monsters) {
    nlohmann::ordered_json characters = nlohmann::ordered_json::array();
    for (const StageDatas::Character& character : monsters.characters) {
        characters.push_back({{"rank", character.rank}, {"position", character.position}, {"id", character.id}});
    }
    j = nlohmann::ordered_json{{"characters", std::move(characters)}};
}

// Reads into a local and moves it over at the end, so a read that throws leaves the target as it
// was.
void from_json(const nlohmann::json& j, MazeLineUp::Monsters& monsters) {
    MazeLineUp::Monsters read;
    strict_json::ReadField(j, "characters", read.characters);
    monsters = std::move(read);
}

void to_json(nlohmann::ordered_json& j, const MazeLineUp& lineup) {
    j = nlohmann::ordered_json{{"mapId", lineup.mapId}, {"monsters", lineup.monsters}};
}

void from_json(const nlohmann::json& j, MazeLineUp& lineup) {
    MazeLineUp read;
    strict_json::ReadField(j, "mapId", read.mapId);
    strict_json::ReadField(j, "monsters", read.monsters);
    lineup = std::move(read);
}

// Gathers the floor's rows from the loaded tables and leaves the draw to the overload below.
// Missing tables are not reported here: they become a null floor or an empty row list, which that
// overload turns into a logged failure.
std::optional<MazeLineUp> MazeLineUp::GenerateLineUp(int stage, bool special) {
    const GameDataManager* data = GameDataManager::Instance();
    const AllSheetData* sheets = data != nullptr ? data->Sheetdata() : nullptr;
    std::vector<const SD_MazeLineUpInfo::RowData*> rows;
    if (sheets != nullptr && sheets->sd_mazelineupinfo() != nullptr &&
        sheets->sd_mazelineupinfo()->Datas() != nullptr) {
        for (const auto& row : *sheets->sd_mazelineupinfo()->Datas()) {
            if (row.Stage() == stage) rows.push_back(&row);
        }
    }
    return GenerateLineUp(stage, special, data != nullptr ? data->Get_MazeStageInfo(stage) : nullptr, rows);
}

std::optional<MazeLineUp> MazeLineUp::GenerateLineUp(int stage, bool special, const SD_MazeStageInfo::RowData* floor,
                                                     std::span<const SD_MazeLineUpInfo::RowData* const> lineUpRows) {
    MazeLineUp lineup;
    // Drawn before the floor is checked, so even a failing call uses up this draw; moving it would
    // change the order of the random draws.
    const int map = engine::Random::Range(1, ConstData::MazeMaxMapCount);
    lineup.mapId = "MazeMap" + std::to_string(map);

    std::vector<std::int32_t> freeCells(kCellCount);
    std::iota(freeCells.begin(), freeCells.end(), 0);

    if (floor == nullptr) return Failed("no maze stage " + std::to_string(stage));
    const std::optional<std::size_t> drawn = PickWeighted(floor->Probability().list);
    if (!drawn) return Failed("maze stage " + std::to_string(stage) + " has no monster count weights");
    // Index 0 of the weights stands for the smallest count, `MazeMinMonsterCont`; index 2 means
    // two monsters more than that.
    const int count = static_cast<int>(*drawn) + ConstData::MazeMinMonsterCont;
    std::vector<const SD_MazeLineUpInfo::RowData*> rows;
    for (const SD_MazeLineUpInfo::RowData* row : lineUpRows) {
        // The stage is tested again because this overload takes rows from any caller, null ones
        // included.
        if (row != nullptr && row->Stage() == stage && row->Count() == count) rows.push_back(row);
    }

    PrintLog::Log("Map : " + std::to_string(map) + "Monster Count:" + std::to_string(count) +
                  "maze special: " + (special ? "True" : "False"));

    const std::string where = "maze stage " + std::to_string(stage) + " count " + std::to_string(count);
    // Checked before any monster is drawn: a floor the board cannot hold makes nothing.
    if (rows.empty()) return Failed(where + " has no line-up rows");
    // A special floor places the whole group of its first row, while a normal one places one
    // monster per row: 4 rows give 4 monsters, whatever the size of their groups.
    const std::size_t monsters = special ? rows.front()->Group().monsters.size() : rows.size();
    if (monsters > static_cast<std::size_t>(kCellCount)) {
        return Failed(where + " has " + std::to_string(monsters) + " monsters for " + std::to_string(kCellCount) +
                      " cells");
    }
    if (special && monsters == 0) return Failed(where + " has an empty first group");
    // Each row's group is drawn from later, and `DrawIndex` needs at least one entry.
    if (!special) {
        for (const SD_MazeLineUpInfo::RowData* row : rows) {
            if (row->Group().monsters.empty()) return Failed(where + " has an empty group");
        }
    }

    // Takes a random free cell and removes it, so no two monsters share one. From cells 0 to 11,
    // index 4 gives cell 4; the same index next gives cell 5. The limit of 12 monsters checked
    // above keeps the list from running empty here.
    auto place = [&](const SD_MazeLineUpInfo::RowData::MazeMonterData& monster) {
        const std::size_t cell = DrawIndex(freeCells.size());
        StageDatas::Character character;
        character.rank = monster.rank;
        // Read before the erase below, which shifts the later cells down to this index.
        character.position = freeCells[cell];
        character.id = monster.id;
        freeCells.erase(freeCells.begin() + static_cast<std::ptrdiff_t>(cell));
        PrintLog::Log("Character Name: " + character.id);
        lineup.monsters.characters.push_back(std::move(character));
    };
    if (special) {
        for (const auto& monster : rows.front()->Group().monsters) place(monster);
    } else {
        for (const SD_MazeLineUpInfo::RowData* row : rows) {
            const auto& group = row->Group().monsters;
            // The monster is drawn first and its cell second, inside `place`.
            place(group[DrawIndex(group.size())]);
        }
    }
    return lineup;
}

std::string MazeLineUp::ToJson(const MazeLineUp& lineup) { return engine::JsonUtility::ToJson(lineup); }

std::optional<std::string> MazeLineUp::Encryption(const MazeLineUp& lineup) {
    const std::string key = UserDataManager::Instance().uid();
    // An empty id gives no key, so the save stops here instead of storing a text made without one.
    if (key.empty()) {
        PrintLog::LogError("[Maze] no user id to scramble the line-up with");
        return std::nullopt;
    }
    // The JSON is a temporary, but it lives until the end of this statement, so the view of it
    // stays valid during the call.
    std::string stored = EnDeCrypt::XORConverter(std::string_view(ToJson(lineup)), std::string_view(key));
    PrintLog::Log("encryption" + stored);
    return stored;
}

std::optional<MazeLineUp> MazeLineUp::Decryption(std::string_view text) {
    std::string json;
    // Only `std::invalid_argument` is turned into an empty result; another exception passes on to
    // the caller.
    try {
        json = EnDeCrypt::XORConverter(text, std::string_view(UserDataManager::Instance().uid()));
    } catch (const std::invalid_argument& e) {
        PrintLog::LogWarning(std::string("[Maze] the stored line-up does not unscramble: ") + e.what());
        return std::nullopt;
    }
    PrintLog::Log("decryption: " + json);
    std::string error;
    std::optional<MazeLineUp> lineup = engine::JsonUtility::TryFromJson<MazeLineUp>(json, &error);
    if (!lineup) {
        PrintLog::LogWarning("[Maze] the stored line-up does not read: " + error);
        return std::nullopt;
    }
    // JSON that reads can still hold a position of 12 or the same cell twice, so the board rules
    // are checked before the line-up is handed out.
    if (!FitsTheBoard(*lineup)) {
        PrintLog::LogWarning("[Maze] the stored line-up does not fit the enemy side's 12 cells");
        return std::nullopt;
    }
    return lineup;
}

}  // namespace plumvale
