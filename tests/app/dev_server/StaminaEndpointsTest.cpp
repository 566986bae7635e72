// The development server's stamina recharge: the timed recharge by the server's clock, paid
// refills with their daily count, and every refusal leaving the run as it was.
#include <gtest/gtest.h>

#include "app/dev_server/DevServerClock.h"
#include "tests/app/dev_server/DevServerRun.h"

namespace plumvale::devserver {
namespace {

// Checks the two ways stamina comes back through one endpoint, told apart by the bool in the
// request. False is the timed recharge: one point per whole 10 minutes, up to the level's cap,
// with chargedat moved along. True buys a refill with diamonds: it adds a full cap's worth, may go
// past the cap as far as 999, and leaves chargedat alone. Time is the server's own clock, which a
// test can move, so no test has to wait.
constexpr std::int64_t kMinute = 60 * 1000;

class StaminaEndpointsTest : public DevServerRun {
protected:
    /// The sample player (level 3: at most 70 stamina, two refills a day for 50 and 100 diamonds)
    /// with `amount` stamina charged at `chargedAt`.
    void WithStamina(std::int64_t amount, std::int64_t chargedAt) {
        RestartWith([&](pt::PtUserResp& player) {
            player.mutable_stamina()->set_amount(amount);
            player.mutable_stamina()->set_chargedat(chargedAt);
        });
    }

    pt::PtStaminaResult Recharge(bool paid) {
        pt::PtBool body;
        body.set_value(paid);
        return Accepted<pt::PtStaminaResult>("POST", "/api/game/sp/recharge", body);
    }

    // The body for refills that must be refused; Recharge can't send those, as it expects an
    // accepted reply.
    static pt::PtBool Paid() {
        pt::PtBool body;
        body.set_value(true);
        return body;
    }
};

TEST_F(StaminaEndpointsTest, TheTimedRechargeAddsTheWholePeriodsSinceTheLastCharge) {
    struct Case {
        const char* name;
        std::int64_t amount, chargedAt;
        std::int64_t wantAmount, wantChargedAt;
    };
    const std::int64_t now = kRunClockMs;
    // 25 minutes give two points, and chargedat moves by the 20 minutes used, so the odd 5 count
    // next time. At or over the cap of 70 nothing is carried on and chargedat becomes now: 68 plus
    // two points lands on 70 exactly, while 122 is neither raised nor cut. The INT64_MIN row
    // covers the elapsed time, where a plain now - chargedAt would overflow.
    const Case cases[] = {
        {"never charged: full at once, the clock held at now", 60, 0, 70, now},
        {"25 minutes: two points, the clock moved by 20", 60, now - 25 * kMinute, 62, now - 5 * kMinute},
        {"5 minutes: nothing yet", 60, now - 5 * kMinute, 60, now - 5 * kMinute},
        {"just enough to fill", 68, now - 20 * kMinute, 70, now},
        {"above the cap: kept, the clock held", 122, now - 60 * kMinute, 122, now},
        {"a charge time ahead of the clock gives nothing", 60, now + 30 * kMinute, 60, now + 30 * kMinute},
        {"the oldest charge time there is", 10, INT64_MIN, 70, now},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WithStamina(c.amount, c.chargedAt);
        const pt::PtStaminaResult reply = Recharge(false);
        EXPECT_EQ(reply.stamina().amount(), c.wantAmount);
        EXPECT_EQ(reply.stamina().chargedat(), c.wantChargedAt);
        EXPECT_EQ(reply.paidchargecount(), 0);
        // Read from the run as well, so the stored player has to agree with the reply.
        EXPECT_EQ(Player().stamina().amount(), c.wantAmount);
        EXPECT_EQ(Player().stamina().chargedat(), c.wantChargedAt);
    }
    // No body at all is the timed recharge too.
    WithStamina(60, 0);
    const DevServerReply bare = Send("POST", "/api/game/sp/recharge");
    EXPECT_EQ(ParseMessage<pt::PtStaminaResult>(bare.body)->stamina().amount(), 70);
}

TEST_F(StaminaEndpointsTest, PaidRefillsFollowThePriceListUntilTheDailyLimit) {
    const std::int64_t chargedAt = kRunClockMs - 3 * kMinute;
    WithStamina(60, chargedAt);
    pt::PtStaminaResult first = Recharge(true);
    EXPECT_EQ(first.stamina().amount(), 130) << "the level's 70 added";
    EXPECT_EQ(first.stamina().chargedat(), chargedAt) << "a refill leaves the timed recharge's clock";
    EXPECT_EQ(first.paidchargecount(), 1);
    // The prices are 50 and then 100, so the diamonds go from 300 to 250 to 150 while the stamina
    // climbs from 60 to 130 to 200. A third refill is over the day's two.
    EXPECT_EQ(Player().wealth().diamond(), 250);
    pt::PtStaminaResult second = Recharge(true);
    EXPECT_EQ(second.stamina().amount(), 200);
    EXPECT_EQ(second.paidchargecount(), 2);
    EXPECT_EQ(Player().wealth().diamond(), 150);
    EXPECT_EQ(Player().checkmeta().sp().todayrechargecnt(), 2);
    ExpectRefused("POST", "/api/game/sp/recharge", Paid(), pt::LimitOver);

    // The count starts again after the server's day boundary, in user info as well.
    auto shownCount = [this] {
        // Goes through the endpoint because the count it shows has to follow the day even when no
        // recharge has come in since the last one.
        pt::PtUserReq request;
        request.set_contain(pt::CheckMeta);
        return ParseMessage<pt::PtUserResp>(Send("POST", "/api/game/user/info", request).body)
            .value_or(pt::PtUserResp())
            .checkmeta()
            .sp()
            .todayrechargecnt();
    };
    EXPECT_EQ(shownCount(), 2);
    // 26 hours after the start of the run's day is two hours into the next, whatever the time of
    // day the run's clock stood at.
    handlers->Clock().Set(DevServerClock::DayStartMs(kRunClockMs) + 26 * 60 * kMinute);  // the next day
    EXPECT_EQ(shownCount(), 0);
    pt::PtStaminaResult nextDay = Recharge(true);
    EXPECT_EQ(nextDay.paidchargecount(), 1);
    EXPECT_EQ(Player().wealth().diamond(), 100) << "the first price again";
}

TEST_F(StaminaEndpointsTest, ARefillStopsAt999AndIsRefusedAtItOrWithoutThePrice) {
    WithStamina(998, 0);
    // 998 + 70 would be 1068; the refill is cut at 999 and still accepted. One of the day's two
    // refills is left after it, so the next refusal comes from the full amount and not from the
    // count.
    EXPECT_EQ(Recharge(true).stamina().amount(), 999);
    ExpectRefused("POST", "/api/game/sp/recharge", Paid(), pt::LimitOver);

    struct Case {
        const char* name;
        std::int32_t level;
        std::int64_t diamonds;
        pt::PtResultCode code;
    };
    // 49 is one under the first price of 50. The level 11 player has diamonds to spare, so it is
    // the missing row that refuses, with the same code as a used-up limit.
    for (const Case& c : {Case{"a diamond short of the price", 3, 49, pt::NotEnoughWealth},
                          Case{"a level without a refill row", 11, 1000, pt::LimitOver}}) {
        SCOPED_TRACE(c.name);
        RestartWith([&](pt::PtUserResp& player) {
            player.mutable_info()->set_level(c.level);
            player.mutable_wealth()->set_diamond(c.diamonds);
        });
        ExpectRefused("POST", "/api/game/sp/recharge", Paid(), c.code);
    }
}

}  // namespace
}  // namespace plumvale::devserver
