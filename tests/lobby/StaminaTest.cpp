// The lobby's stamina bar (its countdown and timed recharge) and the paid refill popup, on a fixed
// trusted clock against the loopback game server.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/text/TextFormat.h"
#include "lobby/StaminaProgressbar.h"
#include "lobby/UIPopup_FatigueRecovery.h"
#include "protocol/Messages.h"
#include "tests/lobby/LobbyFixture.h"

namespace plumvale::test {
namespace {

// The timed and the paid recharge share this path. The tests tell them apart by the body, which is
// empty for the timed one.
constexpr const char* kRecharge = "/api/game/sp/recharge";
constexpr std::int64_t kMinuteMs = 60 * 1000;

class StaminaTest : public LobbyTest {
protected:
    /// The next recharge is answered with `code` and, on success, `amount` charged at `chargedAt`.
    void AnswerRecharge(std::int64_t amount, std::int64_t chargedAt, pt::PtResultCode code = pt::SUCCEED,
                        int paid = 0) {
        pt::PtStaminaResult reply;
        reply.set_code(code);
        // A refusal carries no stamina at all, so the amount and time passed to this helper are
        // ignored for any other code.
        if (code == pt::SUCCEED) {
            reply.mutable_stamina()->set_amount(amount);
            reply.mutable_stamina()->set_chargedat(chargedAt);
        }
        reply.set_paidchargecount(paid);
        server.ScriptOnce(kRecharge, ScriptedReply::Bytes(reply.SerializeAsString()));
    }
    StaminaProgressbar& Bar(Lobby& lobby) { return *lobby.spProgress; }
    // "(hidden)" stands for a missing or inactive text. An active text that is still blank gives
    // "", and the recharge cases rely on that difference.
    static std::string Countdown(StaminaProgressbar& bar) {
        engine::Text* text = bar.timer->text.Get();
        return text != nullptr && text->GetGameObject().ActiveSelf() ? text->text : "(hidden)";
    }
    std::size_t Recharges() const { return server.RequestCount(kRecharge); }
};

// A point takes ten minutes counted from the last charge at noon. At 7:30 past noon 2:30 remain,
// and a second later 2:29. No interval is complete, so no recharge may be sent.
TEST_F(StaminaTest, TheCountdownReadsTheTimeToTheNextPointAndStepsEachSecond) {
    User().cur_staminapoint.value(60);
    SetNow(kNoonMs + 7 * kMinuteMs + 30 * 1000);
    Lobby& lobby = LoadLobby();
    EXPECT_EQ(Shown(Bar(lobby).txt_fatigue), "60 / 70 ");
    EXPECT_EQ(Countdown(Bar(lobby)), "(02:30)");
    StepFor(1.0);
    EXPECT_EQ(Countdown(Bar(lobby)), "(02:29)");
    EXPECT_EQ(Recharges(), 0u);
}

// Thirty minutes would be worth three points below the maximum, so the elapsed time alone would
// call for a recharge; the full bar is what prevents it.
TEST_F(StaminaTest, AtTheMaximumNoCountdownShowsAndNothingIsAsked) {
    User().cur_staminapoint.value(70);
    SetNow(kNoonMs + 30 * kMinuteMs);
    Lobby& lobby = LoadLobby();
    EXPECT_EQ(Countdown(Bar(lobby)), "(hidden)");
    EXPECT_FALSE(Bar(lobby).timer->IsCounting());
    PumpFrames(8);
    EXPECT_EQ(Recharges(), 0u);
}

// The reply's charge time is taken before its amount, so the redraw counts from the new time; an
// unchanged amount does not redraw and leaves no countdown running.
TEST_F(StaminaTest, AnOldChargeSendsOneBodilessRechargeAtOnceAndTheReplyDecidesTheCountdown) {
    struct Case {
        const char* name;
        std::int64_t amount;
        std::int64_t chargedAgoMs;
        const char* countdown;
        bool counting;
    };
    // In the first case the charge lies one minute back, so 10:00 - 1:00 leaves 09:00. In the
    // second the amount stays at 60, and the text remains blank, not hidden.
    const Case cases[] = {
        {"a new amount counts from the new time", 61, kMinuteMs, "(09:00)", true},
        {"an unchanged amount starts nothing", 60, kMinuteMs, "", false},
        {"the maximum hides the countdown", 70, 0, "(hidden)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case expects exactly one request, so those of the case before have to go.
        server.ClearRequests();
        // The previous case's reply has overwritten both values. Without the reset the next case
        // would start from its amount and a recent charge time, and no recharge would be due.
        User().cur_staminapoint.value(60);
        User().staminarechargetime.value(kNoonMs);
        const std::int64_t now = kNoonMs + 25 * kMinuteMs;
        SetNow(now);
        // Scripted before the lobby loads, because loading is what sends the recharge.
        AnswerRecharge(c.amount, now - c.chargedAgoMs);
        Lobby& lobby = LoadLobby();
        Settle();
        ASSERT_EQ(Recharges(), 1u);
        EXPECT_EQ(server.Requests(kRecharge)[0].body, "");
        EXPECT_EQ(User().cur_staminapoint.value(), c.amount);
        // The charge time is taken over in all three cases, even where the amount is unchanged and
        // nothing is redrawn.
        EXPECT_EQ(User().staminarechargetime.value(), now - c.chargedAgoMs);
        EXPECT_EQ(Countdown(Bar(lobby)), c.countdown);
        EXPECT_EQ(Bar(lobby).timer->IsCounting(), c.counting);
        PumpFrames(4);
        // Further frames must not ask again, whether or not a countdown is running.
        EXPECT_EQ(Recharges(), 1u);
    }
}

// Adds the paid popup to the stamina helpers. The user's values go in before the lobby loads, and
// Open may decline to show the popup, so callers check IsOpen themselves.
class RefillTest : public StaminaTest {
protected:
    UIPopup_FatigueRecovery& OpenRefill(int level, std::int64_t stamina, int paid) {
        User().level.value(level);
        User().cur_staminapoint.value(stamina);
        User().staminadata.rechargecount = paid;
        User().diamond.value(310);
        LoadLobby();
        auto& popup = Find<UIPopup_FatigueRecovery>();
        popup.Open();
        Step();
        return popup;
    }
    static void ExpectOverNotice() {
        const auto dialog = DialogReader::Read();
        ASSERT_TRUE(dialog.has_value());
        EXPECT_EQ(dialog->title, Text("MessageBox/Title_FatigueRecoveryOver"));
        EXPECT_EQ(dialog->text, Text("MessageBox/Desc_FatigueRecoveryOver"));
    }
};

// The refill is cut off at 999, so 998 gains a single point. The price depends on the refills
// already bought: 50 for the first and 100 for the second. At level 8, one used and three left
// make a limit of four.
TEST_F(RefillTest, TheOfferShowsTheStaminaAfterTheRefillAndTheRefillsLeft) {
    auto& popup = OpenRefill(1, 998, 0);
    EXPECT_TRUE(popup.IsOpen());
    EXPECT_EQ(Shown(popup.text_curSP), "998");
    EXPECT_EQ(Shown(popup.text_nextSP), "999");
    EXPECT_EQ(Shown(popup.text_diaCount), "50");

    popup.Close();
    User().level.value(8);
    User().staminadata.rechargecount = 1;
    popup.Open();
    EXPECT_EQ(Shown(popup.text_remain), engine::Format(Text("UI_Lobby/SP_RecoveryRemainCount"), 3));
    EXPECT_EQ(Shown(popup.text_diaCount), "100");
}

TEST_F(RefillTest, NoRefillLeftOrTooMuchStaminaOnlyGivesTheNotice) {
    struct Case {
        const char* name;
        std::int64_t stamina;
        int paid;
    };
    // Each case trips one condition: 10 stamina is low enough but two refills are used up, while
    // 999 stamina is too much with none used.
    for (const Case& c : {Case{"the day's limit", 10, 2}, Case{"999 stamina", 999, 0}}) {
        SCOPED_TRACE(c.name);
        auto& popup = OpenRefill(3, c.stamina, c.paid);
        EXPECT_FALSE(popup.IsOpen());
        ExpectOverNotice();
        // Answered so that the next case reads its own notice and not this one.
        ASSERT_TRUE(DialogReader::Answer(true));
        Step();
    }
    EXPECT_EQ(Recharges(), 0u);
}

// The expected values follow from the offer: 310 - 50 = 260 diamonds and 52 + 70 = 122 stamina,
// the amount the reply carries.
TEST_F(RefillTest, ABuySendsThePaidRechargeTakesThePriceAndKeepsTheChargeTime) {
    auto& popup = OpenRefill(3, 52, 0);
    // The charge time of 0 is deliberate: if the paid reply's time were taken over, the check
    // against noon below would fail.
    AnswerRecharge(122, 0, pt::SUCCEED, 1);
    popup.OnClickBuy();
    Settle();
    Step();
    ASSERT_EQ(Recharges(), 1u);
    EXPECT_EQ(server.Requests(kRecharge)[0].body, std::string("\x10\x01", 2));
    EXPECT_EQ(User().diamond.value(), 260);
    EXPECT_EQ(User().cur_staminapoint.value(), 122);
    EXPECT_EQ(User().staminadata.rechargecount, 1);
    EXPECT_EQ(User().staminarechargetime.value(), kNoonMs);
    // The popup does not vanish at once, so it is given up to 32 frames to close.
    EXPECT_TRUE(RunUntil(32, [&] { return !popup.IsOpen(); }));
    const auto dialog = DialogReader::Read();
    ASSERT_TRUE(dialog.has_value());
    EXPECT_EQ(dialog->title, Text("MessageBox/Title_FatigueRecovery"));
}

TEST_F(RefillTest, TooFewDiamondsSendNothingAndARefusedBuyTakesNothing) {
    auto& popup = OpenRefill(3, 52, 0);
    // One below the price of 50. It is lowered after opening, so it is the click that has to check
    // the balance.
    User().diamond.value(49);
    popup.OnClickBuy();
    Step();
    EXPECT_EQ(Recharges(), 0u);
    auto dialog = DialogReader::Read();
    ASSERT_TRUE(dialog.has_value());
    EXPECT_EQ(dialog->text, Text("SystemAlert/NotEnoughWealth"));
    ASSERT_TRUE(DialogReader::Answer(true));

    User().diamond.value(310);
    ExpectError("LimitOver");
    AnswerRecharge(0, 0, pt::LimitOver);
    popup.OnClickBuy();
    Settle();
    Step();
    // One request in total: the refused buy was sent, and the click without enough diamonds added
    // none.
    EXPECT_EQ(Recharges(), 1u);
    EXPECT_EQ(User().diamond.value(), 310);
    EXPECT_EQ(User().cur_staminapoint.value(), 52);
    EXPECT_TRUE(popup.IsOpen());
}

}  // namespace
}  // namespace plumvale::test
