// The HUD's bar pair and the boss banner: trailing bars on the unscaled clock, heals, pauses,
// an HP maximum of 0, the grey portrait at zero HP and cards that change pieces.
#include <gtest/gtest.h>

#include <cmath>

#include "battle_scene/UI_BossStatus.h"
#include "engine/core/Time.h"
#include "tests/battle_scene/HudFixture.h"

namespace plumvale::test {
namespace {

// Tests the HUD's HP and MP bars and the boss banner built on them. A front bar jumps to a new
// value, and its trailing partner, the one with Direct in its name, waits and then catches up. The
// tests push values in with the Update calls, or through a fighter's notices once a piece is
// bound, and read the result as a width, where 100 is a full bar.
class ConditionStatusTest : public HudTest {};

TEST_F(ConditionStatusTest, AHitShrinksAtOnceAndTheTrailingBarFollowsOnRealTime) {
    UIConditionStatus& bars = MakeBars();
    bars.SetVisible(true);
    engine::Time::SetTimeScale(0.0f);  // a frozen battle still shows the hit
    bars.UpdateHPProgress(50, 100, true);
    EXPECT_FLOAT_EQ(Width(bars.HpProgress()), 50.0f);
    EXPECT_FLOAT_EQ(Width(bars.HpProgressDirect()), 100.0f);
    StepFor(0.1875);
    EXPECT_FLOAT_EQ(Width(bars.HpProgressDirect()), 100.0f);  // still in the 0.2 s pause
    // Now 0.3125 s after the hit: the pause ended at 0.2 s and the bar is on its way from 100 to
    // 50.
    StepFor(0.125);
    const float midway = Width(bars.HpProgressDirect());
    EXPECT_LT(midway, 100.0f);
    EXPECT_GT(midway, 50.0f);
    StepFor(0.125);
    EXPECT_FLOAT_EQ(Width(bars.HpProgressDirect()), 50.0f);
}

TEST_F(ConditionStatusTest, AHealSnapsBothBars) {
    UIConditionStatus& bars = MakeBars();
    bars.SetVisible(true);
    // A hit first, with time for the catch-up to finish, so that the heal meets both bars resting
    // at 20.
    bars.UpdateHPProgress(20, 100, true);
    StepFor(0.5);
    ASSERT_FLOAT_EQ(Width(bars.HpProgressDirect()), 20.0f);
    bars.UpdateHPProgress(80, 100, true);
    EXPECT_FLOAT_EQ(Width(bars.HpProgress()), 80.0f);
    EXPECT_FLOAT_EQ(Width(bars.HpProgressDirect()), 80.0f);
}

TEST_F(ConditionStatusTest, HidingPausesARunningCatchUpAndShowingResumesIt) {
    UIConditionStatus& bars = MakeBars();
    bars.SetVisible(true);
    bars.UpdateHPProgress(0, 100, true);
    // Just past the 0.2 s pause, so the trailing bar is moving when it is hidden; the two ASSERTs
    // make sure of it.
    StepFor(0.25);
    const float paused = Width(bars.HpProgressDirect());
    ASSERT_LT(paused, 100.0f);
    ASSERT_GT(paused, 0.0f);
    bars.SetVisible(false);
    EXPECT_FALSE(bars.HpProgress()->Enabled());
    // A whole second would finish the catch-up if hidden bars kept running, so an unchanged width
    // proves the pause.
    StepFor(1.0);
    EXPECT_FLOAT_EQ(Width(bars.HpProgressDirect()), paused);
    bars.SetVisible(true);
    EXPECT_TRUE(bars.HpProgressDirect()->Enabled());
    StepFor(0.25);
    EXPECT_FLOAT_EQ(Width(bars.HpProgressDirect()), 0.0f);
}

TEST_F(ConditionStatusTest, AMpChangeWithoutTrailingMovesBothUnlessACatchUpRuns) {
    UIConditionStatus& bars = MakeBars();
    bars.SetVisible(true);
    bars.UpdateMPProgress(40.0f, 100, false);
    EXPECT_FLOAT_EQ(Width(bars.MpProgress()), 40.0f);
    EXPECT_FLOAT_EQ(Width(bars.MpProgressDirect()), 40.0f);
    // Starts a catch-up from 40 towards 10. The next change asks for no trailing, but the trailing
    // bar still belongs to the catch-up: the front goes to 20 and the other stays at 40, as no
    // frame has passed.
    bars.UpdateMPProgress(10.0f, 100, true);
    bars.UpdateMPProgress(20.0f, 100, false);
    EXPECT_FLOAT_EQ(Width(bars.MpProgress()), 20.0f);
    EXPECT_FLOAT_EQ(Width(bars.MpProgressDirect()), 40.0f);
}

TEST_F(ConditionStatusTest, AMaximumOfZeroShowsEmptyBarsNeverNaN) {
    UIConditionStatus& bars = MakeBars();
    bars.SetVisible(true);
    int zeros = 0;
    bars.onHPZero = [&] { ++zeros; };
    // Dividing by this maximum would give infinity for 30 / 0 and NaN for 0 / 0, and such a width
    // would spoil the layout. The bars must show 0 instead.
    bars.UpdateHPProgress(30, 0, true);
    bars.UpdateMPProgress(5.0f, 0, false);
    // The trailing HP bar is left out, because this change trails and the bar has not caught up
    // yet. It is checked after the wait below.
    for (engine::Image* bar : {bars.HpProgress(), bars.MpProgress(), bars.MpProgressDirect()}) {
        EXPECT_FALSE(std::isnan(Width(bar)));
        EXPECT_FLOAT_EQ(Width(bar), 0.0f);
    }
    StepFor(0.5);
    EXPECT_FLOAT_EQ(Width(bars.HpProgressDirect()), 0.0f);
    // The empty bar counts as zero HP although the current value was 30. It is reported once, and
    // the MP change adds no second report.
    EXPECT_EQ(zeros, 1);
}

TEST_F(ConditionStatusTest, ACardThatShowsAnotherPieceStopsFollowingTheFirst) {
    IBoardPiece& first = OnBoard(kBramble, 0);
    IBoardPiece& second = OnBoard(kCinder, 1);
    UIConditionStatus& bars = MakeBars();
    bars.SetVisible(true);
    IHudPiece* a = HudPieceOf(first);
    IHudPiece* b = HudPieceOf(second);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    const std::size_t own = Fighter(second).callback_update_hp.Count();  // the piece's own bars
    bars.SetEvent(*a);
    bars.SetEvent(*b);
    bars.SetEvent(*b);  // a second round on the same piece adds nothing
    // Two SetEvent calls for the same piece leave one added listener; with two, a single hit would
    // be handled twice.
    EXPECT_EQ(Fighter(second).callback_update_hp.Count(), own + 1);
    Fighter(first).callback_update_hp(10, 100, false);
    // Still following the first piece, the bar would show 10 here and not 100.
    EXPECT_FLOAT_EQ(Width(bars.HpProgress()), 100.0f);
    Fighter(second).callback_update_hp(25, 100, false);
    EXPECT_FLOAT_EQ(Width(bars.HpProgress()), 25.0f);
}

// Builds a banner with the bars and a portrait as its children. The portrait and the name of the
// grey material are assigned by hand, while the banner finds the bars itself, so they must lie
// under it before Set is called.
class BossStatusTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        banner = &engine::RectTransform::Create("Boss").GetGameObject().AddComponent<UI_BossStatus>();
        MakeBars(&banner->GetGameObject());
        portrait = &engine::RectTransform::Create("Portrait", banner->GetGameObject())
                        .GetGameObject()
                        .AddComponent<engine::Image>();
        banner->image_character = *portrait;
        banner->grayscale = "Grey";
    }
    UI_BossStatus* banner = nullptr;
    engine::Image* portrait = nullptr;
};

TEST_F(BossStatusTest, ZeroHpTurnsThePortraitGreyAndEveryLaterReportAtZeroRaisesItAgain) {
    IBoardPiece& boss = OnBoard(kBramble, 4);
    banner->Set(&boss);
    int zeros = 0;
    UIConditionStatus* bars = banner->conditionstatus();
    ASSERT_NE(bars, nullptr);
    // The handler in place after Set is kept and called from the counting one. Replacing it
    // outright would count the reports, but the portrait would no longer turn grey.
    auto grey = bars->onHPZero;
    bars->onHPZero = [&] {
        ++zeros;
        grey();
    };
    EXPECT_TRUE(banner->GetGameObject().ActiveSelf());
    EXPECT_EQ(portrait->material, "");
    Fighter(boss).callback_update_hp(40, 100, true);
    EXPECT_EQ(portrait->material, "");
    Fighter(boss).callback_update_hp(0, 100, true);
    EXPECT_EQ(portrait->material, "Grey");
    // HP was already 0. The second report raises the handler again, so a handler put here must
    // bear being called more than once.
    Fighter(boss).callback_update_hp(0, 100, true);
    EXPECT_EQ(zeros, 2);
}

TEST_F(BossStatusTest, NoBossHidesTheBannerAndACutInHidesTheBarsWithThePortrait) {
    banner->Set(nullptr);
    EXPECT_FALSE(banner->GetGameObject().ActiveSelf());
    IBoardPiece& boss = OnBoard(kBramble, 4);
    banner->Set(&boss);
    ASSERT_TRUE(banner->GetGameObject().ActiveSelf());
    EXPECT_TRUE(hub->Exist(*banner));
    // Calls the banner's handlers directly. The Exist check above covers the other half, that the
    // banner is registered with the hub.
    banner->OnSkillEventStart(eSubscriberType::Extra);
    EXPECT_FALSE(banner->conditionstatus()->HpProgress()->Enabled());
    EXPECT_FALSE(portrait->GetGameObject().ActiveSelf());
    banner->OnSKillEventEnd();
    EXPECT_TRUE(banner->conditionstatus()->HpProgress()->Enabled());
    EXPECT_TRUE(portrait->GetGameObject().ActiveSelf());
}

TEST_F(BossStatusTest, TheEntranceGrowsThePortraitAndThenStretchesTheBars) {
    IBoardPiece& boss = OnBoard(kBramble, 4);
    // Both durations are set before Set, because Set starts the entrance.
    banner->duration_icon = 0.5f;
    banner->duration_bar = 0.25f;
    banner->Set(&boss);
    engine::Transform& barsTf = banner->conditionstatus()->GetGameObject().GetTransform();
    // The bars have no width until the portrait is done, so they start at a scale of 0.
    EXPECT_FLOAT_EQ(barsTf.LocalScale().x, 0.0f);
    EXPECT_FLOAT_EQ(portrait->GetGameObject().GetTransform().LocalEulerAngles().z, UI_BossStatus::kStartRotation);
    StepFor(0.5);
    EXPECT_FLOAT_EQ(portrait->GetGameObject().GetTransform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(portrait->GetGameObject().GetTransform().LocalEulerAngles().z, 0.0f);
    // The bars' 0.25 s plus two frames of 1/32 s, as room for the change from the first part of
    // the entrance to the second.
    StepFor(0.3125);
    EXPECT_FLOAT_EQ(barsTf.LocalScale().x, 1.0f);
}

}  // namespace
}  // namespace plumvale::test
