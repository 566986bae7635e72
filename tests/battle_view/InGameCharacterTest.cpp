// The fighter piece: skin choice, anchors, placement on the board, states, spawn spots and its
// part in a cut-in.
#include <gtest/gtest.h>

#include "assets/AddressableTest.h"
#include "battle_view/ConditionStatus.h"
#include "battle_view/RankIcon.h"
#include "battle_view/SpineObject.h"
#include "engine/assets/registry/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "tests/battle_view/BattleViewSceneFixture.h"
#include "tests/battle_view/PieceTestSupport.h"
#include "ui/AudioFXManager.h"
#include "ui/UiComponentTypes.h"

namespace battle_view_test {
namespace {

using plumvale::CharacterSettingData;
using plumvale::eCharacterState;
using plumvale::InGameCharacter;

// Adds nothing to the shared scene fixture except a suite name of its own. Each test makes its own
// pieces and drives them directly, stepping the scene only where a fade, an animation or a removal
// needs time to pass.
class InGameCharacterTest : public BattleViewSceneTest {};

TEST_F(InGameCharacterTest, SkinChoiceTable) {
    // A hero with a fixed skin: the sample data has none, so one is made from a hero's row.
    const auto* bramble = plumvale::GameDataManager::Instance()->Get_CharacterInfo("hero_bramble");
    ASSERT_NE(bramble, nullptr);
    // A copy of the row, so the fixed skin given to it does not alter the game data that other
    // tests read.
    plumvale::CharacterDatas::CharacterInfo fixedHero = *bramble;
    fixedHero.spine_fixskin = "Summer";
    // One row of input and outcome. `fixedHeroRow` swaps in the altered hero row, and `error` says
    // whether the missing-skin message is expected along with the skin.
    struct Case {
        const char* id;
        const char* costume;
        bool fixedHeroRow;
        int rank;
        const char* skin;
        bool error;
    };
    // The rows show the order of choice. A fixed skin wins whatever the rank: "Green" at rank 2,
    // "Summer" at rank 3. The basic costume gives "Star" plus the rank, and so does an unknown
    // costume. The summer costume has one skin for ranks 1 and 3. A monster without a fixed skin
    // gets an empty name and the error.
    const Case cases[] = {
        {"mon_bat", "Basic", false, 1, "", true},
        {"mon_slime", "Basic", false, 2, "Green", false},
        {"hero_bramble", "Basic", true, 3, "Summer", false},
        {"hero_bramble", "cos_bramble_basic", false, 1, "Star1", false},
        {"hero_bramble", "cos_bramble_basic", false, 2, "Star2", false},
        {"hero_bramble", "cos_bramble_basic", false, 3, "Star3", false},
        {"hero_bramble", "no_such_costume", false, 2, "Star2", false},
        {"hero_bramble", "cos_bramble_summer", false, 1, "Summer", false},
        {"hero_bramble", "cos_bramble_summer", false, 3, "Summer", false},
    };
    for (const Case& c : cases) {
        CharacterSettingData data(c.id);
        data.cur_costume = c.costume;
        // The row is passed by address; `fixedHero` is declared outside the loop and so outlives
        // each `data` that is given it.
        if (c.fixedHeroRow) data.infodata(&fixedHero);
        // A fresh string for each row, so a message from one case cannot be mistaken for the next
        // one's.
        std::string error;
        EXPECT_EQ(InGameCharacter::ChooseSkin(data, c.rank, error), c.skin) << c.id << " " << c.costume << c.rank;
        // Checked in both directions: the message must appear where the row says so and must be
        // absent everywhere else.
        EXPECT_EQ(error == InGameCharacter::kNoSpineSkinError, c.error) << c.id;
    }
    EXPECT_TRUE(Logs().Contains("hero_bramble"));  // the fixed skin on a hero is noted with its id
}

TEST_F(InGameCharacterTest, AMonsterWithoutAFixedSkinLoadsNoSkeleton) {
    ExpectError(InGameCharacter::kNoSpineSkinError);
    auto& bat = MakeSetUpPiece<plumvale::EnemyCharacter>("mon_bat");
    // A missing skin does not stop set-up. The skeleton stays unloaded, but the piece still takes
    // its character id.
    EXPECT_FALSE(bat.Spine()->spineAnimation()->IsLoaded());
    EXPECT_EQ(bat.characterId, "mon_bat");
    auto& slime = MakeSetUpPiece<plumvale::EnemyCharacter>("mon_slime");
    EXPECT_EQ(slime.Spine()->spineAnimation()->State().Skin(), "Green");
    auto& hero = MakeSetUpPiece<plumvale::UserCharacter>("hero_bramble", 2, "cos_bramble_basic");
    EXPECT_EQ(hero.Spine()->spineAnimation()->State().Skin(), "Star2");
    EXPECT_EQ(hero.sortingGroup().SortingLayerName(), InGameCharacter::kSortingLayer);
    EXPECT_EQ(hero.sortingGroup().SortingOrder(), 3);
}

TEST_F(InGameCharacterTest, TheSpotAssetPlacesTheAnchorsBarsAndSpawnSpots) {
    auto& hero = MakeSetUpPiece<plumvale::UserCharacter>("hero_bramble");
    // The same asset is loaded again for comparison, so the test follows the sample data instead
    // of repeating its numbers.
    auto spot = Loader().LoadAsset<plumvale::CharacterSpotSO>("Ingame_Resources/Characters/hero_bramble/SpotSO.asset");
    for (int i = 0; i < 6; ++i) EXPECT_EQ(hero.SpotTransform(i)->LocalPosition(), spot->localpos_spots[i]) << i;
    EXPECT_FLOAT_EQ(hero.conditionStatus()->GetTransform().Position().y,
                    hero.SpotTransform(InGameCharacter::Top)->Position().y + 0.1f);
    auto& spawnParent = hero.SpotTransform(InGameCharacter::SpawnEffectPoints)->GetGameObject();
    // Asserted because the lines below reach for the child at index 1. The spots are numbered from
    // zero, so the second one is called SpawnSpot1.
    ASSERT_EQ(spawnParent.ChildCount(), 2u);
    EXPECT_EQ(spawnParent.GetChild(1).Name(), "SpawnSpot1");
    EXPECT_EQ(spawnParent.GetChild(1).GetTransform().LocalScale(), spot->SpawnSpots[1].localScale);
    // A spawn event of suffix 5 on two spots uses the second; 0 the first.
    EXPECT_EQ(hero.SpawnSpot(5), &spawnParent.GetChild(1).GetTransform());
    EXPECT_EQ(hero.SpawnSpot(0), &spawnParent.GetChild(0).GetTransform());
}

TEST_F(InGameCharacterTest, ATemplateWithoutAnAnchorIsRefusedAtSetUp) {
    // The last argument names the anchor that is left out of the otherwise usable piece.
    auto& piece = MakePiece<plumvale::EnemyCharacter>("BrokenPiece", {}, "ZoomPoint");
    ExpectError("\"BrokenPiece\" lacks the anchor ZoomPoint");
    auto spot = Loader().LoadAsset<plumvale::CharacterSpotSO>("Ingame_Resources/Characters/mon_slime/SpotSO.asset");
    // SetData reports the refusal by returning false, and the id stays empty, so a refused piece
    // does not pass for one that was set up.
    EXPECT_FALSE(piece.SetData(std::make_shared<CharacterSettingData>("mon_slime"), *spot, 1));
    EXPECT_TRUE(piece.characterId.empty());
}

// Takes a hero from the bench to tile 7 and then to tile 4, and checks which parts of the
// placement show are repeated. An enemy piece and a null cell follow at the end.
TEST_F(InGameCharacterTest, PlacementOnTileSevenAndMovesOnTheBoard) {
    auto& hero = MakeSetUpPiece<plumvale::UserCharacter>("hero_bramble");
    auto& cell = engine::GameObject::Create("Tile7").AddComponent<TestTile>();
    cell.index = 7;
    cell.GetTransform().SetPosition({2, 3, 1});
    auto& other = engine::GameObject::Create("Tile4").AddComponent<TestTile>();
    other.index = 4;
    auto* skeleton = hero.Spine()->spineAnimation();

    // Puts the hero on the bench, which makes the next SetTile a placement from the hand and not a
    // move on the board.
    hero.SetHand(0);
    hero.SetCurState(eCharacterState::OnChess);
    // From the bench: the Spawn voice is asked for (its clip is remote and not downloaded here).
    ExpectError("AudioFiles/Voice/hero_bramble/Spawn.wav");
    hero.SetTile(&cell);
    // The order is not the tile's index: tile 7 gives 4 here, and tile 4 gives 4 again below.
    EXPECT_EQ(hero.sortingGroup().SortingOrder(), 4);
    // The piece stands half a unit below its cell's position: y = 3 becomes 2.5, with x and z
    // unchanged.
    EXPECT_EQ(hero.GetTransform().Position(), (engine::Vector3{2, 2.5f, 1}));
    EXPECT_EQ(skeleton->State().Current()->animation, "Spawn");
    EXPECT_EQ(labels_->CurrentFrameCount(hero), 1u);
    // The rank icon fades in. After 0.25 s it need only be partly visible; after 2 s more it must
    // be fully opaque.
    StepFor(0.25);
    EXPECT_GT(hero.rankIcon()->Alpha(), 0.0f);
    StepFor(2.0);
    EXPECT_EQ(skeleton->State().Current()->animation, "Idle");  // back to rest after Spawn
    EXPECT_EQ(hero.rankIcon()->Alpha(), 1.0f);
    // Missing voice clips are logged, so the number of these errors tells how often the voice was
    // asked for. It must not grow during the move below.
    const std::size_t voiceErrors = Logs().Count(engine::LogLevel::Error, "Voice/hero_bramble/Spawn.wav");

    // A move on the board plays the placement show again, but no voice.
    hero.rankIcon()->SetVisible(false);
    hero.SetCurState(eCharacterState::OnChess);  // the scene sets the state before each placement
    hero.SetTile(&other);
    EXPECT_EQ(hero.sortingGroup().SortingOrder(), 4);
    EXPECT_EQ(skeleton->State().Current()->animation, "Spawn");
    EXPECT_EQ(labels_->CurrentFrameCount(hero), 1u);
    StepFor(0.25);
    EXPECT_GT(hero.rankIcon()->Alpha(), 0.0f);
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error, "Voice/hero_bramble/Spawn.wav"), voiceErrors);

    // An enemy piece never asks for a voice; a null cell is refused.
    auto& slime = MakeSetUpPiece<plumvale::EnemyCharacter>("mon_slime");
    slime.SetCurState(eCharacterState::OnChess);
    slime.SetTile(&other);
    // This search is wider than the one that gave `voiceErrors`, as it takes in any voice. Equal
    // numbers mean that nothing but the hero's Spawn voice was ever asked for.
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error, "Voice/"), voiceErrors);
    EXPECT_THROW(slime.SetTile(nullptr), std::invalid_argument);
}

// PreState remembers where a piece was before it was disabled, so the test looks at it after each
// change of state.
TEST_F(InGameCharacterTest, StatesHideTheBodyAndDisableTwiceKeepsThePreviousState) {
    auto& hero = MakeSetUpPiece<plumvale::UserCharacter>("hero_bramble");
    auto* skeleton = hero.Spine()->spineAnimation();
    hero.SetCurState(eCharacterState::OnChess);
    EXPECT_EQ(skeleton->State().Tint().a, 1.0f);
    int auraShown = 0;
    int auraHidden = 0;
    hero.callback_aura_visible = [&] { ++auraShown; };
    hero.callback_aura_invisible = [&] { ++auraHidden; };
    hero.SetCurState(eCharacterState::Disable);
    // The second Disable must not overwrite the remembered OnChess with Disable. The aura callback
    // is still called each time, which is why `auraHidden` reaches 2.
    hero.SetCurState(eCharacterState::Disable);
    EXPECT_EQ(hero.PreState(), eCharacterState::OnChess);
    EXPECT_EQ(skeleton->State().Tint().a, 0.0f);
    EXPECT_EQ(auraHidden, 2);
    hero.SetCurState(eCharacterState::OnChess);
    EXPECT_EQ(hero.PreState(), eCharacterState::OnChess);  // leaving Disable keeps the state before it
    EXPECT_EQ(auraShown, 1);
    hero.SetHand(2);
    EXPECT_EQ(hero.handIndex, 2);
    EXPECT_EQ(hero.PreState(), eCharacterState::OnChess);
    // No tile was ever set on this hero, so releasing must also work without one. It leaves the
    // piece disabled.
    hero.ReleaseTile();
    EXPECT_EQ(hero.curState(), eCharacterState::Disable);
    EXPECT_EQ(hero.GetTile(), nullptr);
}

TEST_F(InGameCharacterTest, RoundStartBindsTheBarsAndFollowsCutInsAndSkillTime) {
    auto& slime = MakeSetUpPiece<plumvale::EnemyCharacter>("mon_slime");
    auto placed = PlaceUnit(plumvale::GroupType::Right, 0, "mon_slime");
    // HP is lowered before the unit is bound, so SetCoreData itself has to bring the bar to half
    // its width. HP is a whole number, and half of an odd maximum is not exact, so the width is
    // compared with a tolerance.
    placed.unit->Cur_HP = placed.unit->Max_HP() / 2;
    slime.SetCoreData(placed.unit);
    auto* bars = slime.conditionStatus();
    EXPECT_NEAR(bars->HpProgress()->size.x, 0.5f * bars->size_x, 0.01f);
    slime.SetPrePareRound();
    EXPECT_TRUE(bars->HpProgress()->Enabled());
    // Round start enters the piece in the hub and makes it follow the battle's time. The cut-in
    // checks below depend on the first of these.
    slime.OnRoundStart();
    EXPECT_TRUE(hub_->Exist(slime));
    EXPECT_EQ(time_->FollowerCount(), 1u);
    EXPECT_NE(slime.buffIcons(), nullptr);  // an enemy piece shows its statuses on its own row

    // A bystander hides its body and bars; the end shows the bars of a living piece again.
    hub_->StartSkillEvent(nullptr, {});
    EXPECT_EQ(slime.Spine()->spineAnimation()->State().Tint().a, 0.0f);
    EXPECT_FALSE(bars->HpProgress()->Enabled());
    hub_->EndSkillEvent();
    EXPECT_EQ(slime.Spine()->spineAnimation()->State().Tint().a, 1.0f);
    EXPECT_TRUE(bars->HpProgress()->Enabled());

    // As a target it keeps its bars and moves on skill time.
    hub_->StartSkillEvent(nullptr, {&slime});
    EXPECT_TRUE(bars->HpProgress()->Enabled());
    EXPECT_TRUE(slime.Spine()->IsUnscaled());
    hub_->EndSkillEvent();
    EXPECT_FALSE(slime.Spine()->IsUnscaled());
}

TEST_F(InGameCharacterTest, TheLoadersDeveloperCheckPutsAPieceUnderItselfAndReleasesIt) {
    // The types must be registered before the lookup below, or Find would have nothing to return
    // for this name.
    plumvale::RegisterUiComponentTypes();  // the check is a component files may hold
    const engine::ComponentType* type = engine::ComponentRegistry::Find("AddressableTest");
    ASSERT_NE(type, nullptr);
    auto& check = engine::GameObject::Create("Check").AddComponent<plumvale::AddressableTest>();
    // The operation is found by its registered name, so this string has to match the registration
    // letter for letter, including its spelling. The empty braces mean no arguments.
    type->FindOperation("Instanitate")->invoke(check, {});
    ASSERT_EQ(check.GetGameObject().ChildCount(), 1u);
    engine::GameObject& piece = check.GetGameObject().GetChild(0);
    EXPECT_NE(piece.GetComponent<plumvale::UserCharacter>(), nullptr);
    EXPECT_TRUE(Loader().IsCached(plumvale::AddressableTest::kTemplate));

    type->FindOperation("Release")->invoke(check, {});
    // The released piece leaves its parent only once a frame has passed, so the child count is
    // read after the step.
    Step(1);
    EXPECT_EQ(check.GetGameObject().ChildCount(), 0u);
    check.Release();  // nothing left to release
    // Release gives up the piece, not the template it was made from, which stays in the loader's
    // cache even after the second call.
    EXPECT_TRUE(Loader().IsCached(plumvale::AddressableTest::kTemplate));
}

}  // namespace
}  // namespace battle_view_test
