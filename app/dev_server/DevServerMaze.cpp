// The development server's maze endpoints: the day's entries, the run and its floors.
#include "app/dev_server/DevServerMaze.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/dev_server/DevServerArea.h"
#include "gamedata/definitions/ConstData.h"

namespace plumvale::devserver {

std::optional<std::vector<pt::PtMazeStage>> ReadMazeFloors(std::string_view json) {
    const nlohmann::json file = nlohmann::json::parse(json, nullptr, false);
    if (!file.is_object() || !file.contains("floors") || !file["floors"].is_array()) return std::nullopt;
    std::vector<pt::PtMazeStage> floors;
    for (const nlohmann::json& entry : file["floors"]) {
        if (!entry.is_object() || !entry.contains("stage")) return std::nullopt;
        const nlohmann::json& stage = entry["stage"];
        if (!stage.is_number_integer() || stage.get<std::int64_t>() < INT32_MIN ||
            stage.get<std::int64_t>() > INT32_MAX) {
            return std::nullopt;
        }
        const nlohmann::json special = entry.value("isSpecial", nlohmann::json(false));
        if (!special.is_boolean()) return std::nullopt;
        pt::PtMazeStage floor;
        floor.set_stage(stage.get<std::int32_t>());
        floor.set_isspecial(special.get<bool>());
        floors.push_back(std::move(floor));
    }
    return floors;
}

namespace {

/// What the maze keeps of the run besides the player: the index in the floors file of the floor
/// the run stands at, the stage tokens given for its floors and not spent (token -> floor index),
/// and the day (its 00:00, Unix milliseconds) of the last daily reset.
struct MazeRun {
    std::size_t floor = 0;
    std::map<std::string, std::size_t> tokens;
    std::int64_t resetDayMs = 0;
    bool operator==(const MazeRun&) const = default;
};

/// Diamonds for one more entry, and the entries a day can have at most.
constexpr std::int64_t kEntryPrice = ConstData::MazeTicketValue;
constexpr std::int32_t kMostEntries = ConstData::MazeEntranceCount;

pt::PtMazeMeta& Maze(PlayerState::Draft& draft) { return *draft.Player().mutable_gamemeta()->mutable_maze(); }

const SD_MazeStageInfo::RowData* StageRow(const DevServerTables& tables, std::int32_t stage) {
    return tables.Find<SD_MazeStageInfo>([](const auto& row) { return row.Stage(); }, stage);
}

/// POST "/api/game/maze/start", "/api/game/maze/lineup" (`PtString`), "/api/game/maze/give_up",
/// "/api/game/maze/chance/add", "/api/game/maze/stage/start" and "/api/game/maze/stage/finish"
/// (`PtString` {stage token}) on the player's `gameMeta.maze`.
///
/// Days are the server clock's: a request on a later day than the last start (`timestamp`) first
/// gives the day's one entry (`chance` 1, `consumption` 0) and drops a run of an earlier day,
/// once a day, so an entry bought before the day's first start is kept. A start takes an entry
/// (`LimitOver` when `consumption` is at `chance`, `InvalidRequest` during a run) and stands the
/// run at the first floor of the floors file with an empty `lineup`; the line-up save keeps the
/// text as received; a bought entry costs 200 diamonds (`NotEnoughWealth`), 3 entries a day at
/// most (`LimitOver`). A floor's stage start gives a token; its finish credits the floor's
/// rewards, counts a `MazeClearCount` and moves the run to the next floor, or ends it after the
/// last. Tokens of another floor, spent or never given are `InvalidData`.
class MazeArea final : public DevServerArea {
public:
    explicit MazeArea(DevServerContext& context) : context_(context) {
        // The section is always answered, so a fixture without one reads as a maze never entered.
        (void)context_.player.Change([](PlayerState::Draft& draft) {
            (void)Maze(draft);
            return Outcome();
        });
    }

    void Register(DevServerRoutes& routes) override {
        routes.AddGame("POST", "/api/game/maze/start", [this](const DevServerRequest&) { return Start(); });
        routes.AddGame<pt::PtString>("POST", "/api/game/maze/lineup",
                                     [this](const pt::PtString& lineup, const DevServerRequest&) {
                                         return OnRun([&](PlayerState::Draft& draft, std::int64_t) {
                                             if (lineup.value().empty()) {
                                                 return Outcome::Refuse(pt::InvalidRequest, "an empty line-up");
                                             }
                                             Maze(draft).mutable_stage()->set_lineup(lineup.value());
                                             return Outcome();
                                         });
                                     });
        routes.AddGame("POST", "/api/game/maze/give_up", [this](const DevServerRequest&) {
            return OnRun([](PlayerState::Draft& draft, std::int64_t) {
                Maze(draft).clear_stage();
                draft.Keep<MazeRun>().tokens.clear();
                return Outcome();
            });
        });
        routes.AddGame("POST", "/api/game/maze/chance/add", [this](const DevServerRequest&) { return AddChance(); });
        routes.AddGame("POST", "/api/game/maze/stage/start", [this](const DevServerRequest&) { return StageStart(); });
        routes.AddGame<pt::PtString>(
            "POST", "/api/game/maze/stage/finish",
            [this](const pt::PtString& token, const DevServerRequest&) { return StageFinish(token.value()); });
    }

private:
    /// The day's reset, then `change`; the now it read is passed on.
    Outcome Today(const std::function<Outcome(PlayerState::Draft&, std::int64_t)>& change) {
        return context_.player.Change([&](PlayerState::Draft& draft) {
            const std::int64_t now = context_.clock.NowMs();
            const std::int64_t today = DevServerClock::DayStartMs(now);
            pt::PtMazeMeta& maze = Maze(draft);
            MazeRun& run = draft.Keep<MazeRun>();
            if (maze.timestamp() < today && run.resetDayMs != today) {
                maze.set_chance(1);
                maze.set_consumption(0);
                maze.clear_stage();
                run.tokens.clear();
                run.resetDayMs = today;
            }
            return change(draft, now);
        });
    }

    /// `change` on a run in progress (else `InvalidRequest`), answered with `PtResponse` {0}.
    DevServerReply OnRun(const std::function<Outcome(PlayerState::Draft&, std::int64_t)>& change) {
        Outcome outcome = Today([&](PlayerState::Draft& draft, std::int64_t now) {
            if (!Maze(draft).has_stage()) return Outcome::Refuse(pt::InvalidRequest, "no maze run in progress");
            return change(draft, now);
        });
        if (!outcome) return DevServerReply::Refused(outcome);
        pt::PtResponse reply;
        reply.set_code(pt::SUCCEED);
        return DevServerReply::Protobuf(reply);
    }

    /// The floors file; none, with the refusal, when it does not read or lists no floor.
    std::optional<std::vector<pt::PtMazeStage>> Floors(Outcome& refusal) const {
        std::optional<std::string> text = ReadFile(context_.dataFolder / "dev_server" / "maze.json");
        std::optional<std::vector<pt::PtMazeStage>> floors = text ? ReadMazeFloors(*text) : std::nullopt;
        if (!floors || floors->empty()) {
            refusal = Outcome::Refuse(pt::InternalServerError, "dev_server/maze.json does not read as floors");
            return std::nullopt;
        }
        return floors;
    }

    /// The index of the run's floor in `floors`: the one the run was moved to, else (a fixture's
    /// run) the first floor of its stage number; none when the floors hold no such floor.
    static std::optional<std::size_t> FloorIndex(PlayerState::Draft& draft,
                                                 const std::vector<pt::PtMazeStage>& floors) {
        const std::int32_t stage = Maze(draft).stage().stage();
        const std::size_t kept = draft.Keep<MazeRun>().floor;
        if (kept < floors.size() && floors[kept].stage() == stage) return kept;
        for (std::size_t i = 0; i < floors.size(); ++i) {
            if (floors[i].stage() == stage) return i;
        }
        return std::nullopt;
    }

    DevServerReply Start() {
        Outcome refusal;
        std::optional<std::vector<pt::PtMazeStage>> floors = Floors(refusal);
        if (!floors) return DevServerReply::Refused(refusal);
        pt::PtMazeStartResp reply;
        Outcome outcome = Today([&](PlayerState::Draft& draft, std::int64_t now) {
            pt::PtMazeMeta& maze = Maze(draft);
            if (maze.has_stage()) return Outcome::Refuse(pt::InvalidRequest, "a maze run is in progress");
            if (maze.consumption() >= maze.chance()) {
                return Outcome::Refuse(pt::LimitOver, std::to_string(maze.consumption()) + " of " +
                                                          std::to_string(maze.chance()) + " maze entries used today");
            }
            maze.set_consumption(maze.consumption() + 1);
            maze.set_timestamp(now);
            *maze.mutable_stage() = floors->front();
            MazeRun& run = draft.Keep<MazeRun>();
            run.floor = 0;
            run.tokens.clear();
            *reply.mutable_stage() = maze.stage();
            return Outcome();
        });
        if (!outcome) return DevServerReply::Refused(outcome);
        reply.set_code(pt::SUCCEED);
        return DevServerReply::Protobuf(reply);
    }

    DevServerReply AddChance() {
        Outcome outcome = Today([](PlayerState::Draft& draft, std::int64_t) {
            if (Outcome paid = draft.Take(GoodsInfo::GoodsType::Diamond, kEntryPrice); !paid) return paid;
            pt::PtMazeMeta& maze = Maze(draft);
            if (maze.chance() >= kMostEntries) {
                return Outcome::Refuse(pt::LimitOver, "the day has " + std::to_string(maze.chance()) + " maze entries");
            }
            maze.set_chance(maze.chance() + 1);
            return Outcome();
        });
        if (!outcome) return DevServerReply::Refused(outcome);
        pt::PtResponse reply;
        reply.set_code(pt::SUCCEED);
        return DevServerReply::Protobuf(reply);
    }

    DevServerReply StageStart() {
        Outcome refusal;
        std::optional<std::vector<pt::PtMazeStage>> floors = Floors(refusal);
        if (!floors) return DevServerReply::Refused(refusal);
        std::optional<std::string> token = RandomToken();
        if (!token) return DevServerReply::Refused(pt::InternalServerError, "no random bytes for a stage token");
        Outcome outcome = Today([&](PlayerState::Draft& draft, std::int64_t) {
            if (!Maze(draft).has_stage()) return Outcome::Refuse(pt::InvalidRequest, "no maze run in progress");
            const std::int32_t stage = Maze(draft).stage().stage();
            std::optional<std::size_t> floor = FloorIndex(draft, *floors);
            if (!floor || StageRow(context_.tables, stage) == nullptr) {
                return Outcome::Refuse(pt::InvalidData, "no maze stage " + std::to_string(stage));
            }
            MazeRun& run = draft.Keep<MazeRun>();
            run.floor = *floor;
            run.tokens[*token] = *floor;
            return Outcome();
        });
        if (!outcome) return DevServerReply::Refused(outcome);
        pt::PtStringResp reply;
        reply.set_code(pt::SUCCEED);
        reply.set_value(*token);
        return DevServerReply::Protobuf(reply);
    }

    DevServerReply StageFinish(const std::string& token) {
        Outcome refusal;
        std::optional<std::vector<pt::PtMazeStage>> floors = Floors(refusal);
        if (!floors) return DevServerReply::Refused(refusal);
        pt::PtMazeResult reply;
        Outcome outcome = Today([&](PlayerState::Draft& draft, std::int64_t) {
            pt::PtMazeMeta& maze = Maze(draft);
            MazeRun& run = draft.Keep<MazeRun>();
            auto it = run.tokens.find(token);
            std::optional<std::size_t> floor = maze.has_stage() ? FloorIndex(draft, *floors) : std::nullopt;
            if (it == run.tokens.end() || !floor || it->second != *floor) {
                return Outcome::Refuse(pt::InvalidData, "unknown maze stage token");
            }
            const SD_MazeStageInfo::RowData* row = StageRow(context_.tables, maze.stage().stage());
            if (row == nullptr)
                return Outcome::Refuse(pt::InvalidData, "no maze stage " + std::to_string(maze.stage().stage()));
            if (row->Reward() != nullptr) *reply.mutable_reward() = PackageOf(*row->Reward());
            if (Outcome credited = draft.Credit(reply.reward()); !credited) return credited;
            if (maze.stage().isspecial()) {
                *reply.mutable_special() =
                    row->Specialreward() ? PackageOf(*row->Specialreward()) : pt::PtGoodsPackage();
                if (Outcome credited = draft.Credit(reply.special()); !credited) return credited;
            }
            draft.Count(SD_AchievementInfo::ConditionType::MazeClearCount);
            // Every start of this floor is spent with it: a second report of the floor is refused.
            std::erase_if(run.tokens, [&](const auto& entry) { return entry.second == *floor; });
            if (*floor + 1 < floors->size()) {
                run.floor = *floor + 1;
                *maze.mutable_stage() = (*floors)[run.floor];
                *reply.mutable_stage() = maze.stage();
            } else {
                maze.clear_stage();
                run.tokens.clear();
            }
            return Outcome();
        });
        if (!outcome) return DevServerReply::Refused(outcome);
        reply.set_code(pt::SUCCEED);
        return DevServerReply::Protobuf(reply);
    }

    DevServerContext& context_;
};

}  // namespace

std::unique_ptr<DevServerArea> MakeMazeArea(DevServerContext& context) { return std::make_unique<MazeArea>(context); }

}  // namespace plumvale::devserver
