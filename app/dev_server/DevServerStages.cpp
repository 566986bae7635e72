// The development server's stage start and completion.
#include <map>
#include <set>

#include "app/dev_server/DevServerArea.h"

namespace plumvale::devserver {
namespace {

/// The stage tokens issued and not yet completed, and the stages completed in this run.
struct StageRuns {
    std::map<std::string, std::int32_t> issued;
    std::set<std::int32_t> cleared;
    bool operator==(const StageRuns&) const = default;
};

/// POST "/api/game/stage/start" with `PtStage`: `PtStringResp` {0, a new stage token} for a stage
/// of the catalogue's stage records, else `PtError` {InvalidData}.
/// POST "/api/game/stage/complete" with `PtString` {stage token}: the stage's `reward`, and its
/// `firstreward` on its first completion in this run, as `PtStageClearRewards` {0}, both credited;
/// each token completes once, an unknown one is `PtError` {InvalidData}. The records carry no EXP
/// (`exp` 0).
class StagesArea final : public DevServerArea {
public:
    explicit StagesArea(DevServerContext& context) : context_(context) {}

    void Register(DevServerRoutes& routes) override {
        routes.AddGame<pt::PtStage>("POST", "/api/game/stage/start",
                                    [this](const pt::PtStage& stage, const DevServerRequest&) { return Start(stage); });
        routes.AddGame<pt::PtString>(
            "POST", "/api/game/stage/complete",
            [this](const pt::PtString& token, const DevServerRequest&) { return Complete(token.value()); });
    }

private:
    DevServerReply Start(const pt::PtStage& stage) {
        if (context_.tables.Stage(stage.id()) == nullptr) {
            return DevServerReply::Refused(pt::InvalidData, "no stage " + std::to_string(stage.id()));
        }
        std::optional<std::string> token = RandomToken();
        if (!token) return DevServerReply::Refused(pt::InternalServerError, "no random bytes for a stage token");
        Outcome outcome = context_.player.Change([&](PlayerState::Draft& draft) {
            draft.Keep<StageRuns>().issued[*token] = stage.id();
            return Outcome();
        });
        if (!outcome) return DevServerReply::Refused(outcome);
        pt::PtStringResp reply;
        reply.set_code(pt::SUCCEED);
        reply.set_value(*token);
        return DevServerReply::Protobuf(reply);
    }

    DevServerReply Complete(const std::string& token) {
        pt::PtStageClearRewards reply;
        Outcome outcome = context_.player.Change([&](PlayerState::Draft& draft) {
            StageRuns& runs = draft.Keep<StageRuns>();
            auto it = runs.issued.find(token);
            if (it == runs.issued.end()) return Outcome::Refuse(pt::InvalidData, "unknown stage token");
            const std::int32_t id = it->second;
            runs.issued.erase(it);  // one completion per start
            const StageDatas::StageInfo* stage = context_.tables.Stage(id);
            if (stage == nullptr) return Outcome::Refuse(pt::InvalidData, "no stage " + std::to_string(id));
            const bool first = runs.cleared.insert(id).second;
            if (first) {
                *reply.mutable_firstclearreward() = PackageOf(stage->firstreward);
                if (Outcome credited = draft.Credit(reply.firstclearreward()); !credited) return credited;
            }
            *reply.mutable_reward() = PackageOf(stage->reward);
            return draft.Credit(reply.reward());
        });
        if (!outcome) return DevServerReply::Refused(outcome);
        reply.set_code(pt::SUCCEED);
        return DevServerReply::Protobuf(reply);
    }

    DevServerContext& context_;
};

}  // namespace

std::unique_ptr<DevServerArea> MakeStagesArea(DevServerContext& context) {
    return std::make_unique<StagesArea>(context);
}

}  // namespace plumvale::devserver
