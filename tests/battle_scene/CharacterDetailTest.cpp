// The character detail panel: which presses open it and on which side, a board piece's live values
// with the knight bonus, and the piece's notices dropped at close.
#include <gtest/gtest.h>

#include "battle/BattleMode_Character.h"
#include "battle/KnightCondition_HpIncrease.h"
#include "battle_scene/CharacterBuyNode.h"
#include "battle_scene/HandSlot.h"
#include "battle_scene/PanelCharacterDetail.h"
#include "battle_view/SynergyDirector.h"
#include "engine/core/Input.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSpace.h"
#include "tests/battle_scene/HudFixture.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace plumvale::test {
namespace {

using Dir = PanelCharacterDetail::eOpenDirection;

// Tests the character detail card from press to close. Press posts a pointer event at a screen
// point and the panel has to find out by itself what lies there; Release posts the matching up
// event and the card closes. Tests that care about the shown values call Open and Close directly
// instead. SetUp therefore builds one target of each kind: tiles with colliders under a main
// camera, a hand slot and a shop offer.
class CharacterDetailTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        ExpectError("No asset for key");  // the sample catalogue has no illustrations or skill icons
        engine::Screen::SetResolution(1920, 1080);
        auto& eye = engine::GameObject::Create("Main Camera");
        eye.SetTag(engine::Camera::kMainCameraTag);
        eye.GetTransform().SetLocalPosition({0, 0, -10});
        camera = &eye.AddComponent<engine::Camera>();
        // The player's lanes left of the centre, the enemy's right of it, a collider on every tile.
        for (int y = 0; y < 3; ++y) {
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
            for (int i = 0; i < 12; ++i) {
                // Lanes lie 1.2 apart and a box is 0.9 high, so the boxes of neighbouring lanes do
                // not overlap and a press at a tile's centre has one possible target.
                tiles->GetTile(side, i)->GetGameObject().AddComponent<engine::BoxCollider2D>().size = {0.9f, 0.9f};
            }
        }
        engine::Canvas& base = engine::test::MakeCanvas("CanvasBaseUIs");
        auto& slotImage = engine::test::MakeGraphic(base.GetGameObject(), "HandSlot_1", {-500, -450}, {150, 100});
        slotImage.GetGameObject().SetTag(HandSlot::kTag);
        slot = &slotImage.GetGameObject().AddComponent<HandSlot>();
        engine::Canvas& panels = engine::test::MakeCanvas("CanvasPanels", 10);
        auto& node = engine::test::MakeRect(panels.GetGameObject(), "BuyNode", {500, -450}, {150, 100});
        offer = &node.GetGameObject().AddComponent<CharacterBuyNode>();
        engine::test::MakeGraphic(node.GetGameObject(), "Figure", {0, 0}, {150, 100})
            .GetGameObject()
            .SetTag("UserCharacter");

        engine::RectTransform& rect = engine::RectTransform::Create("PanelCharacterDetail");
        // The resting distance is 480. Opened on the left the card rests at +480, and the last
        // test's numbers build on that.
        rect.SetAnchoredPosition({-480, 10});
        engine::GameObject& root = rect.GetGameObject();
        // The card starts invisible, so an alpha above 0 in a test comes from the opening fade.
        root.AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
        // The tests read the texts by these names, as in Text("HpValue"), so a renamed child has
        // to be renamed here too.
        for (const char* name : {"CharacterName", "HpValue", "MpValue", "Title_Attack", "Value_Attack",
                                 "Value_AttackDelay", "Value_PDef", "Value_MDef", "SkillTitle", "SkillDes"}) {
            engine::RectTransform::Create(name, root).GetGameObject().AddComponent<engine::Text>();
        }
        for (const char* name : {"HPSlider", "MPSlider"}) {
            engine::RectTransform::Create(name, root).GetGameObject().AddComponent<engine::Slider>();
        }
        engine::RectTransform::Create("CharacterImage", root).GetGameObject().AddComponent<engine::Image>();
        engine::GameObject& contents = engine::RectTransform::Create("Contents", root).GetGameObject();
        engine::GameObject& stars = engine::RectTransform::Create("RankIcons", contents).GetGameObject();
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& star = engine::RectTransform::Create("Rank" + std::to_string(i), stars).GetGameObject();
            engine::RectTransform::Create("Icon", star);
        }
        // Added after its children, so the texts, sliders and star icons are there whenever the
        // panel looks them up.
        panel = &root.AddComponent<PanelCharacterDetail>();
        // A state in which a press may open the card. Tests that expect a refusal change it
        // themselves.
        flow->state = eGameState::PrePareRound;
        Step(1);
    }

    // Puts a two-star piece on the enemy's board. The OnChess state matters, since a piece in
    // another state such as OnChessStageEnd opens nothing.
    IBoardPiece& Enemy(int index) {
        IBoardPiece& piece = *spawner->CreateNewCharacter(kBramble, 2, true,
                                                          std::make_shared<CharacterSettingData>(kBramble), {}, false);
        board->enemyChess().AddChess(index, piece, eCharacterState::OnChess);
        return piece;
    }
    // A tile lives in the world and goes through the camera, while a UI object needs just the
    // centre of its rectangle, see ScreenOf.
    engine::Vector2 ScreenOfTile(GroupType side, int index) {
        return engine::UiSpace::WorldToScreen(tiles->GetTile(side, index)->GetPos(), camera);
    }
    engine::Vector2 ScreenOf(engine::GameObject& object) {
        return engine::UiSpace::ScreenCenterOf(engine::RectTransform::Of(object));
    }
    /// Presses and holds for two frames (the card starts fading in on the second).
    void Press(engine::Vector2 at) {
        engine::Input::Post(engine::InputEvent::PointerDown(at));
        Step(2);
    }
    // Lifts the finger where it last was, so the release adds no movement, and gives the panel one
    // frame to react.
    void Release() {
        engine::Input::Post(engine::InputEvent::PointerUp(engine::PointerInput::Position()));
        Step(1);
    }
    bool IsOpen() { return panel->IsOpen(); }
    // Reads the side from the anchor: a left opening anchors the card at x = 0, and a different
    // value counts as Right. That holds for a closed card too, so check IsOpen as well.
    Dir Side() {
        return engine::RectTransform::Of(panel->GetGameObject()).AnchorMin().x == 0.0f ? Dir::Left : Dir::Right;
    }
    std::string Hp() { return panel->Text("HpValue")->text; }

    engine::Camera* camera = nullptr;
    HandSlot* slot = nullptr;
    CharacterBuyNode* offer = nullptr;
    PanelCharacterDetail* panel = nullptr;
};

TEST_F(CharacterDetailTest, APressWhileTheRoundChangesOrDuringACutInOpensNothing) {
    Enemy(4);
    flow->state = eGameState::RoundChanging;
    Press(ScreenOfTile(GroupType::Right, 4));
    EXPECT_FALSE(IsOpen());
    // The refused press is released as well, so that the next PointerDown begins a new press.
    Release();

    flow->state = eGameState::RoundInProgress;
    // A null first argument and an empty second one are enough to raise the event. The ASSERT
    // makes sure there is a cut-in for the press to be refused by.
    hub->StartSkillEvent(nullptr, {});
    ASSERT_TRUE(hub->isEventActivated());
    Press(ScreenOfTile(GroupType::Right, 4));
    EXPECT_FALSE(IsOpen());
    Release();
    hub->EndSkillEvent();

    // The same press at the same state, with the cut-in over. That it opens now shows that the
    // earlier presses did hit the piece and were refused.
    Press(ScreenOfTile(GroupType::Right, 4));
    EXPECT_TRUE(IsOpen());
}

TEST_F(CharacterDetailTest, InTheTutorialBattleAPressOnTheMaskOpensNothingUntilTheTutorialIsDone) {
    Enemy(4);
    panel->SetTutorialMethod();
    // The tutorial mask's own canvas, dark over the whole screen.
    engine::Canvas& mask = engine::test::MakeCanvas("UI_Hole", -10000);
    engine::test::MakeGraphic(mask.GetGameObject(), "Image_Top", {0, 0}, {1920, 1080});
    // Both passes press the same point through the same mask; the user's tutorial flag is the one
    // thing that changes, so it alone decides the result.
    for (const bool done : {false, true}) {
        User().tutorial = done;
        Press(ScreenOfTile(GroupType::Right, 4));
        EXPECT_EQ(IsOpen(), done) << (done ? "done" : "not done");
        Release();
        StepFor(1.0);
    }
}

TEST_F(CharacterDetailTest, TheSideFollowsTheFingerOffersOpenLeftAndTheBenchRight) {
    Enemy(4);
    IBoardPiece& mine = OnBoard(kCinder, 4);
    struct Case {
        const char* name;
        // A function and not a point, so the screen position is worked out when its case runs and
        // not when the table is built.
        std::function<engine::Vector2()> at;
        Dir side;
        int stars;
    };
    // Made but not put on the board; the slot holds it. Its three stars tell it from the enemy's
    // two and from the one star of the other two cases.
    IBoardPiece& bench = MakePiece(kBramble, 3);
    slot->SetCharacter(&bench);
    offer->serverData = User().Get_CharacterData(kCinder);
    offer->Rank = 1;
    // On the board the card opens on the side away from the finger: the enemy lanes at x = 1 give
    // Left, the player's at x = -1 give Right.
    const Case cases[] = {
        {"an enemy piece right of the centre", [&] { return ScreenOfTile(GroupType::Right, 4); }, Dir::Left, 2},
        {"the player's piece left of it", [&] { return ScreenOfTile(GroupType::Left, 4); }, Dir::Right, 1},
        {"a shop offer", [&] { return ScreenOf(offer->GetGameObject()); }, Dir::Left, 1},
        {"a bench character", [&] { return ScreenOf(slot->GetGameObject()); }, Dir::Right, 3},
    };
    for (const Case& c : cases) {
        Press(c.at());
        EXPECT_TRUE(IsOpen()) << c.name;
        EXPECT_EQ(Side(), c.side) << c.name;
        // With two stars, icons 0 and 1 must be lit and icon 2 dark, so a leftover star from an
        // earlier case is caught too.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(panel->RankShown(i), i < c.stars) << c.name << " star " << i;
        Release();
        // The card has to be gone before the next case presses. The slide out is over after 0.1875
        // s, as the last test shows, so 0.25 s is enough.
        StepFor(0.25);
        EXPECT_FALSE(IsOpen()) << c.name;
    }
    // This piece opened the card in the second case, so with the state still OnChess here, the
    // refusal below comes from the change of state.
    EXPECT_EQ(mine.CurState(), eCharacterState::OnChess);
    mine.SetCurState(eCharacterState::OnChessStageEnd);  // a piece not on the board opens nothing
    Press(ScreenOfTile(GroupType::Left, 4));
    EXPECT_FALSE(IsOpen());
    Release();
    Press(ScreenOfTile(GroupType::Left, 7));  // an empty tile
    EXPECT_FALSE(IsOpen());
}

TEST_F(CharacterDetailTest, ABoardPieceIsFollowedWhileOpenAndDroppedAtClose) {
    IBoardPiece& piece = OnBoard(kBramble, 4);
    const std::shared_ptr<BattleMode_Character>& core = piece.CoreData();
    // The fighter has listeners of its own, so the count after Close is compared with this number
    // and not with 0.
    const std::size_t own = Fighter(piece).callback_update_hp.Count();
    panel->Open(piece);
    EXPECT_EQ(Hp(), std::to_string(core->Cur_HP) + "/" + std::to_string(core->Max_HP()));
    // The values come from the notice and need not match the core: 50 of 200 must show as text and
    // as a slider at 0.25.
    Fighter(piece).callback_update_hp(50, 200, true);
    EXPECT_EQ(Hp(), "50/200");
    EXPECT_FLOAT_EQ(panel->SliderHp()->Value(), 0.25f);
    // MP is cut to a whole number, not rounded: 30.75 shows as 30 and not 31.
    Fighter(piece).callback_update_mp(30.75f, 100, false);
    EXPECT_EQ(panel->Text("MpValue")->text, "30/100");

    panel->Close();
    EXPECT_EQ(panel->curVisualCharacter(), nullptr);
    EXPECT_EQ(Fighter(piece).callback_update_hp.Count(), own);
    // With the piece dropped, the notice must leave the text at 50/200.
    Fighter(piece).callback_update_hp(10, 200, true);
    EXPECT_EQ(Hp(), "50/200");
}

TEST_F(CharacterDetailTest, AKnightWithTheBonusShowsItBesideItsHpAndAnOfferShowsFullBars) {
    IBoardPiece& knight = OnBoard(kBramble, 4);
    const std::shared_ptr<BattleMode_Character>& core = knight.CoreData();
    // The bonus is built by hand in two parts: the amount on the piece's core, and a left-side
    // condition in the director that lists this core as its member.
    core->SetHpSynergyAdd(120);
    auto& director = engine::GameObject::Create("Knights").AddComponent<KnightDirector>();
    auto members = std::make_shared<KnightCondition_HpIncrease::UnitList>(KnightCondition_HpIncrease::UnitList{core});
    director.Condition[0] = std::make_shared<KnightCondition_HpIncrease>(GroupType::Left, members, 1);
    panel->Open(knight);
    EXPECT_EQ(Hp(), std::to_string(core->Cur_HP) + "/" + std::to_string(core->Max_HP()) + " (+120)");
    // The notice carries just 90 and 180, so the panel has to add the bonus text again when it
    // updates.
    Fighter(knight).callback_update_hp(90, 180, true);
    EXPECT_EQ(Hp(), "90/180 (+120)");
    panel->Close();
    StepFor(0.25);

    // An offer has no live HP, so the two-star stat value stands on both sides of the slash and
    // the bars are full. The bonus must not show, although the condition still exists.
    panel->Open(User().Get_CharacterData(kBramble), 2);
    const int hp = static_cast<int>(User().Get_CharacterData(kBramble)->Get_Stats(Stats::HP, 2));
    EXPECT_EQ(Hp(), std::to_string(hp) + "/" + std::to_string(hp));
    EXPECT_FLOAT_EQ(panel->SliderHp()->Value(), 1.0f);
    EXPECT_FLOAT_EQ(panel->SliderMp()->Value(), 1.0f);
}

TEST_F(CharacterDetailTest, ReleasingDuringTheOpeningCompletesItThenSlidesOutFromFiftyInside) {
    Enemy(4);
    Press(ScreenOfTile(GroupType::Right, 4));
    // Press has already run two frames. Two more leave the fade part way, which the two alpha
    // checks confirm before the release.
    Step(2);
    ASSERT_EQ(Side(), Dir::Left);
    ASSERT_GT(panel->canvasGroup()->Alpha(), 0.0f);
    ASSERT_LT(panel->canvasGroup()->Alpha(), 1.0f);
    Release();
    engine::RectTransform& rect = engine::RectTransform::Of(panel->GetGameObject());
    // The release finishes the opening at once, and the slide out begins 50 further in than the
    // resting place, at 530.
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 480.0f + 50.0f);
    EXPECT_FALSE(panel->canvasGroup()->blocksRaycasts);
    // Six frames of 1/32 s. The card travels from 530 to 280, which is 250 in all, and is fully
    // faded at the end.
    StepFor(0.1875);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 480.0f - 200.0f);
    EXPECT_FLOAT_EQ(panel->canvasGroup()->Alpha(), 0.0f);
}

}  // namespace
}  // namespace plumvale::test
