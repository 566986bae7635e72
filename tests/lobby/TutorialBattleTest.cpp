// The tutorial battle's own pieces: the step whose cut-out follows a board piece and the result
// strategy that leaves only the way back to the lobby.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle_scene/BattleResultHooks.h"
#include "battle_scene/PanelDefeat.h"
#include "battle_scene/PanelVictory.h"
#include "lobby/IngameTutorialResultCallback.h"
#include "lobby/TutorialCharacterFocus.h"
#include "net/RestAPIRequest.h"
#include "tests/battle_scene/BattleSceneFixture.h"
#include "tests/lobby/TutorialFixture.h"

namespace plumvale::test {
namespace {

// Drives the tutorial's battle pieces against a real board and real result panels. SetUp clears
// the tutorial hooks, registers the tutorial system and makes the cameras. The focus tests then
// put pieces on the board, play a step and read the cut-out back from the mask singleton. The last
// test gets its strategy from the battle's result hooks, as a battle would, and looks at the
// panels' buttons and the pending requests. The hooks are global, so TearDown resets them before
// the scene goes.
class TutorialBattleTest : public BattleSceneTest {
protected:
    void SetUp() override {
        BattleSceneTest::SetUp();
        // Reset has to precede the registration, or it would wipe what was just registered.
        TutorialHooks::Reset();
        RegisterTutorialSystem();
        MakeTutorialCameras();
    }
    void TearDown() override {
        TutorialHooks::Reset();
        BattleResultHooks::Reset();
        BattleSceneTest::TearDown();
    }

    /// A board piece with its "Middle" anchor 0.8 above it.
    IBoardPiece& Placed(const std::string& id, int index) {
        IBoardPiece& piece = OnBoard(id, index);
        auto& anchor = engine::GameObject::Create("Middle", &piece.PieceObject());
        anchor.GetTransform().SetLocalPosition({0.0f, 0.8f, 0.0f});
        return piece;
    }
    static engine::Vector3 MiddleOf(IBoardPiece& piece) {
        // Find is dereferenced unchecked, so pass only pieces made by Placed, which have the
        // anchor.
        return piece.PieceObject().Find("Middle")->GetTransform().Position();
    }
    static UI_Hole& Hole() { return *UI_Hole::Instance(); }
};

TEST_F(TutorialBattleTest, TheCharacterFocusCutsOutTheFirstListedCopyOrElseTheFirstPiece) {
    Placed(kCinder, 0);
    IBoardPiece& first = Placed(kBramble, 3);
    Placed(kBramble, 7);
    const IBoardPiece* listedFirst = nullptr;
    // Which copy comes first is read from the board's own list; the assertion then pins it to the
    // piece at index 3, not the one at 7.
    for (IBoardPiece* piece : board->userChess().GetAllChess()) {
        if (piece->CharacterId() == kBramble) {
            listedFirst = piece;
            break;
        }
    }
    ASSERT_EQ(listedFirst, &first);
    IBoardPiece* boardFirst = board->userChess().GetAllChess().front();
    struct Case {
        const char* target;
        IBoardPiece* expected;
    };
    // No piece placed here is a hero_quill, so the second case takes the fallback to the front of
    // the list.
    for (const Case& c : {Case{kBramble, &first}, Case{"hero_quill", boardFirst}}) {
        SCOPED_TRACE(c.target);
        auto& step = engine::GameObject::Create("Step_Focus").AddComponent<TutorialCharacterFocus>();
        step.targetCharacterID = c.target;
        step.size = {120.0f, 160.0f};
        step.Play(nullptr);
        StepFor(0.1);
        const engine::Vector3 at = MiddleOf(*c.expected);
        EXPECT_NEAR(Hole().HolePosition().x, at.x, 1e-3f);
        EXPECT_NEAR(Hole().HolePosition().y, at.y, 1e-3f);
        // The hole gets a margin of 5 on top of the step's size: 120 + 5 = 125 and 160 + 5 = 165.
        EXPECT_NEAR(Hole().rt_hole->SizeDelta().x, 125.0f, 1e-3f) << "the step's size";
        EXPECT_NEAR(Hole().rt_hole->SizeDelta().y, 165.0f, 1e-3f);
        engine::Destroy(step.GetGameObject());
        Step(1);
    }
}

TEST_F(TutorialBattleTest, TheCharacterFocusOnAnEmptyBoardLeavesTheMaskDark) {
    // Announced before Play, which is where the error is logged.
    ExpectError("no piece on the board");
    auto& step = engine::GameObject::Create("Step_Focus").AddComponent<TutorialCharacterFocus>();
    step.size = {120.0f, 160.0f};
    step.Play(nullptr);
    StepFor(0.1);
    EXPECT_TRUE(Hole().isOn);
    EXPECT_EQ(Hole().rt_hole->SizeDelta(), (engine::Vector2{0.0f, 0.0f}));
}

TEST_F(TutorialBattleTest, TheTutorialStrategyHidesEveryWayButTheLobbyAndReportsAsAStage) {
    auto& victory = engine::GameObject::Create("PanelReward").AddComponent<PanelVictory>();
    auto& defeat = engine::GameObject::Create("PanelDefeat").AddComponent<PanelDefeat>();
    // The panels need their buttons before the strategy is made: nothing is called on it before
    // the check below, so making it is what hides them.
    for (engine::Ref<engine::GameObject>* button :
         {&victory.tf_btnRetry, &victory.tf_btnNext, &defeat.btnGoCM, &defeat.btnRetry}) {
        *button = engine::GameObject::Create("Button");
    }
    std::shared_ptr<InGameResultCallbacks> strategy = BattleResultHooks::MakeTutorialStrategy({}, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<IngameTutorialResultCallback>(strategy), nullptr) << "registered at start-up";
    EXPECT_NE(std::dynamic_pointer_cast<StageResultCallbacks>(strategy), nullptr);
    for (const engine::Ref<engine::GameObject>* button :
         {&victory.tf_btnRetry, &victory.tf_btnNext, &defeat.btnGoCM, &defeat.btnRetry}) {
        EXPECT_FALSE((*button)->ActiveSelf()) << (*button)->Name();
    }
    // Called through the base class, as the panels are not involved; none of the three may leave a
    // request pending.
    strategy->RetryStage();
    strategy->SetNextStage();
    strategy->OpenLobbyUIDepths();
    EXPECT_EQ(RestAPIRequest::Instance()->PendingCount(), 0) << "a retry sends nothing";
}

}  // namespace
}  // namespace plumvale::test
