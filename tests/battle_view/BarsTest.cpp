// The HP and MP bars above a piece: the trailing bars on the unscaled clock, showing, hiding and
// the death fade.
#include <gtest/gtest.h>

#include "battle_view/ConditionStatus.h"
#include "engine/core/Time.h"
#include "tests/battle_view/PieceTestSupport.h"
#include "tests/support/fixture/EngineTest.h"

namespace battle_view_test {
namespace {

class BarsTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        piece_ = &MakePiece<plumvale::EnemyCharacter>("Piece");
        bars_ = piece_->conditionStatus();
        bars_->Mp = bars_->GetGameObject().FindChild("Mp");
    }
    float Front() const { return bars_->HpProgress()->size.x; }
    float Trailing() const { return bars_->HpProgressDirect()->size.x; }
    float MpFront() const { return bars_->MpProgress()->size.x; }
    float MpTrailing() const { return bars_->MpProgressDirect()->size.x; }

    plumvale::EnemyCharacter* piece_ = nullptr;
    plumvale::ConditionStatus* bars_ = nullptr;
};

TEST_F(BarsTest, ADropShowsAtOnceAndTheTrailingBarFollowsAfterItsPauseOnRealTime) {
    bars_->UpdateHPProgress(100, 100, false);
    engine::Time::SetTimeScale(0.0f);  // frozen world time does not hold the trailing bar
    bars_->UpdateHPProgress(60, 100, true);
    EXPECT_FLOAT_EQ(Front(), 0.6f);
    EXPECT_FLOAT_EQ(Trailing(), 1.0f);
    StepFor(0.1);
    // A second hit restarts from where the trailing bar stands, with its own pause.
    bars_->UpdateHPProgress(30, 100, true);
    EXPECT_FLOAT_EQ(Front(), 0.3f);
    StepFor(0.2 - FrameStep() / 2);
    EXPECT_FLOAT_EQ(Trailing(), 1.0f);
    StepFor(0.2 + FrameStep());
    EXPECT_FLOAT_EQ(Trailing(), 0.3f);
}

TEST_F(BarsTest, TheTrailingBarReachesTheFrontBarAtFourTenths) {
    bars_->UpdateHPProgress(100, 100, false);
    bars_->UpdateHPProgress(60, 100, true);
    StepFor(0.2 - FrameStep() / 2);
    EXPECT_FLOAT_EQ(Trailing(), 1.0f);
    StepFor(0.2 + FrameStep());
    EXPECT_FLOAT_EQ(Trailing(), 0.6f);
}

TEST_F(BarsTest, ARiseSnapsBothBarsOnlyWhenTheFrontPassesTheTrailingBar) {
    bars_->UpdateHPProgress(100, 100, false);
    bars_->UpdateHPProgress(60, 100, true);
    bars_->UpdateHPProgress(30, 100, true);
    StepFor(0.1);
    // 50 % is still below the trailing bar at 100 %: it moves down to 50 % after the pause.
    bars_->UpdateHPProgress(50, 100, true);
    EXPECT_FLOAT_EQ(Trailing(), 1.0f);
    StepFor(0.5);
    EXPECT_FLOAT_EQ(Trailing(), 0.5f);
    bars_->UpdateHPProgress(80, 100, true);
    EXPECT_FLOAT_EQ(Front(), 0.8f);
    EXPECT_FLOAT_EQ(Trailing(), 0.8f);
}

TEST_F(BarsTest, MpRegenerationLeavesARunningTrailingBarAloneAndASwitchedOffMpBarChangesNothing) {
    bars_->UpdateMPProgress(100.0f, 100, false);
    bars_->UpdateMPProgress(0.0f, 100, true);  // a cast
    bars_->UpdateMPProgress(5.0f, 100, false);
    EXPECT_FLOAT_EQ(MpFront(), 0.05f);
    EXPECT_FLOAT_EQ(MpTrailing(), 1.0f);
    StepFor(0.5);
    bars_->UpdateMPProgress(10.0f, 100, false);
    EXPECT_FLOAT_EQ(MpTrailing(), 0.1f);

    bars_->SetMPProgress(false);
    bars_->UpdateMPProgress(90.0f, 100, true);
    EXPECT_FLOAT_EQ(MpFront(), 0.1f);
}

TEST_F(BarsTest, ShowingDuringTheDeathFadeEndsItHidden) {
    int shows = 0;
    bars_->onVisible = [&](bool on) { shows += on ? 1 : 0; };
    piece_->ShowStatus(true);
    EXPECT_TRUE(bars_->HpProgress()->Enabled());
    EXPECT_EQ(shows, 1);
    bars_->FadeOut();
    Step(4);
    EXPECT_LT(bars_->HpProgress()->Alpha(), 1.0f);
    piece_->ShowStatus(true);
    for (const auto& render : bars_->Renders()) EXPECT_FALSE(render->Enabled());
    // Shown again later (a new round), every bar is back at alpha 1.
    piece_->ShowStatus(true);
    for (const auto& render : bars_->Renders()) {
        EXPECT_TRUE(render->Enabled());
        EXPECT_EQ(render->Alpha(), 1.0f);
    }
    piece_->ShowStatus(false);
    for (const auto& render : bars_->Renders()) EXPECT_FALSE(render->Enabled());
}

}  // namespace
}  // namespace battle_view_test
