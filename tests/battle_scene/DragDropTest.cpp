// Board drag and drop: every row of the drop table, selling, the pointer passing over tiles and
// canvases, the round starting mid-drag, the tutorial's restrictions and the board counter.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/BattleMode_Character.h"
#include "battle/BattleMode_CharacterGroup.h"
#include "battle_scene/ArrowPointer.h"
#include "battle_scene/HandSlot.h"
#include "battle_scene/IBattleTutorial.h"
#include "battle_scene/InGameRayCaster.h"
#include "battle_scene/UIInGameWealth.h"
#include "battle_scene/UISellCharacter.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSpace.h"
#include "tests/battle_scene/BattleSceneFixture.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace plumvale::test {
namespace {

// A fake tutorial with a single open step. A test adds it to a scene object and passes it to the
// arrow through SetTutorialMethodes; the arrow's questions are then answered from `current` and
// its completions are counted.
class StepTutorial final : public engine::Component, public IBattleTutorial {
public:
    // The comparison is exact, so a test that wants this step open must put the same text into
    // arrow_->tutorialSteps.
    std::string current = "Step_Place";
    // Counts calls and changes nothing else: `current` stays the open step even after it has been
    // completed.
    int completed = 0;
    bool IsCurrentStep(std::string_view stepObject) const override { return stepObject == current; }
    void ForceCompleteCallNaniCurrentStep() override { ++completed; }
    void StartMainTutorial(int /*num*/) override {}
};

// Builds the board's screen on top of the battle scene and offers two ways to drag. Drop calls the
// arrow directly, with no pointer and no frame in between; Post and PointerDrag go through the
// input, so picking, raycasts and blocking take part, and they need a Step before the result can
// be read.
class DragDropTest : public BattleSceneTest {
protected:
    // The base SetUp has to run first, because the lines below already use its `tiles`.
    void SetUp() override {
        BattleSceneTest::SetUp();
        // The tests rely on this size: {10, 10} must be empty space, a 1920 x 1080 cover must fill
        // the screen, and {960, 540} must be its middle.
        engine::Screen::SetResolution(1920, 1080);
        auto& eye = engine::GameObject::Create("Main Camera");
        eye.SetTag(engine::Camera::kMainCameraTag);
        eye.GetTransform().SetLocalPosition({0, 0, -10});
        camera_ = &eye.AddComponent<engine::Camera>();
        // Lanes apart, the enemy side to the right, and a collider on every tile.
        for (int y = 0; y < 3; ++y) {
            // The lanes stand at y = 0, 1.2 and 2.4. That step is larger than the 0.9 of the tile
            // colliders added below, so a point in the centre of one tile does not also fall on
            // the lane above or below.
            tiles->GetGameObject()
                .Find("UserSide" + std::to_string(y))
                ->GetTransform()
                .SetLocalPosition({-1, y * 1.2f, 0});
            tiles->GetGameObject()
                .Find("EnemySide" + std::to_string(y))
                ->GetTransform()
                .SetLocalPosition({1, y * 1.2f, 0});
        }
        for (GroupType side : {GroupType::Left, GroupType::Right}) {
            // Both sides get colliders, 24 in all, since one test moves the pointer over an enemy
            // tile and expects it to be hit without becoming the target.
            for (int i = 0; i < 12; ++i)
                tiles->GetTile(side, i)->GetGameObject().AddComponent<engine::BoxCollider2D>().size = {0.9f, 0.9f};
        }
        engine::Canvas& canvas = engine::test::MakeCanvas("CanvasBaseUIs");
        auto& handObject =
            engine::test::MakeRect(canvas.GetGameObject(), "Hand", {0, -450}, {1200, 120}).GetGameObject();
        for (int i = 0; i < 6; ++i) {
            // Slot centres run from x = -500 to 500 in steps of 200. With a width of 150 that
            // leaves gaps of 50, so each centre belongs to one slot only. The object names count
            // from 1, the indices used by the tests from 0.
            auto& slotImage = engine::test::MakeGraphic(handObject, "HandSlot_" + std::to_string(i + 1),
                                                        {-500.0f + 200.0f * i, 0}, {150, 100});
            slotImage.GetGameObject().SetTag(HandSlot::kTag);
            // The card and the name lie on top of the slot image. They take no raycasts, so a
            // press in the middle of a slot reaches the slot itself.
            engine::test::MakeGraphic(slotImage.GetGameObject(), "CharacterCard", {0, 0}, {100, 80}).raycastTarget =
                false;
            engine::test::MakeGraphic<engine::Text>(slotImage.GetGameObject(), "CharacterName", {0, -40}, {100, 20})
                .raycastTarget = false;
            slotImage.GetGameObject().AddComponent<HandSlot>();
        }
        hand_ = &handObject.AddComponent<UIUserHand>();
        // Spans x from 725 to 875, clear of the hand, which ends at 600, so a sale cannot be
        // mistaken for a drop on a slot.
        auto& sellImage = engine::test::MakeGraphic(canvas.GetGameObject(), "Sell", {800, -450}, {150, 100});
        sellImage.GetGameObject().SetTag(UISellCharacter::kTag);
        // Its alpha is what the pointer test reads to see whether the sell button has opened.
        sellImage.GetGameObject().AddComponent<engine::CanvasGroup>();
        sell_ = &sellImage.GetGameObject().AddComponent<UISellCharacter>();
        // Sorted above the base canvas, so that a graphic placed here covers the hand and the
        // board.
        engine::test::MakeCanvas("CanvasPanels", 10);
        auto& arrowObject = engine::test::MakeRect(canvas.GetGameObject(), "Arrow", {0, 0}, {10, 10}).GetGameObject();
        auto& body = engine::test::MakeGraphic<engine::RawImage>(arrowObject, "Body", {0, 0}, {10, 150});
        // The arrow's own pictures must not take raycasts, or they could be hit in place of the
        // tile or slot beneath them.
        body.raycastTarget = false;
        engine::test::MakeGraphic(body.GetGameObject(), "Head", {0, 0}, {40, 40}).raycastTarget = false;
        arrow_ = &arrowObject.AddComponent<ArrowPointer>();
        // Gives the components added above one frame before the test body starts.
        Step(1);
    }

    // The index runs from 0 to 5 and is not checked; `hands` must already hold the slots.
    engine::GameObject& Slot(int index) { return hand_->hands[static_cast<std::size_t>(index)]->GetGameObject(); }
    engine::GameObject& Tile(int index) { return UserTile(index).GetGameObject(); }
    /// Drags `piece` onto `target` through the drop handler.
    void Drop(IBoardPiece& piece, engine::GameObject* target) {
        // The three calls stand for press, move and release and must keep this order. A null
        // target means a release over nothing. Since no frame passes, the outcome can be checked
        // at once, but objects destroyed by the drop remain until the next Step.
        arrow_->Init({0, 0}, piece);
        arrow_->SetPosWithTag(target);
        arrow_->End();
    }
    engine::Vector2 ScreenOfTile(int index, GroupType side = GroupType::Left) {
        // Goes through the test camera, so the point follows the tile's present position and can
        // be passed straight to a pointer event.
        return engine::UiSpace::WorldToScreen(tiles->GetTile(side, index)->GetPos(), camera_);
    }
    engine::Vector2 ScreenOfSlot(int index) {
        return engine::UiSpace::ScreenCenterOf(*hand_->hands[static_cast<std::size_t>(index)]->rectTransform);
    }
    void Clear() {
        for (IBoardPiece* piece : board->userChess().GetAllChess())
            board->userChess().RemoveChess(piece->GetTile(), true, true);
        // Goes through all six slots whether or not they hold a piece.
        for (int slot = 0; slot < 6; ++slot) board->hand().RemoveHand(slot, true);
        // Removed pieces are destroyed at the end of a frame, so one has to pass before the next
        // table row fills the board again.
        Step(1);
    }
    static void Post(const engine::InputEvent& event) { engine::Input::Post(event); }
    /// A real drag: press, one move, release, a frame each.
    void PointerDrag(engine::Vector2 from, engine::Vector2 to) {
        // Each event gets its own frame, so the arrow sees the press before the pointer has moved
        // and the last target before the release.
        Post(engine::InputEvent::PointerDown(from));
        Step(1);
        Post(engine::InputEvent::PointerMove(to));
        Step(1);
        Post(engine::InputEvent::PointerUp(to));
        Step(1);
    }

    // These point to components that SetUp adds to scene objects. The objects own them, and the
    // fixture only looks at them.
    engine::Camera* camera_ = nullptr;
    UIUserHand* hand_ = nullptr;
    UISellCharacter* sell_ = nullptr;
    ArrowPointer* arrow_ = nullptr;
};

TEST_F(DragDropTest, EveryRowOfTheDropTable) {
    struct Case {
        const char* name;
        std::function<void()> act;
        // Expected pieces as "hero/rank@tile". The order counts, because the vectors are compared
        // element by element.
        std::vector<std::string> board;
        // Expected hand, always six entries in slot order, with "-" for an empty slot.
        std::vector<std::string> hand;
    };
    const std::vector<std::string> emptyHand(6, "-");
    // Fills in only the named slots, counted from 0: {{2, "hero_bramble/1"}} gives "-", "-",
    // "hero_bramble/1", "-", "-", "-".
    auto hand = [&](std::vector<std::pair<int, std::string>> slots) {
        std::vector<std::string> out = emptyHand;
        for (auto& [i, text] : slots) out[static_cast<std::size_t>(i)] = text;
        return out;
    };
    const Case cases[] = {
        {"board to empty tile", [this] { Drop(OnBoard(kBramble, 0), &Tile(5)); }, {"hero_bramble/1@5"}, emptyHand},
        {"board to occupied tile",
         [this] {
             // An occupied tile means a swap: bramble goes from 0 to 5 and cinder from 5 to 0.
             IBoardPiece& a = OnBoard(kBramble, 0);
             OnBoard(kCinder, 5);
             Drop(a, &Tile(5));
         },
         {"hero_cinder/1@0", "hero_bramble/1@5"},
         emptyHand},
        {"board to its own tile", [this] { Drop(OnBoard(kBramble, 0), &Tile(0)); }, {"hero_bramble/1@0"}, emptyHand},
        {"board to empty slot", [this] { Drop(OnBoard(kBramble, 0), &Slot(2)); }, {}, hand({{2, "hero_bramble/1"}})},
        {"board to occupied slot",
         [this] {
             // The swap also works across board and hand: bramble leaves tile 3 for slot 1, and
             // cinder takes over tile 3.
             IBoardPiece& a = OnBoard(kBramble, 3);
             InHand(kCinder, 1);
             Drop(a, &Slot(1));
         },
         {"hero_cinder/1@3"},
         hand({{1, "hero_bramble/1"}})},
        {"hand to empty tile", [this] { Drop(InHand(kBramble, 0), &Tile(7)); }, {"hero_bramble/1@7"}, emptyHand},
        {"hand to empty tile of a full board",
         [this] {
             // Six pieces fill the board, so a seventh is refused even though tile 9 is free, and
             // bramble stays in slot 4.
             for (int i = 0; i < 6; ++i) OnBoard(kCinder, i);
             Drop(InHand(kBramble, 4), &Tile(9));
         },
         {"hero_cinder/1@0", "hero_cinder/1@1", "hero_cinder/1@2", "hero_cinder/1@3", "hero_cinder/1@4",
          "hero_cinder/1@5"},
         hand({{4, "hero_bramble/1"}})},
        {"hand to occupied tile of a full board",
         [this] {
             // One piece comes in and one goes out, so the count stays at six and the swap is
             // allowed. Bramble is expected last although it stands on tile 2: the list is not
             // sorted by tile.
             for (int i = 0; i < 6; ++i) OnBoard(kCinder, i);
             Drop(InHand(kBramble, 4), &Tile(2));
         },
         {"hero_cinder/1@0", "hero_cinder/1@1", "hero_cinder/1@3", "hero_cinder/1@4", "hero_cinder/1@5",
          "hero_bramble/1@2"},
         hand({{4, "hero_cinder/1"}})},
        {"hand to empty slot", [this] { Drop(InHand(kBramble, 0), &Slot(5)); }, {}, hand({{5, "hero_bramble/1"}})},
        {"hand to occupied slot",
         [this] {
             // Within the hand an occupied slot swaps too: bramble ends in slot 3 and cinder in
             // slot 0.
             IBoardPiece& a = InHand(kBramble, 0);
             InHand(kCinder, 3);
             Drop(a, &Slot(3));
         },
         {},
         hand({{0, "hero_cinder/1"}, {3, "hero_bramble/1"}})},
        {"hand to its own slot", [this] { Drop(InHand(kBramble, 2), &Slot(2)); }, {}, hand({{2, "hero_bramble/1"}})},
        {"no target", [this] { Drop(OnBoard(kBramble, 1), nullptr); }, {"hero_bramble/1@1"}, emptyHand},
        {"an enemy tile",
         [this] { Drop(OnBoard(kBramble, 1), &EnemyTile(1).GetGameObject()); },
         {"hero_bramble/1@1"},
         emptyHand},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one scene, so each starts by removing what the previous one left behind.
        Clear();
        c.act();
        EXPECT_EQ(BoardText(), c.board);
        EXPECT_EQ(HandText(), c.hand);
        for (IBoardPiece* piece : board->userChess().GetAllChess()) {
            // Holds for refused drops as well: no piece may be left in a dragging state.
            EXPECT_EQ(piece->CurState(), eCharacterState::OnChess);
            // An assertion, because the next line dereferences the pointer. A failure here ends
            // the whole test, including the rows still to come.
            ASSERT_NE(piece->CoreData(), nullptr);
            // The battle data holds its own position, which must move together with the piece on
            // the tile.
            EXPECT_EQ(piece->CoreData()->PositionIndex, piece->GetTile()->GetTileIndex());
        }
        // The battle group must agree with the board: a piece moved to the hand leaves it, and a
        // swapped one does not stay in it twice.
        EXPECT_EQ(board->userChess().preMadeGroup->Get_AllCharacter(false).size(), c.board.size());
    }
}

TEST_F(DragDropTest, SellingABoardPieceRefundsItsRankPriceAndRaisesOneBoardEvent) {
    IBoardPiece& piece = OnBoard(kBramble, 4, 2);
    OnBoard(kCinder, 5);
    int events = 0;
    // Subscribed after both placements, so only the sale is counted. `events` is declared first
    // and therefore outlives the subscription that refers to it.
    auto counted = board->userChess().event_chess_update.AddScoped([&] { ++events; });
    // A known starting amount makes the sums readable: 5 + 3 = 8 after the first sale, 8 + 3 = 11
    // after the second.
    cost->CurCost.value(5);
    Drop(piece, &sell_->GetGameObject());
    EXPECT_EQ(cost->CurCost.value(), 5 + 3);  // Get_SpawnCost(2) of hero_bramble
    EXPECT_EQ(BoardText(), std::vector<std::string>{"hero_cinder/1@5"});
    EXPECT_EQ(board->userChess().preMadeGroup->Get_AllCharacter(false).size(), 1u);
    EXPECT_EQ(events, 1);
    Step(1);  // destroyed at the end of the frame

    // Selling from the hand takes the same path, and the refund is added to the 8 left by the
    // first sale.
    IBoardPiece& inHand = InHand(kCinder, 2);
    Drop(inHand, &sell_->GetGameObject());
    EXPECT_EQ(cost->CurCost.value(), 8 + 3);  // rank 1 of hero_cinder
    EXPECT_EQ(HandText(), std::vector<std::string>(6, "-"));
}

TEST_F(DragDropTest, ThePointerKeepsTheLastPlayerTileAndTheSlotUnderIt) {
    IBoardPiece& piece = OnBoard(kBramble, 0);
    Post(engine::InputEvent::PointerDown(ScreenOfTile(0)));
    Step(1);
    ASSERT_TRUE(arrow_->IsActive());
    EXPECT_EQ(arrow_->GetStartCharacter(), &piece);
    Post(engine::InputEvent::PointerMove(ScreenOfTile(4)));
    Step(1);
    EXPECT_GT(sell_->GetComponent<engine::CanvasGroup>()->Alpha(), 0.0f);  // the sell button opens
    EXPECT_EQ(arrow_->TileTarget(), &UserTile(4));
    Post(engine::InputEvent::PointerMove(ScreenOfTile(4, GroupType::Right)));  // another collider
    Step(1);
    // Compared by address, because enemy tile 4 has the same index and an index alone could not
    // tell the two apart.
    EXPECT_EQ(arrow_->TileTarget(), &UserTile(4));
    Post(engine::InputEvent::PointerUp(ScreenOfTile(4, GroupType::Right)));
    Step(1);
    EXPECT_FALSE(arrow_->IsActive());
    // Released over an enemy tile, yet the piece lands on tile 4, the last player tile it passed.
    // In the drop table's enemy row no player tile was passed, so there the piece stays where it
    // was.
    EXPECT_EQ(BoardText(), std::vector<std::string>{"hero_bramble/1@4"});

    // From the hand, over a slot, then over the hand's own background: still that slot.
    IBoardPiece& fromHand = InHand(kCinder, 0);
    Post(engine::InputEvent::PointerDown(ScreenOfSlot(0)));
    Step(1);
    ASSERT_EQ(arrow_->GetStartCharacter(), &fromHand);
    Post(engine::InputEvent::PointerMove(ScreenOfSlot(3)));
    Step(1);
    Post(engine::InputEvent::PointerMove({10, 10}));  // empty space: the UI target goes
    Step(1);
    EXPECT_EQ(arrow_->UiTarget(), nullptr);
    // Unlike the tile target, the slot is forgotten over empty space, so the pointer has to return
    // to it before the release.
    Post(engine::InputEvent::PointerMove(ScreenOfSlot(3)));
    Step(1);
    Post(engine::InputEvent::PointerUp(ScreenOfSlot(3)));
    Step(1);
    EXPECT_EQ(HandText()[3], "hero_cinder/1");
}

TEST_F(DragDropTest, NothingIsPickedWhileBoardInputIsHeldOrOverAPanel) {
    OnBoard(kBramble, 0);
    // The block is set through a static call and not on an object of this scene, so the test lifts
    // it again itself, with the same reason.
    InGameRayCaster::SetBlocked(InGameRayCaster::eBlockReason::BattleScript, true);
    Post(engine::InputEvent::PointerDown(ScreenOfTile(0)));
    Step(1);
    EXPECT_FALSE(arrow_->IsActive());
    // Every refused press is released as well, so that the next one starts as a new press.
    Post(engine::InputEvent::PointerUp(ScreenOfTile(0)));
    Step(1);
    InGameRayCaster::SetBlocked(InGameRayCaster::eBlockReason::BattleScript, false);
    Post(engine::InputEvent::PointerDown(ScreenOfTile(1)));  // an empty tile
    Step(1);
    EXPECT_FALSE(arrow_->IsActive());
    Post(engine::InputEvent::PointerUp(ScreenOfTile(1)));
    Step(1);
    // A panel over the board takes the press.
    auto* panels = engine::Engine::Current().Find("CanvasPanels");
    // Fills the whole screen on the upper canvas, so it lies over tile 0 wherever the camera shows
    // it.
    auto& cover = engine::test::MakeGraphic(*panels, "Cover", {0, 0}, {1920, 1080});
    Post(engine::InputEvent::PointerDown(ScreenOfTile(0)));
    Step(1);
    EXPECT_FALSE(arrow_->IsActive());
    Post(engine::InputEvent::PointerUp(ScreenOfTile(0)));
    Step(1);
    // With only the cover gone, the same press picks the piece, which shows that the cover was
    // what stopped it.
    cover.GetGameObject().SetActive(false);
    Post(engine::InputEvent::PointerDown(ScreenOfTile(0)));
    Step(1);
    EXPECT_TRUE(arrow_->IsActive());
}

TEST_F(DragDropTest, LeavingPreparationMidDragDropsAtOnce) {
    OnBoard(kBramble, 0);
    Post(engine::InputEvent::PointerDown(ScreenOfTile(0)));
    Step(1);
    Post(engine::InputEvent::PointerMove(ScreenOfTile(8)));
    Step(1);
    ASSERT_TRUE(arrow_->IsActive());
    // No release is posted: the change of state alone has to end the drag, and the piece lands on
    // tile 8, the last one under the pointer.
    flow->state = eGameState::RoundInProgress;
    Step(1);
    EXPECT_FALSE(arrow_->IsActive());
    EXPECT_EQ(BoardText(), std::vector<std::string>{"hero_bramble/1@8"});
}

TEST_F(DragDropTest, TheTutorialAcceptsOnlyTheDragsItAsksFor) {
    auto& tutorial = engine::GameObject::Create("Tutorial").AddComponent<StepTutorial>();
    // The same text as the fake's `current`, so the arrow finds its placing step open.
    arrow_->tutorialSteps = {"Step_Place"};
    arrow_->SetTutorialMethodes(&tutorial);
    // False means the tutorial is still running; true would mean it is done.
    User().tutorial = false;
    OnBoard(kCinder, 0);
    Post(engine::InputEvent::PointerDown(ScreenOfTile(0)));
    Step(1);
    EXPECT_FALSE(arrow_->IsActive());  // board pieces wait until the placing steps are done
    Post(engine::InputEvent::PointerUp(ScreenOfTile(0)));
    Step(1);

    InHand(kBramble, 1);
    // This drag and the next are refused, and neither may complete the step: the count checked
    // after the third drag is still exactly 1.
    PointerDrag(ScreenOfSlot(1), ScreenOfTile(0));  // an occupied tile: stays in the hand
    EXPECT_EQ(HandText()[1], "hero_bramble/1");
    PointerDrag(ScreenOfSlot(1), ScreenOfSlot(4));  // not a tile at all
    EXPECT_EQ(HandText()[1], "hero_bramble/1");
    // An empty tile is what the step asks for. The drop goes through, the step is completed once
    // and the arrow's list of steps is emptied.
    PointerDrag(ScreenOfSlot(1), ScreenOfTile(6));
    EXPECT_EQ(BoardText(), (std::vector<std::string>{"hero_cinder/1@0", "hero_bramble/1@6"}));
    EXPECT_EQ(tutorial.completed, 1);
    EXPECT_TRUE(arrow_->tutorialSteps.empty());

    // With the steps done the usual drops come back, and board pieces can be picked.
    InHand(kCinder, 2);
    // Tile 6 holds bramble, so this is the kind of drop refused earlier. Now it is an ordinary
    // swap and cinder takes the tile.
    PointerDrag(ScreenOfSlot(2), ScreenOfTile(6));
    EXPECT_EQ(BoardText(), (std::vector<std::string>{"hero_cinder/1@0", "hero_cinder/1@6"}));
    Post(engine::InputEvent::PointerDown(ScreenOfTile(0)));
    Step(1);
    EXPECT_TRUE(arrow_->IsActive());
}

TEST_F(DragDropTest, WhileTheTutorialRunsItsMaskTakesEveryPressButThroughAnOpenCutOut) {
    auto& tutorial = engine::GameObject::Create("Tutorial").AddComponent<StepTutorial>();
    arrow_->SetTutorialMethodes(&tutorial);  // no steps left: board pieces may be picked
    User().tutorial = false;
    OnBoard(kBramble, 0);
    const engine::Vector2 tile = ScreenOfTile(0);
    // Tries one press on the tile and reports whether a drag began. Press and release are at the
    // same point, so a picked piece falls back on its own tile and the board is unchanged for the
    // next try.
    auto picked = [&] {
        Post(engine::InputEvent::PointerDown(tile));
        Step(1);
        const bool active = arrow_->IsActive();
        Post(engine::InputEvent::PointerUp(tile));
        Step(1);
        return active;
    };
    // The mask's canvas sits under the manager's object, named as a scene holds it or as made on
    // first use.
    for (const char* owner : {"UI_Hole (Singleton)", "UI_Hole"}) {
        SCOPED_TRACE(owner);
        auto& manager = engine::GameObject::Create(owner);
        engine::GameObject* mask = engine::Assets::InstantiateBuiltin("GUI/Canvas_CutOffMask", &manager);
        ASSERT_NE(mask, nullptr);
        EXPECT_TRUE(picked()) << "a closed mask lets presses through";
        auto* group = mask->GetComponent<engine::CanvasGroup>();
        // Visible and blocking raycasts, the mask counts as open; as instantiated it was closed
        // and let the press through.
        group->SetAlpha(1.0f);
        group->blocksRaycasts = true;
        EXPECT_FALSE(picked()) << "nothing cut out";
        // A cut-out over the tile (the canvas has no camera yet: its units are pixels from the middle).
        auto* hole = mask->Find("Image_Hole")->GetComponent<engine::RectTransform>();
        hole->SetSizeDelta({90, 90});
        // Turns a screen pixel into an offset from the middle of the screen: a tile at {700, 540}
        // would give {-260, 0}.
        hole->SetAnchoredPosition(tile - engine::Vector2{960, 540});
        EXPECT_FALSE(picked()) << "a cut-out that blocks presses";
        // The cut-out's own raycast flag decides: when it is off the press passes through the
        // hole, when it is on the hole blocks like the rest of the mask.
        hole->GetGameObject().GetComponent<engine::Image>()->raycastTarget = false;
        EXPECT_TRUE(picked());
        // Puts the mask back into its blocking state, so that the next pass can only come from the
        // finished tutorial.
        hole->GetGameObject().GetComponent<engine::Image>()->raycastTarget = true;
        User().tutorial = true;
        EXPECT_TRUE(picked()) << "the mask is not asked once the tutorial is done";
        User().tutorial = false;
        // The mask is a child of the manager and goes with it. The frame that follows completes
        // the removal, so the second name is tried without the first mask still in the scene.
        engine::Destroy(manager);
        Step(1);
    }
}

TEST_F(DragDropTest, TheBoardCounterFollowsPlacementsAndSales) {
    auto& hud = engine::GameObject::Create("Wealth");
    // The text exists before UIInGameWealth is added to its parent, and the first frame then fills
    // it in.
    auto& text = engine::GameObject::Create("TextCharacterCount", &hud).AddComponent<engine::Text>();
    hud.AddComponent<UIInGameWealth>();
    Step(1);
    // The colour tag wraps only the number of placed pieces; the limit of 6 stands outside it.
    EXPECT_EQ(text.text, "<color=#ffbe46>0</color>/6");
    for (int i = 0; i < 3; ++i) OnBoard(kCinder, i);
    IBoardPiece& fourth = InHand(kBramble, 0);
    // Three pieces plus this one make 4. No Step follows, so the text must change with the drop
    // itself and not a frame later.
    Drop(fourth, &Tile(3));
    EXPECT_EQ(text.text, "<color=#ffbe46>4</color>/6");
    // The reference taken in the hand is still good after the move to the board, so the same piece
    // can be sold from there.
    Drop(fourth, &sell_->GetGameObject());
    EXPECT_EQ(text.text, "<color=#ffbe46>3</color>/6");
}

}  // namespace
}  // namespace plumvale::test
