// The bottom panels: the run panel's cards, its delayed slide on game time, the focus arrow and
// the cut-in; the ready panel's slides.
#include <gtest/gtest.h>

#include "battle/BattleMode_Character.h"
#include "battle_scene/PanelBottomReady.h"
#include "battle_scene/PanelBottomRun.h"
#include "engine/core/Time.h"
#include "engine/ui/SpriteRenderer.h"
#include "tests/battle_scene/HudFixture.h"

namespace plumvale::test {
namespace {

// Drives the two bottom panels frame by frame and checks where they slide and what the cards show.
// The run panel's tests bind board pieces to its cards with OnRoundStart, then press cards or
// raise a fighter's HP notice by hand. SetUp takes the panel's arrow and card effect once, so the
// tests watch the same two objects move from state to state.
class BottomRunTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        panel = &MakeRunPanel();
        arrow = panel->arroweffect.Get();
        effect = panel->cardeffect.Get();
    }
    float PanelY() { return engine::RectTransform::Of(panel->GetGameObject()).AnchoredPosition().y; }
    // at() throws for an index past the last card, and a negative i becomes a huge size_t and
    // throws as well.
    StatusProfileCard& Card(int i) { return *panel->profileCards().at(static_cast<std::size_t>(i)); }

    PanelBottomRun* panel = nullptr;
    engine::GameObject* arrow = nullptr;
    engine::GameObject* effect = nullptr;
};

TEST_F(BottomRunTest, FourPiecesFillCardsZeroToThreeAndThePanelSlidesUpAfterAQuarterSecondOfGameTime) {
    // The board indices 0, 1, 3 and 4 leave a gap, so the cards must follow the order of the list:
    // the piece at index 3 belongs on card 2.
    const std::vector<IBoardPiece*> user{&OnBoard(kBramble, 0), &OnBoard(kCinder, 1), &OnBoard(kBramble, 3),
                                         &OnBoard(kCinder, 4)};
    engine::Time::SetTimeScale(2.0f);
    Step(1);
    ASSERT_FLOAT_EQ(PanelY(), -250.0f);
    panel->OnRoundStart(user);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Card(i).GetGameObject().ActiveSelf(), i < 4) << i;
        if (i < 4) {
            EXPECT_EQ(Card(i).targetCharacter(), user[static_cast<std::size_t>(i)]) << i;
        }
    }
    EXPECT_TRUE(Card(0).conditionStatus()->HpProgress()->Enabled());
    EXPECT_TRUE(hub->Exist(*panel));
    StepFor(0.125);  // 0.25 s of game time at speed 2
    EXPECT_FLOAT_EQ(PanelY(), -250.0f);
    // The slide itself takes this second 0.25 s of game time. On the real clock the delay alone
    // would have used up both steps, and the panel would still stand at -250.
    StepFor(0.125);
    EXPECT_FLOAT_EQ(PanelY(), 0.0f);

    panel->Close();
    EXPECT_FALSE(Card(0).conditionStatus()->HpProgress()->Enabled());
    panel->SetAllProfileVisible(true);  // ignored while closed
    EXPECT_FALSE(Card(0).conditionStatus()->HpProgress()->Enabled());
    StepFor(0.25);
    EXPECT_FLOAT_EQ(PanelY(), -250.0f);
}

TEST_F(BottomRunTest, PressingACardShowsTheArrowAtThePieceButNotForADeadPiece) {
    IBoardPiece& alive = OnBoard(kBramble, 0);
    IBoardPiece& dead = OnBoard(kCinder, 1);
    panel->OnRoundStart({&alive, &dead});
    // Set before the press, because the arrow is expected to take over the sorting order of the
    // piece it points at.
    Fighter(alive).sortingGroup().SetSortingOrder(5);

    Card(0).OnPress();
    EXPECT_TRUE(panel->ArrowShown());
    EXPECT_TRUE(effect->ActiveSelf());
    EXPECT_TRUE(effect->IsChildOf(Card(0).GetGameObject()));
    const engine::Vector3 spot = HudPieceOf(alive)->SpotPosition(IHudPiece::kArrowSpot);
    EXPECT_FLOAT_EQ(arrow->GetTransform().Position().y, spot.y);
    EXPECT_EQ(arrow->GetComponent<engine::SpriteRenderer>()->sortingOrder, 5);

    panel->OnSkillEventStart(eSubscriberType::Extra);  // the cut-in hides the arrow, keeps the focus
    EXPECT_FLOAT_EQ(arrow->GetComponent<engine::SpriteRenderer>()->Alpha(), 0.0f);
    EXPECT_FALSE(Card(0).conditionStatus()->HpProgress()->Enabled());
    panel->OnSKillEventEnd();
    EXPECT_FLOAT_EQ(arrow->GetComponent<engine::SpriteRenderer>()->Alpha(), 1.0f);
    EXPECT_TRUE(panel->ArrowShown());
    Card(0).OnRelease();
    EXPECT_FALSE(panel->ArrowShown());
    EXPECT_FALSE(effect->ActiveSelf());

    // Nothing here deals damage, so the test writes the HP and raises the notice itself.
    dead.CoreData()->Cur_HP = 0;
    Fighter(dead).callback_update_hp(0, dead.CoreData()->Max_HP(), true);
    EXPECT_TRUE(Card(1).IsGrey());
    Card(1).OnPress();
    EXPECT_FALSE(panel->ArrowShown());
}

class BottomReadyTest : public engine::test::EngineTest {};

TEST_F(BottomReadyTest, SlidesUpToZeroAndDownToItsHiddenYInAQuarterSecond) {
    engine::RectTransform& rt = engine::RectTransform::Create("BottomReady");
    auto& ready = rt.GetGameObject().AddComponent<PanelBottomReady>();
    // Nothing sets yValue here, so the start is the panel's default hidden height, -250, the same
    // height that Show(false) returns to.
    rt.SetAnchoredPosition({0.0f, ready.yValue});
    ready.Open();
    StepFor(0.25);
    EXPECT_FLOAT_EQ(rt.AnchoredPosition().y, 0.0f);
    ready.Show(false);
    StepFor(0.125);
    EXPECT_GT(rt.AnchoredPosition().y, -250.0f);
    StepFor(0.125);
    EXPECT_FLOAT_EQ(rt.AnchoredPosition().y, -250.0f);
}

}  // namespace
}  // namespace plumvale::test
