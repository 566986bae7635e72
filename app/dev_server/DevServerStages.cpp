// The development server's stage start, completion and sweep, and the player's stage progress.
#include <algorithm>
#include <map>
#include <set>

#include "app/dev_server/DevServerArea.h"
#include "app/dev_server/DevServerProgress.h"
#include "app/dev_server/DevServerRewardFiles.h"
#include "app/dev_server/DevServerStamina.h"
#include "app/dev_server/DevServerStory.h"
#include "protocol/OrderedMap.h"

namespace plumvale::devserver {
namespace {

/// What a stage token was issued for: a battle stage (`id`) or a story episode (`id` the chapter).
struct IssuedStage {
    std::int32_t type = 0;
    std::int32_t id = 0;
    std::int32_t episode = 0;
    bool operator==(const IssuedStage&) const = default;
};

/// The stage tokens issued and not yet completed, and the stages completed in this run.
struct StageRuns {
    std::map<std::string, IssuedStage> issued;
    std::set<std::int32_t> cleared;
    bool operator==(const StageRuns&) const = default;
};

/// Where a stage stands on the map: its village's type and the difficulty of the list holding it
/// (1 normal, 2 hard), the village found as the map finds it (normal lists first).
struct StagePlace {
    pt::PtStageType type = pt::StageNone;
    std::int32_t difficulty = 0;
};

std::optional<StagePlace> PlaceOf(const DevServerTables& tables, std::int32_t id) {
    const auto& villages = tables.Rows<SD_VillageInfo>();
    for (std::int32_t difficulty : {1, 2}) {
        for (const auto& village : villages) {
            const auto& list = difficulty == 1 ? village.NormalStage() : village.HardStage();
            if (std::find(list.begin(), list.end(), id) != list.end()) return StagePlace{village.Type(), difficulty};
        }
    }
    return std::nullopt;
}

/// The furthest stage cleared of a village type (`adv` or `theme`) and difficulty; 0 for none.
std::int32_t Furthest(const pt::PtUserGameMeta& meta, const StagePlace& place) {
    if (place.type == pt::Adv) return OrderedMap(meta.adv()).ValueOr(place.difficulty, 0);
    if (place.type == pt::Theme) return OrderedMap(meta.theme()).ValueOr(place.difficulty, 0);
    return 0;
}

/// Moves that progress on to `id` when it lies further.
void RaiseFurthest(pt::PtUserGameMeta& meta, const StagePlace& place, std::int32_t id) {
    if (Furthest(meta, place) >= id) return;
    if (place.type == pt::Adv) OrderedMap(meta.mutable_adv()).Set(place.difficulty, id);
    if (place.type == pt::Theme) OrderedMap(meta.mutable_theme()).Set(place.difficulty, id);
}

class StagesArea final : public DevServerArea {
public:
    explicit StagesArea(DevServerContext& context) : context_(context) {}

    void Register(DevServerRoutes& routes) override {
        routes.AddGame<pt::PtStage>("POST", "/api/game/stage/start",
                                    [this](const pt::PtStage& stage, const DevServerRequest&) { return Start(stage); });
        routes.AddGame<pt::PtString>(
            "POST", "/api/game/stage/complete",
            [this](const pt::PtString& token, const DevServerRequest&) { return Complete(token.value()); });
        routes.AddGame<pt::PtStageQuickPass>(
            "POST", "/api/game/stage/quick_pass",
            [this](const pt::PtStageQuickPass& pass, const DevServerRequest&) { return QuickPass(pass); });
    }

private:
    /// POST "/api/game/stage/start" with `PtStage`: `PtStringResp` {0, a new stage token}. A story
    /// episode (type 11 or 21) needs its row of the story table; any other type a battle stage of
    /// the catalogue's stage records and, held now, its stamina cost (taken at the completion).
    /// Else `InvalidData` (no such stage or episode) or `NotEnoughActionPoint`.
    DevServerReply Start(const pt::PtStage& stage) {
        const bool episode = IsStoryEpisode(stage.stagetype());
        const StageDatas::StageInfo* battle = episode ? nullptr : context_.tables.Stage(stage.id());
        if (episode ? StoryEpisodeRow(context_.tables, stage) == nullptr : battle == nullptr) {
            return DevServerReply::Refused(pt::InvalidData, episode ? "no story episode " + std::to_string(stage.id()) +
                                                                          "-" + std::to_string(stage.episode())
                                                                    : "no stage " + std::to_string(stage.id()));
        }
        std::optional<std::string> token = RandomToken();
        if (!token) return DevServerReply::Refused(pt::InternalServerError, "no random bytes for a stage token");
        Outcome outcome = context_.player.Change([&](PlayerState::Draft& draft) {
            if (battle != nullptr && draft.Held(GoodsInfo::GoodsType::StaminaPoint) < battle->requiresp) {
                return Outcome::Refuse(pt::NotEnoughActionPoint, "stage " + std::to_string(stage.id()) + " costs " +
                                                                     std::to_string(battle->requiresp) + " stamina");
            }
            draft.Keep<StageRuns>().issued[*token] = {stage.stagetype(), stage.id(), stage.episode()};
            return Outcome();
        });
        if (!outcome) return DevServerReply::Refused(outcome);
        pt::PtStringResp reply;
        reply.set_code(pt::SUCCEED);
        reply.set_value(*token);
        return DevServerReply::Protobuf(reply);
    }

    /// POST "/api/game/stage/complete" with `PtString` {stage token}, each token once, an unknown
    /// one `InvalidData`; answered with `PtStageClearRewards` {0}. A battle stage: its stamina
    /// cost taken, its `firstreward` on its first clear and its `reward` credited, its EXP of
    /// "dev_server/stage_exp.json" granted (the level rising), its village's progress moved on.
    /// A story episode: see `CompleteStoryEpisode`, with "dev_server/story.json".
    DevServerReply Complete(const std::string& token) {
        std::string unreadable;
        const std::optional<StageExp> exp = ReadStageExp(context_.dataFolder, &unreadable);
        const std::optional<StoryRewards> story = ReadStoryRewards(context_.dataFolder, &unreadable);
        if (!exp || !story) return DevServerReply::Refused(pt::InternalServerError, unreadable);
        const std::int64_t now = context_.clock.NowMs();
        pt::PtStageClearRewards reply;
        Outcome outcome = context_.player.Change([&](PlayerState::Draft& draft) {
            StageRuns& runs = draft.Keep<StageRuns>();
            auto it = runs.issued.find(token);
            if (it == runs.issued.end()) return Outcome::Refuse(pt::InvalidData, "unknown stage token");
            const IssuedStage issued = it->second;
            runs.issued.erase(it);  // one completion per start
            if (IsStoryEpisode(static_cast<pt::PtStageType>(issued.type))) {
                pt::PtStage stage;
                stage.set_stagetype(static_cast<pt::PtStageType>(issued.type));
                stage.set_id(issued.id);
                stage.set_episode(issued.episode);
                const SD_StoryModeInfo::RowData* row = StoryEpisodeRow(context_.tables, stage);
                if (row == nullptr) return Outcome::Refuse(pt::InvalidData, "no story episode");
                return CompleteStoryEpisode(draft, *row, *story, reply);
            }
            const StageDatas::StageInfo* stage = context_.tables.Stage(issued.id);
            if (stage == nullptr) return Outcome::Refuse(pt::InvalidData, "no stage " + std::to_string(issued.id));
            if (Outcome spent = SpendStamina(draft, context_.tables, stage->requiresp, now); !spent) return spent;
            if (!IsCleared(draft, issued.id)) {
                *reply.mutable_firstclearreward() = PackageOf(stage->firstreward);
                if (Outcome credited = draft.Credit(reply.firstclearreward()); !credited) return credited;
            }
            *reply.mutable_reward() = PackageOf(stage->reward);
            if (Outcome credited = draft.Credit(reply.reward()); !credited) return credited;
            auto gained = exp->find(issued.id);
            reply.set_exp(gained == exp->end() ? 0 : gained->second);
            GrantExp(draft, context_.tables, reply.exp());
            RecordClear(draft, issued.id);
            return Outcome();
        });
        if (!outcome) return DevServerReply::Refused(outcome);
        reply.set_code(pt::SUCCEED);
        return DevServerReply::Protobuf(reply);
    }

    /// POST "/api/game/stage/quick_pass" with `PtStageQuickPass`, checked in this order: a stage
    /// unknown or not cleared `GameStageNotOpen`; `repeat` below 1 `InvalidRequest`; fewer sweep
    /// tickets than `repeat` `NotEnoughItem`; less stamina than `repeat` times the cost
    /// `NotEnoughActionPoint`. Else both are taken and `PtStageQuickPassRewards` {0} holds the
    /// stage's `reward` once per sweep, each credited; `exp` 0.
    DevServerReply QuickPass(const pt::PtStageQuickPass& pass) {
        const StageDatas::StageInfo* stage = context_.tables.Stage(pass.id());
        const std::int64_t now = context_.clock.NowMs();
        pt::PtStageQuickPassRewards reply;
        Outcome outcome = context_.player.Change([&](PlayerState::Draft& draft) {
            if (stage == nullptr || !IsCleared(draft, pass.id())) {
                return Outcome::Refuse(pt::GameStageNotOpen, "stage " + std::to_string(pass.id()) + " is not cleared");
            }
            if (pass.repeat() < 1) {
                return Outcome::Refuse(pt::InvalidRequest, "a sweep of " + std::to_string(pass.repeat()) + " runs");
            }
            const std::int64_t tickets = draft.Held(GoodsInfo::GoodsType::SweepTicket);
            if (tickets < pass.repeat()) {
                return Outcome::Refuse(pt::NotEnoughItem, std::to_string(tickets) + " sweep tickets held, " +
                                                              std::to_string(pass.repeat()) + " wanted");
            }
            std::int64_t cost = 0;
            if (__builtin_mul_overflow(stage->requiresp, pass.repeat(), &cost) ||
                draft.Held(GoodsInfo::GoodsType::StaminaPoint) < cost) {
                return Outcome::Refuse(pt::NotEnoughActionPoint, "the sweep's stamina is not held");
            }
            if (Outcome taken = draft.Take(GoodsInfo::GoodsType::SweepTicket, pass.repeat()); !taken) return taken;
            if (Outcome spent = SpendStamina(draft, context_.tables, cost, now); !spent) return spent;
            const pt::PtGoodsPackage reward = PackageOf(stage->reward);
            for (std::int32_t run = 0; run < pass.repeat(); ++run) *reply.add_reward() = reward;
            return draft.Credit(reward, pass.repeat());
        });
        if (!outcome) return DevServerReply::Refused(outcome);
        reply.set_code(pt::SUCCEED);
        return DevServerReply::Protobuf(reply);
    }

    /// Cleared in this run, or at or before the furthest stage cleared of its village type and
    /// difficulty (stage ids grow along the progression).
    bool IsCleared(PlayerState::Draft& draft, std::int32_t id) const {
        if (draft.Keep<StageRuns>().cleared.contains(id)) return true;
        const std::optional<StagePlace> place = PlaceOf(context_.tables, id);
        if (!place) return false;
        const std::int32_t furthest = Furthest(draft.Player().gamemeta(), *place);
        return furthest != 0 && id <= furthest;
    }

    void RecordClear(PlayerState::Draft& draft, std::int32_t id) const {
        draft.Keep<StageRuns>().cleared.insert(id);
        const std::optional<StagePlace> place = PlaceOf(context_.tables, id);
        if (place) RaiseFurthest(*draft.Player().mutable_gamemeta(), *place, id);
    }

    DevServerContext& context_;
};

}  // namespace

std::unique_ptr<DevServerArea> MakeStagesArea(DevServerContext& context) {
    return std::make_unique<StagesArea>(context);
}

}  // namespace plumvale::devserver
