// The development server's daily endpoints: attendance, achievement claims, rewarded
// advertisement views.
#include <algorithm>
#include <charconv>

#include "app/dev_server/DevServerArea.h"
#include "protocol/OrderedMap.h"

namespace plumvale::devserver {
namespace {

using GoodsInfo::GoodsType;
using ConditionType = SD_AchievementInfo::ConditionType;

/// Rewarded advertisement views a server day.
constexpr std::int64_t kViewsADay = 7;

pt::PtGoodsPackage RewardOf(const GoodsInfo::GoodsData* goods) {
    return goods == nullptr ? pt::PtGoodsPackage() : PackageOf(*goods);
}

/// The progress of achievement `row` as the player state holds it: the level, the furthest
/// stages, the server's counters, whether a character or costume is owned (or how many costumes
/// are, for a costume goal without a target), a character's affinity level + 1; none for a goal
/// of no type.
std::optional<std::int64_t> ProgressOf(const pt::PtUserResp& player, const SD_AchievementInfo::RowData& row) {
    const pt::PtUserGameMeta& meta = player.gamemeta();
    const std::string& target = row.ConditionTarget();
    auto character = [&]() -> const pt::PtUserCharacter* {
        for (const auto& owned : player.characters().list()) {
            if (owned.id() == target) return &owned;
        }
        return nullptr;
    };
    switch (row.ConditionType()) {
        case ConditionType::PlayerLevel:
            return player.info().level();
        case ConditionType::NormalAdventureClear:
            return OrderedMap(meta.adv()).Find(1).value_or(0);
        case ConditionType::HardAdventureClear:
            return OrderedMap(meta.adv()).Find(2).value_or(0);
        case ConditionType::ThemeAdventureClear:
            return OrderedMap(meta.theme()).Find(1).value_or(0);
        case ConditionType::CharacterCollect:
            return character() != nullptr ? 1 : 0;
        case ConditionType::AffinityLevel:
            return character() != nullptr ? character()->affinity() + 1 : 0;
        case ConditionType::CostumeCollect: {
            const auto& costumes = player.inventory().costumes();
            if (target.empty()) return costumes.size();
            return std::find(costumes.begin(), costumes.end(), target) != costumes.end() ? 1 : 0;
        }
        case ConditionType::None:
            return std::nullopt;
        default:
            return OrderedMap(meta.achievements().acc()).Find(MemberName(row.ConditionType())).value_or(0);
    }
}

/// A goal as decimal text; none for anything else.
std::optional<std::int64_t> GoalOf(const std::string& text) {
    std::int64_t goal = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), goal);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return goal;
}

/// POST "/api/game/attend" (no body): once a server day by `checkMeta.attendance.timestamp`
/// (`LimitOver`), the next day of the sheet is stamped: day 0 of sheet `id` while `timestamp` is
/// 0, else `step` + 1, after a sheet's last day day 0 of the next sheet of the attendance table
/// (`LimitOver` after the last; `InvalidRequest` for a sheet the table lacks). Answered as
/// `PtAttendResult` {0, sheet id, day, the day's reward}, the reward credited and the attendance
/// kept as {now, sheet id, day}.
///
/// POST "/api/game/achievement/complete" with `PtStringList` {ids}: each id, in order, a row of
/// the achievement table, not claimed yet, its `precedence` claimed (earlier in the list counts),
/// its progress (see `ProgressOf`) at least its condition value; else `InvalidRequest` and
/// nothing claimed. Answered as `PtAchievementResult` {0, one reward per id}, the rewards credited
/// and the ids added to `gameMeta.achievements.completed`.
///
/// POST "/api/game/ad/reward" (no body): seven views a server day (`checkMeta.ad.rewardViewCnt`
/// counting from `rewardTs`'s day; `LimitOver`), each the advertisement-centre table's `timer`
/// seconds or more after the last (`TimeIsNotOver`): answered as `PtAdResult` {0, now, the view's
/// number of the day, that number's reward}, the reward credited, {now, number} kept and a
/// `ShowAdsCount` counted.
class DailyArea final : public DevServerArea {
public:
    explicit DailyArea(DevServerContext& context) : context_(context) {}

    void Register(DevServerRoutes& routes) override {
        routes.AddGame("POST", "/api/game/attend", [this](const DevServerRequest&) { return Attend(); });
        routes.AddGame<pt::PtStringList>(
            "POST", "/api/game/achievement/complete",
            [this](const pt::PtStringList& ids, const DevServerRequest&) { return Claim(ids); });
        routes.AddGame("POST", "/api/game/ad/reward", [this](const DevServerRequest&) { return AdReward(); });
    }

private:
    DevServerReply Attend() {
        const auto& sheets = context_.tables.Rows<SD_AttendancyInfo>();
        pt::PtAttendResult reply;
        Outcome outcome = context_.player.Change([&](PlayerState::Draft& draft) {
            pt::PtAttendanceMeta& attendance = *draft.Player().mutable_checkmeta()->mutable_attendance();
            const std::int64_t now = context_.clock.NowMs();
            if (attendance.timestamp() >= DevServerClock::DayStartMs(now)) {
                return Outcome::Refuse(pt::LimitOver, "the attendance was checked today");
            }
            auto sheet = std::find_if(sheets.begin(), sheets.end(),
                                      [&](const auto& row) { return row.Id() == attendance.id(); });
            if (sheet == sheets.end()) {
                return Outcome::Refuse(pt::InvalidRequest, "no attendance sheet " + std::to_string(attendance.id()));
            }
            std::int64_t day = attendance.timestamp() == 0 ? 0 : std::int64_t{attendance.step()} + 1;
            if (day < 0) return Outcome::Refuse(pt::InvalidRequest, "an attendance step below 0");
            if (day >= static_cast<std::int64_t>(sheet->Get_RewardList().size())) {
                if (++sheet == sheets.end()) return Outcome::Refuse(pt::LimitOver, "every attendance sheet is stamped");
                day = 0;
            }
            *reply.mutable_goods() = RewardOf(sheet->Get_RewardList()[static_cast<std::size_t>(day)]);
            reply.set_id(sheet->Id());
            reply.set_count(static_cast<std::int32_t>(day));
            attendance.set_timestamp(now);
            attendance.set_id(reply.id());
            attendance.set_step(reply.count());
            return draft.Credit(reply.goods());
        });
        if (!outcome) return DevServerReply::Refused(outcome);
        reply.set_code(pt::SUCCEED);
        return DevServerReply::Protobuf(reply);
    }

    DevServerReply Claim(const pt::PtStringList& ids) {
        if (ids.values().empty()) return DevServerReply::Refused(pt::InvalidRequest, "no achievement named");
        pt::PtAchievementResult reply;
        Outcome outcome = context_.player.Change([&](PlayerState::Draft& draft) {
            auto& completed = *draft.Player().mutable_gamemeta()->mutable_achievements()->mutable_completed();
            auto claimed = [&](const std::string& id) {
                return std::find(completed.begin(), completed.end(), id) != completed.end();
            };
            for (const std::string& id : ids.values()) {
                const SD_AchievementInfo::RowData* row = context_.tables.RowOf<SD_AchievementInfo>(id);
                if (row == nullptr) return Outcome::Refuse(pt::InvalidRequest, "no achievement " + id);
                if (claimed(id)) return Outcome::Refuse(pt::InvalidRequest, id + " is claimed");
                if (!row->Precedence().empty() && !claimed(row->Precedence())) {
                    return Outcome::Refuse(pt::InvalidRequest, id + " comes after " + row->Precedence());
                }
                const std::optional<std::int64_t> progress = ProgressOf(draft.Player(), *row);
                const std::optional<std::int64_t> goal = GoalOf(row->ConditionValue());
                if (!progress || !goal || *progress < *goal) {
                    return Outcome::Refuse(pt::InvalidRequest, id + " is not reached");
                }
                *reply.add_reward() = RewardOf(row->Reward());
                if (Outcome credited = draft.Credit(reply.reward(reply.reward_size() - 1)); !credited) return credited;
                completed.Add()->assign(id);
            }
            return Outcome();
        });
        if (!outcome) return DevServerReply::Refused(outcome);
        reply.set_code(pt::SUCCEED);
        return DevServerReply::Protobuf(reply);
    }

    DevServerReply AdReward() {
        const auto& rows = context_.tables.Rows<SD_AdCenterInfo>();
        if (rows.empty())
            return DevServerReply::Refused(pt::InternalServerError, "the advertisement centre has no row");
        const SD_AdCenterInfo::RowData& centre = rows.front();
        pt::PtAdResult reply;
        Outcome outcome = context_.player.Change([&](PlayerState::Draft& draft) {
            pt::PtAdMeta& ad = *draft.Player().mutable_checkmeta()->mutable_ad();
            const std::int64_t now = context_.clock.NowMs();
            const std::int64_t views = ad.rewardts() >= DevServerClock::DayStartMs(now) ? ad.rewardviewcnt() : 0;
            if (views >= kViewsADay) return Outcome::Refuse(pt::LimitOver, "seven views today");
            if (now - ad.rewardts() < std::int64_t{centre.Timer()} * 1000) {
                return Outcome::Refuse(pt::TimeIsNotOver,
                                       "the last view was less than " + std::to_string(centre.Timer()) + " s ago");
            }
            const std::int64_t count = std::max<std::int64_t>(views, 0) + 1;
            *reply.mutable_goods() = RewardOf(centre.Get_RewardList()[static_cast<std::size_t>(count - 1)]);
            reply.set_timestamp(now);
            reply.set_count(static_cast<std::int32_t>(count));
            ad.set_rewardts(now);
            ad.set_rewardviewcnt(count);
            draft.Count(ConditionType::ShowAdsCount);
            return draft.Credit(reply.goods());
        });
        if (!outcome) return DevServerReply::Refused(outcome);
        reply.set_code(pt::SUCCEED);
        return DevServerReply::Protobuf(reply);
    }

    DevServerContext& context_;
};

}  // namespace

std::unique_ptr<DevServerArea> MakeDailyArea(DevServerContext& context) { return std::make_unique<DailyArea>(context); }

}  // namespace plumvale::devserver
