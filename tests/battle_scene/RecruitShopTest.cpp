// Tests of the recruiting shop: offers by party size, prices and buttons, purchases, reroll, the
// lock through a round change and the tutorial's scripted rows.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle_scene/CharacterBuyNode.h"
#include "battle_scene/IBattleTutorial.h"
#include "battle_scene/PanelCharacterBuy.h"
#include "battle_scene/SidePanelTweener.h"
#include "engine/core/ScriptedRandom.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/battle_scene/BattleSceneFixture.h"
#include "ui/ButtonDirecting.h"
#include "ui/TweenButton.h"

namespace plumvale::test {
namespace {

using Strings = std::vector<std::string>;

/// The tutorial's current step, as a test sets it.
class ScriptedTutorial final : public engine::Component, public IBattleTutorial {
public:
    std::string current;
    // Counts the forced completions, so a test can tell a step completed once from one completed
    // twice.
    int completed = 0;
    bool IsCurrentStep(std::string_view stepObject) const override { return current == stepObject; }
    void ForceCompleteCallNaniCurrentStep() override { ++completed; }
    void StartMainTutorial(int /*num*/) override {}
};

// Builds the shop's object tree in code and replaces the random source with a scripted one. The
// default party has two members, so a normal draw fills two of the six nodes, and a pick is an
// index into the party: 0 is bramble and 1 is cinder.
class RecruitShopTest : public BattleSceneTest {
protected:
    void SetUp() override {
        BattleSceneTest::SetUp();
        flow->party = {kBramble, kCinder};
        // The tests never assign the node list, the lock images or the labels, so the object names
        // here are part of the contract with the panel and its nodes. Renaming one breaks the
        // set-up.
        auto& panelObject = engine::GameObject::Create("PanelCharacterBuy");
        panelObject.AddComponent<engine::CanvasGroup>();
        engine::GameObject::Create("Unlock", &panelObject);
        engine::GameObject::Create("Lock", &panelObject);
        for (int j = 1; j <= 6; ++j) {
            auto& pos = engine::GameObject::Create("NodePos" + std::to_string(j), &panelObject);
            auto& node = engine::GameObject::Create("Node", &pos);
            node.AddComponent<engine::Button>();
            node.AddComponent<ButtonDirecting>();
            engine::GameObject::Create("RectField", &node).AddComponent<engine::RectTransform>();
            auto& contents = engine::GameObject::Create("Contents", &node);
            engine::GameObject::Create("SpineUI", &contents);
            engine::GameObject::Create("CharacterName", &contents).AddComponent<engine::Text>();
            engine::GameObject::Create("CostCount", &contents).AddComponent<engine::Text>();
            engine::GameObject::Create("TribeIcon", &contents).AddComponent<engine::Image>();
            engine::GameObject::Create("JobIcon", &contents).AddComponent<engine::Image>();
            engine::GameObject::Create("EmptyImage", &node).AddComponent<engine::Image>();
            // Added after the node's children, so that they exist when the component looks for
            // them.
            node.AddComponent<CharacterBuyNode>();
        }
        auto& refresh = engine::GameObject::Create("Refresh", &panelObject).AddComponent<TweenButton>();
        // The handler reads the panel member at the click, not here, so it may be bound before the
        // panel is created below.
        refresh.onClickEvent.Bind("OnClickedRefreshButton", [this] { panel->OnClickedRefreshButton(); });
        // The panel comes last for the same reason as the node component: its whole tree is in
        // place by now.
        panel = &panelObject.AddComponent<PanelCharacterBuy>();
        panel->button_refresh = refresh;
        panel->SetRandom(draws);
        Step(1);  // Start: the panel follows the currency
    }

    // Zero-based, while the object names count from one: Node(0) sits under NodePos1.
    CharacterBuyNode& Node(int i) { return *panel->NodeRects[static_cast<std::size_t>(i)]; }
    // A node that was never filled and one whose offer was bought both read "-".
    Strings Offers() {
        Strings out;
        for (int i = 0; i < 6; ++i) out.push_back(Node(i).IsEmpty() ? "-" : Node(i).CharacterId);
        return out;
    }
    // One pick is consumed for each randomly drawn offer, in node order. Picks left over stay
    // queued for the next draw.
    void Queue(std::initializer_list<int> picks) {
        for (int pick : picks) draws->PushInt(pick);
    }
    // Reads the button component itself, which is a separate flag from the node's own
    // Interactable.
    bool ButtonOn(int i) { return Node(i).GetGameObject().GetComponent<engine::Button>()->interactable; }
    // An unset reference counts as not shown. Only the object's own active flag is read, not its
    // parents'.
    static bool Shown(const engine::Ref<engine::GameObject>& image) { return image && image->ActiveSelf(); }

    std::shared_ptr<engine::ScriptedRandom> draws = std::make_shared<engine::ScriptedRandom>();
    PanelCharacterBuy* panel = nullptr;
};

TEST_F(RecruitShopTest, OffersByPartySize) {
    // The index is the party size. Sizes 3 and 4 both give three offers, 5 and 6 give four, and 9
    // lies outside the range and gives none.
    const std::vector<int> expected{0, 1, 2, 3, 3, 4, 4, 5, 6, 0};
    for (int size = 0; size <= 9; ++size) {
        EXPECT_EQ(PanelCharacterBuy::GetMaxNodeCount(size), expected[static_cast<std::size_t>(size)]) << size;
    }
    EXPECT_EQ(PanelCharacterBuy::GetMaxNodeCount(-1), 0);
}

TEST_F(RecruitShopTest, APartyOfFourFillsThreeNodesAndTheRestShowTheEmptyImage) {
    flow->party = {kBramble, kCinder, kBramble, kCinder};
    // The picks index party slots, not distinct ids: 3 is the second cinder, so the offers are
    // cinder, bramble, cinder.
    Queue({1, 0, 3});
    panel->SetCharacterNodes();
    EXPECT_EQ(Offers(), (Strings{kCinder, kBramble, kCinder, "-", "-", "-"}));
    // Party size 4 allows three offers, so nodes 3 to 5 must swap their contents for the empty
    // image.
    for (int i = 3; i < 6; ++i) {
        EXPECT_TRUE(Node(i).Empty->GetGameObject().ActiveSelf());
        EXPECT_FALSE(Node(i).contents->ActiveSelf());
    }
    EXPECT_FALSE(Node(0).Empty->GetGameObject().ActiveSelf());
    EXPECT_EQ(Node(0).cost, 3);
    EXPECT_EQ(Node(0).CharCost->text, "3");
    EXPECT_EQ(Node(1).cost, 1);
}

TEST_F(RecruitShopTest, AnExactPriceIsAffordableAndAfterBuyingDearerNodesTurnGrey) {
    Queue({1, 0, 0, 1});
    panel->SetCharacterNodes();  // cinder 3, bramble 1
    // Exactly cinder's price. Each offer is compared with the whole currency on its own, so both
    // are affordable although together they cost 4.
    cost->CurCost.value(3);
    EXPECT_TRUE(Node(0).Interactable());
    EXPECT_TRUE(Node(1).Interactable());
    EXPECT_TRUE(ButtonOn(0));
    Node(1).AddCharacterOnHand();  // bramble for 1: 2 left
    EXPECT_EQ(cost->CurCost.value(), 2);
    EXPECT_TRUE(Node(1).IsEmpty());
    // 3 - 1 leaves 2, below cinder's 3. Nothing refreshes the node by hand here: the purchase
    // changes the currency, and that alone must turn the button off.
    EXPECT_FALSE(Node(0).Interactable());
    EXPECT_FALSE(ButtonOn(0));
    // Calling the method directly goes past the disabled button, so the purchase has to check the
    // price itself.
    Node(0).AddCharacterOnHand();  // short: nothing
    EXPECT_EQ(cost->CurCost.value(), 2);
    EXPECT_EQ(HandText(), (Strings{"hero_bramble/1", "-", "-", "-", "-", "-"}));
}

TEST_F(RecruitShopTest, ANegativePriceIsNeverPurchasable) {
    // Plenty of currency on purpose: a bare "price <= currency" test would accept -1 <= 100, and
    // paying -1 would raise the balance to 101.
    cost->CurCost.value(100);
    Node(0).SetData(kBramble, 4, false);  // past the price list
    // An id without a definition also ends at price -1, and it logs the missing id.
    Node(1).SetData("hero_nobody", 1, false);
    for (int i : {0, 1}) {
        EXPECT_EQ(Node(i).cost, -1);
        EXPECT_FALSE(Node(i).Interactable());
        Node(i).AddCharacterOnHand();
    }
    EXPECT_EQ(cost->CurCost.value(), 100);
    EXPECT_EQ(board->hand().GetHandCount(), 0);
    EXPECT_TRUE(Logs().Contains("no definition of hero_nobody"));
}

TEST_F(RecruitShopTest, ARefusedMergeChargesNothing) {
    ExpectError(CharacterSpawner::kMergeError);
    OnBoard(kBramble, 0, 2);
    OnBoard(kBramble, 1, 2);
    OnBoard(kBramble, 2, 2);
    // With these two in hand the bought bramble calls for a merge, which the spawner refuses in
    // this position.
    InHand(kBramble, 0);
    InHand(kBramble, 1);
    cost->CurCost.value(5);
    Node(0).SetData(kBramble, 1, false);
    Node(0).AddCharacterOnHand();
    // The price may be taken only once the spawner has accepted the character. On a refusal the
    // currency, the offer and the hand all stay as they were.
    EXPECT_EQ(cost->CurCost.value(), 5);
    EXPECT_FALSE(Node(0).IsEmpty());
    EXPECT_EQ(board->hand().GetHandCount(), 2);
}

TEST_F(RecruitShopTest, RerollChargesItsPriceAndDrawsAgain) {
    EXPECT_EQ(panel->refreshCost, 2);  // level 1's price
    cost->CurCost.value(3);
    // The party of two uses the first two picks. The two ones stay queued, so if the refused click
    // below drew after all, the offers would turn into cinders.
    Queue({0, 0, 1, 1});
    panel->OnClickedRefreshButton();
    // 3 - 2 leaves 1, which is less than the next reroll costs.
    EXPECT_EQ(cost->CurCost.value(), 1);
    EXPECT_EQ(Offers(), (Strings{kBramble, kBramble, "-", "-", "-", "-"}));
    panel->OnClickedRefreshButton();  // short: nothing
    EXPECT_EQ(cost->CurCost.value(), 1);
    EXPECT_EQ(Offers(), (Strings{kBramble, kBramble, "-", "-", "-", "-"}));
}

TEST_F(RecruitShopTest, ALockKeepsTheOffersThroughOneRoundAndARerollWhileLockedKeepsTheLock) {
    Queue({1, 0});
    panel->SetCharacterNodes();
    cost->CurCost.value(10);
    // Bramble costs 1, so 9 is left, and node 1 is empty when the lock is set.
    Node(1).AddCharacterOnHand();
    panel->OnClickedLockBtn();
    EXPECT_TRUE(panel->Lock());
    // Image 1 is the one for the locked state and image 0 the one for the unlocked state; exactly
    // one of them shows.
    EXPECT_TRUE(Shown(panel->lockImage[1]));
    EXPECT_FALSE(Shown(panel->lockImage[0]));

    panel->KeepOrRefreshForNextRound();  // the first won round: offers kept, lock released
    EXPECT_FALSE(panel->Lock());
    // Keeping the offers does not refill the node that was bought empty.
    EXPECT_EQ(Offers(), (Strings{kCinder, "-", "-", "-", "-", "-"}));
    EXPECT_TRUE(Shown(panel->lockImage[0]));

    Queue({0, 0});
    panel->KeepOrRefreshForNextRound();  // the next one draws anew, free
    EXPECT_EQ(Offers(), (Strings{kBramble, kBramble, "-", "-", "-", "-"}));
    // Still 10 - 1: neither round change has charged anything.
    EXPECT_EQ(cost->CurCost.value(), 9);

    panel->SetLock(true);
    Queue({1, 1});
    // A paid reroll ignores the lock and leaves it set: 9 - 2 is 7, and both offers are new. Only
    // the round change releases the lock.
    panel->OnClickedRefreshButton();
    EXPECT_EQ(cost->CurCost.value(), 7);
    EXPECT_TRUE(panel->Lock());
    EXPECT_EQ(Offers(), (Strings{kCinder, kCinder, "-", "-", "-", "-"}));
}

TEST_F(RecruitShopTest, TheCurrencyChangeReevaluatesEveryButton) {
    Queue({1, 1});
    panel->SetCharacterNodes();
    // The currency at the start of the test does not reach cinder's price of 3.
    EXPECT_FALSE(Node(0).Interactable());
    // Only the currency changes here; no node is touched. Both nodes become affordable because
    // each is judged alone, even though 3 pays for just one of them.
    cost->CurCost.value(3);
    EXPECT_TRUE(Node(0).Interactable());
    EXPECT_TRUE(Node(1).Interactable());
}

TEST_F(RecruitShopTest, TheTutorialRowsOfferTheScriptedIdsAndTheRerollStepCompletes) {
    ExpectError("듀토리얼 캐릭터구매창세팅 오류");
    auto& tutorial = engine::GameObject::Create("Tutorial").AddComponent<ScriptedTutorial>();
    // Two rows of six ids: the first serves the opening offers, the second the tutorial's reroll.
    // An id the party does not hold, such as "d1", is logged and replaced by a random draw.
    panel->custombuylist = {
        {{kBramble, kBramble, kBramble, "d1", "e1", "f1"}, {kCinder, "b2", "c2", "d2", "e2", "f2"}}};
    // From here until the rows are used up, the refresh button follows the tutorial step instead
    // of the scene's own reroll.
    panel->SetTutorialMethodes(&tutorial);
    // The three brambles of row one need no draw; the three unknown ids take one pick each, and
    // pick 1 is cinder. A scripted row fills all six nodes, although a party of two normally gets
    // two offers.
    Queue({1, 1, 1});
    panel->action_refresh();
    EXPECT_EQ(Offers(), (Strings{kBramble, kBramble, kBramble, kCinder, kCinder, kCinder}));
    EXPECT_TRUE(Logs().Contains("듀토리얼 캐릭터구매창세팅 오류 : d1가 유저데이터에 없습니다."));

    cost->CurCost.value(10);
    // Clicking in the wrong step must not charge, complete a step or use up the second row.
    tutorial.current = "Step_Other";
    panel->button_refresh->onClickEvent.Invoke();  // another step: nothing
    EXPECT_EQ(cost->CurCost.value(), 10);
    EXPECT_EQ(tutorial.completed, 0);

    tutorial.current = "Step_Refresh1";
    // Row two has one usable id, cinder, so the other five nodes draw, and pick 0 makes them
    // brambles.
    Queue({0, 0, 0, 0, 0});
    panel->button_refresh->onClickEvent.Invoke();
    // The scripted reroll still costs the usual price: 10 - 2.
    EXPECT_EQ(cost->CurCost.value(), 8);
    EXPECT_EQ(tutorial.completed, 1);
    EXPECT_EQ(Offers(), (Strings{kCinder, kBramble, kBramble, kBramble, kBramble, kBramble}));

    // The grid is used up: the scene's reroll is back and draws normally.
    Queue({1, 1});
    // The step name still matches, yet the completion count stays at 1, because the tutorial's
    // handler is gone after the last row. The normal price applies again, 8 - 2.
    panel->button_refresh->onClickEvent.Invoke();
    EXPECT_EQ(cost->CurCost.value(), 6);
    EXPECT_EQ(tutorial.completed, 1);
    EXPECT_EQ(Offers(), (Strings{kCinder, kCinder, "-", "-", "-", "-"}));
    Queue({0, 0});
    // The refresh action has been put back as well, not just the button: it draws two offers for
    // the party of two.
    panel->action_refresh();
    EXPECT_EQ(Offers(), (Strings{kBramble, kBramble, "-", "-", "-", "-"}));
}

}  // namespace
}  // namespace plumvale::test

namespace plumvale::test {
namespace {

TEST_F(RecruitShopTest, GradeEffectsShowOnlyWhileThePanelIsOpen) {
    auto& gradeThree = engine::GameObject::Create("Grade3Effect");
    // The list starts at grade 2: index 0 is grade 2 and index 1 is grade 3, while grade 1 has no
    // entry. One grade 3 object is shared by all six nodes, which works here because a single node
    // shows that grade.
    for (int i = 0; i < 6; ++i) Node(i).gradeEffects = {engine::GameObject::Create("Grade2Effect"), gradeThree};
    // The nodes are filled while the panel is closed, so the effect is chosen but must stay
    // inactive until the panel opens.
    panel->ImmediateltyClose();
    Queue({1, 0});
    panel->SetCharacterNodes();  // cinder is grade 3, bramble grade 1
    ASSERT_TRUE(Node(0).curEffect);
    EXPECT_FALSE(Node(1).curEffect);
    EXPECT_EQ(Node(0).curEffect->Parent(), Node(0).contents.Get());
    // The effect is moved into the contents right behind SpineUI, which is child 0, and ahead of
    // the name and price texts.
    EXPECT_EQ(Node(0).curEffect->SiblingIndex(), 1);
    EXPECT_FALSE(Node(0).curEffect->ActiveSelf());
    panel->PlayDirecting(eDirectingType::StageInit);
    EXPECT_TRUE(Node(0).curEffect->ActiveSelf());
    panel->Close();
    // Closing only hides the effect. The node keeps its reference, so the next opening can show it
    // again.
    EXPECT_FALSE(Node(0).curEffect->ActiveSelf());
}

TEST_F(RecruitShopTest, TheSideSlideBringsTheGradeEffectsAtItsEndAndTakesThemAwayAtOnce) {
    auto& slide = panel->GetGameObject().AddComponent<SidePanelTweener>();
    slide.Side = SidePanelTweener::Direct_Side::Right;
    // With a tweener assigned, the effects wait for the end of the slide; without one, as in the
    // test above, opening shows them at once.
    panel->panelTweener = slide;
    engine::RectTransform& rect = engine::RectTransform::Of(panel->GetGameObject());
    // Taken before the panel is first closed, since closing moves it away from its resting place.
    const float rest = rect.AnchoredPosition().x;
    for (int i = 0; i < 6; ++i) {
        Node(i).gradeEffects = {engine::GameObject::Create("Grade2Effect"), engine::GameObject::Create("Grade3Effect")};
    }
    panel->ImmediateltyClose();
    Queue({1, 0});
    panel->SetCharacterNodes();  // cinder is grade 3
    ASSERT_TRUE(Node(0).curEffect);
    engine::Time::SetTimeScale(0.0f);  // the slide runs on real time

    panel->PlayDirecting(eDirectingType::StageInit);
    // Opening places the panel 200 units to the right at once, before the first frame of the
    // slide.
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, rest + 200.0f);
    Step(8);  // 0.25 s of the 0.3 s slide
    EXPECT_GT(rect.AnchoredPosition().x, rest);
    EXPECT_FALSE(Node(0).curEffect->ActiveSelf());
    // At the pace of eight steps for 0.25 s, ten steps come to about 0.31 s, just past the end of
    // the slide.
    Step(2);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, rest);
    EXPECT_TRUE(Node(0).curEffect->ActiveSelf());

    panel->Close();
    // No step has run since Close: the effects go first, and the slide out follows.
    EXPECT_FALSE(Node(0).curEffect->ActiveSelf());
    Step(10);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, rest + 200.0f);

    // Closed again before the slide in ends: the effects never come.
    panel->Open();
    // Four steps are less than half of the slide in, so its end has not been reached when Close is
    // called.
    Step(4);
    panel->Close();
    // Long enough for either slide to have finished. An end callback left over from the cancelled
    // opening would have shown the effects by now.
    Step(16);
    EXPECT_FALSE(Node(0).curEffect->ActiveSelf());
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, rest + 200.0f);
}

TEST_F(RecruitShopTest, TheTutorialsRankUpStepCompletesOnTheFirstBoughtMergeOnly) {
    auto& tutorial = engine::GameObject::Create("Tutorial").AddComponent<ScriptedTutorial>();
    spawner->SetTutorialMethod(&tutorial);
    cost->CurCost.value(20);
    // Two brambles on the board plus the bought one make three, which merges.
    OnBoard(kBramble, 0);
    OnBoard(kBramble, 1);
    Node(0).SetData(kBramble, 1, false);
    Node(0).AddCharacterOnHand();  // a merge while another step is current
    EXPECT_EQ(tutorial.completed, 0);
    // The hook must survive a merge made in another step, or the tutorial could never complete its
    // own step later.
    ASSERT_TRUE(spawner->action_progress_step);

    tutorial.current = "Step_RankUp1";
    // This time the two matching copies wait in the hand; the bought cinder completes the three.
    InHand(kCinder, 0);
    InHand(kCinder, 1);
    Node(1).SetData(kCinder, 1, false);
    Node(1).AddCharacterOnHand();
    EXPECT_EQ(tutorial.completed, 1);
    // The hook is cleared once it has completed the step, so later merges cannot complete it
    // again.
    EXPECT_FALSE(spawner->action_progress_step);
    // The three copies have become one cinder of rank 2 in the first hand slot.
    EXPECT_EQ(HandText()[0], "hero_cinder/2");
}

}  // namespace
}  // namespace plumvale::test
