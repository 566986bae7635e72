// The development server's stamina: the timed and the paid recharge, and spending on plays.
#include "app/dev_server/DevServerStamina.h"

#include <algorithm>

#include "app/dev_server/DevServerArea.h"

namespace plumvale::devserver {

std::int64_t MaxStamina(const DevServerTables& tables, std::int32_t level) {
    const auto* row = tables.Find<SD_UserLevelInfo>([](const auto& r) { return r.Level(); }, level);
    return row == nullptr ? 0 : row->MaxSp();
}

Outcome SpendStamina(PlayerState::Draft& draft, const DevServerTables& tables, std::int64_t amount,
                     std::int64_t nowMs) {
    const std::int64_t cap = MaxStamina(tables, draft.Player().info().level());
    const bool wasFull = draft.Held(GoodsInfo::GoodsType::StaminaPoint) >= cap;
    if (Outcome taken = draft.Take(GoodsInfo::GoodsType::StaminaPoint, amount); !taken) return taken;
    if (wasFull && draft.Held(GoodsInfo::GoodsType::StaminaPoint) < cap) {
        draft.Player().mutable_stamina()->set_chargedat(nowMs);
    }
    return {};
}

namespace {

/// POST "/api/game/sp/recharge" with `PtBool` (no body: false), answered with `PtStaminaResult`.
/// False, the timed recharge: one point for every whole 10 minutes since `chargedAt`, up to the
/// level's `maxsp`, moving `chargedAt` on by the points given, or to now once full. True, a paid
/// refill: refill n of the day (n counted from 0 again after the server's day boundary) costs
/// `price[n]` diamonds of the level's stamina-buy row and adds the level's `maxsp`, up to 999;
/// `LimitOver` at the row's `count`, past its prices or at 999 stamina, `NotEnoughWealth` short of
/// the price. The user-info reply's recharge count follows the same day rule.
class StaminaArea final : public DevServerArea {
public:
    explicit StaminaArea(DevServerContext& context) : context_(context) {
        context.userInfoSections.push_back([this](pt::PtUserResp& reply) {
            if ((reply.contain() & pt::CheckMeta) == 0) return;
            pt::PtSpMeta& sp = *reply.mutable_checkmeta()->mutable_sp();
            sp.set_todayrechargecnt(RefillsToday(sp));
        });
    }

    void Register(DevServerRoutes& routes) override {
        routes.AddGame<pt::PtBool>("POST", "/api/game/sp/recharge",
                                   [this](const pt::PtBool& paid, const DevServerRequest&) { return Recharge(paid); });
    }

private:
    std::int64_t RefillsToday(const pt::PtSpMeta& sp) const {
        return context_.clock.IsEarlierDay(sp.timestamp()) ? 0 : sp.todayrechargecnt();
    }

    DevServerReply Recharge(const pt::PtBool& paid) {
        const std::int64_t now = context_.clock.NowMs();
        pt::PtStaminaResult reply;
        Outcome outcome = context_.player.Change([&](PlayerState::Draft& draft) {
            Outcome done = paid.value() ? Refill(draft, now) : TimedRecharge(draft, now);
            if (!done) return done;
            *reply.mutable_stamina() = draft.Player().stamina();
            const std::int64_t refills = RefillsToday(draft.Player().checkmeta().sp());
            reply.set_paidchargecount(static_cast<std::int32_t>(std::clamp<std::int64_t>(refills, 0, INT32_MAX)));
            return Outcome();
        });
        if (!outcome) return DevServerReply::Refused(outcome);
        reply.set_code(pt::SUCCEED);
        return DevServerReply::Protobuf(reply);
    }

    Outcome TimedRecharge(PlayerState::Draft& draft, std::int64_t now) const {
        pt::PtUserStaminaPoint& stamina = *draft.Player().mutable_stamina();
        const std::int64_t cap = MaxStamina(context_.tables, draft.Player().info().level());
        if (stamina.amount() >= cap) {
            stamina.set_chargedat(now);
            return {};
        }
        std::int64_t elapsed = 0;
        const bool farBack = __builtin_sub_overflow(now, stamina.chargedat(), &elapsed);
        const std::int64_t periods = farBack ? INT64_MAX : std::max<std::int64_t>(elapsed, 0) / kStaminaPeriodMs;
        if (periods >= cap - stamina.amount()) {
            stamina.set_amount(cap);
            stamina.set_chargedat(now);
        } else {
            stamina.set_amount(stamina.amount() + periods);
            stamina.set_chargedat(stamina.chargedat() + periods * kStaminaPeriodMs);
        }
        return {};
    }

    Outcome Refill(PlayerState::Draft& draft, std::int64_t now) const {
        const std::int32_t level = draft.Player().info().level();
        const auto* row = context_.tables.Find<SD_StaminaBuyInfo>([](const auto& r) { return r.Level(); }, level);
        if (row == nullptr) return Outcome::Refuse(pt::LimitOver, "no refills at level " + std::to_string(level));
        pt::PtSpMeta& sp = *draft.Player().mutable_checkmeta()->mutable_sp();
        const std::int64_t done = RefillsToday(sp);
        const std::int64_t held = draft.Held(GoodsInfo::GoodsType::StaminaPoint);
        if (done >= row->Count() || done < 0 || done >= static_cast<std::int64_t>(row->Price().size())) {
            return Outcome::Refuse(pt::LimitOver, std::to_string(done) + " refills made today");
        }
        const std::int32_t price = row->Price()[static_cast<std::size_t>(done)];
        if (held >= kStaminaRefillCeiling || price < 0) {
            return Outcome::Refuse(pt::LimitOver, "no refill left at " + std::to_string(held) + " stamina");
        }
        if (Outcome paid = draft.Take(GoodsInfo::GoodsType::Diamond, price); !paid) return paid;
        const std::int64_t added = std::max<std::int64_t>(MaxStamina(context_.tables, level), 0);
        draft.Player().mutable_stamina()->set_amount(std::min(held + added, kStaminaRefillCeiling));
        sp.set_todayrechargecnt(done + 1);
        sp.set_timestamp(now);
        return {};
    }

    DevServerContext& context_;
};

}  // namespace

std::unique_ptr<DevServerArea> MakeStaminaArea(DevServerContext& context) {
    return std::make_unique<StaminaArea>(context);
}

}  // namespace plumvale::devserver
