// The development server's maze run and its endpoints.
#include "app/dev_server/DevServerMaze.h"

#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>
#include "app/dev_server/DevServerArea.h"
#include "app/dev_server/DevServerReplies.h"
#include "protocol/MessageIo.h"

namespace plumvale::devserver {
namespace {

// The floors of "dev_server/maze.json"; none when the file does not read as such a list.
std::optional<std::vector<pt::PtMazeStage>> ReadFloors(const std::filesystem::path& data) {
    std::optional<std::string> text = ReadFile(data / "dev_server" / "maze.json");
    if (!text) return std::nullopt;
    nlohmann::json file = nlohmann::json::parse(*text, nullptr, false);
    if (!file.is_object() || !file.contains("floors") || !file["floors"].is_array()) return std::nullopt;
    std::vector<pt::PtMazeStage> floors;
    for (const nlohmann::json& entry : file["floors"]) {
        if (!entry.is_object() || !entry.value("stage", nlohmann::json()).is_number_integer()) return std::nullopt;
        const nlohmann::json special = entry.value("isSpecial", nlohmann::json(false));
        if (!special.is_boolean()) return std::nullopt;
        pt::PtMazeStage floor;
        floor.set_stage(entry["stage"].get<std::int32_t>());
        floor.set_isspecial(special.get<bool>());
        floors.push_back(std::move(floor));
    }
    return floors;
}

// The maze-stage table's row of `stage`.
const SD_MazeStageInfo::RowData* StageRow(const DevServerTables& tables, std::int32_t stage) {
    return tables.Find<SD_MazeStageInfo>([](const auto& row) { return row.Stage(); }, stage);
}

pt::PtGoodsPackage RewardOf(const GoodsInfo::GoodsData* goods) {
    return goods == nullptr ? pt::PtGoodsPackage() : PackageOf(*goods);
}

std::string NoFloors() { return ErrorBody(pt::InternalServerError, "dev_server/maze.json does not read as floors"); }

}  // namespace

DevServerMaze::DevServerMaze(std::filesystem::path dataFolder, const DevServerTables& tables, std::int64_t startedAtMs)
    : data_(std::move(dataFolder)), tables_(tables), startedAtMs_(startedAtMs) {}

std::string DevServerMaze::StageStart() {
    std::optional<std::vector<pt::PtMazeStage>> floors = ReadFloors(data_);
    if (!floors) return NoFloors();
    std::optional<std::string> token = RandomToken();
    if (!token) return ErrorBody(pt::InternalServerError, "no random bytes for a stage token");
    std::lock_guard lock(mutex_);
    if (floor_ >= floors->size()) return ErrorBody(pt::InvalidRequest, "no maze run in progress");
    const std::int32_t stage = (*floors)[floor_].stage();
    if (StageRow(tables_, stage) == nullptr)
        return ErrorBody(pt::InvalidData, "no maze stage " + std::to_string(stage));
    tokens_[*token] = floor_;
    pt::PtStringResp reply;
    reply.set_code(pt::SUCCEED);
    reply.set_value(*token);
    return reply.SerializeAsString();
}

std::string DevServerMaze::StageFinish(std::string_view body) {
    std::optional<pt::PtString> request = ParseMessage<pt::PtString>(body);
    if (!request) return ErrorBody(pt::InvalidData, "unreadable PtString");
    std::optional<std::vector<pt::PtMazeStage>> floors = ReadFloors(data_);
    if (!floors) return NoFloors();
    std::lock_guard lock(mutex_);
    auto it = tokens_.find(request->value());
    if (it == tokens_.end() || floor_ >= floors->size()) {
        return ErrorBody(pt::InvalidData, "unknown maze stage token");
    }
    const pt::PtMazeStage& floor = (*floors)[floor_];
    const SD_MazeStageInfo::RowData* row = StageRow(tables_, floor.stage());
    if (row == nullptr) return ErrorBody(pt::InvalidData, "no maze stage " + std::to_string(floor.stage()));
    pt::PtMazeResult reply;
    reply.set_code(pt::SUCCEED);
    *reply.mutable_reward() = RewardOf(row->Reward());
    if (floor.isspecial()) *reply.mutable_special() = RewardOf(row->Specialreward());
    if (floor_ + 1 < floors->size()) *reply.mutable_stage() = (*floors)[floor_ + 1];
    // Every start of this floor is spent with it: a second report of the floor is refused.
    std::erase_if(tokens_, [this](const auto& entry) { return entry.second == floor_; });
    ++floor_;
    return reply.SerializeAsString();
}

pt::PtMazeMeta DevServerMaze::Meta() const {
    pt::PtMazeMeta meta;
    meta.set_timestamp(startedAtMs_);
    meta.set_chance(1);
    meta.set_consumption(1);
    std::optional<std::vector<pt::PtMazeStage>> floors = ReadFloors(data_);
    std::lock_guard lock(mutex_);
    if (floors && floor_ < floors->size()) *meta.mutable_stage() = (*floors)[floor_];
    return meta;
}

}  // namespace plumvale::devserver

namespace plumvale::devserver {
namespace {

/// The maze's endpoints (server token) on the run begun when the server starts, and its section
/// of the user-info reply with the `GameMeta` bit.
class MazeArea final : public DevServerArea {
public:
    explicit MazeArea(DevServerContext& context) : maze_(context.dataFolder, context.tables, context.clock.NowMs()) {
        context.userInfoSections.push_back([this](pt::PtUserResp& reply) {
            if ((reply.contain() & pt::GameMeta) != 0) *reply.mutable_gamemeta()->mutable_maze() = maze_.Meta();
        });
    }

    void Register(DevServerRoutes& routes) override {
        routes.AddGame("POST", "/api/game/maze/stage/start", [this](const DevServerRequest&) {
            return DevServerReply{200, kProtobuf, maze_.StageStart()};
        });
        routes.AddGame("POST", "/api/game/maze/stage/finish", [this](const DevServerRequest& request) {
            return DevServerReply{200, kProtobuf, maze_.StageFinish(request.body)};
        });
    }

private:
    DevServerMaze maze_;
};

}  // namespace

std::unique_ptr<DevServerArea> MakeMazeArea(DevServerContext& context) { return std::make_unique<MazeArea>(context); }

}  // namespace plumvale::devserver
