// Tests of the board tiles: grid index, fades on scaled time, focus, set-up order.
#include <gtest/gtest.h>

#include "battle_scene/CharacterTile.h"
#include "battle_scene/HeadlessBoardTiles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/SpriteRenderer.h"
#include "tests/support/fixture/EngineTest.h"

namespace plumvale::test {
namespace {

// Checks the board tiles one by one and as a full board. A fade moves a tile's Alpha in steps and
// writes it into the sprites' colours, while focus writes the colour directly, so the next fade
// step overwrites it. Most tests make a tile with MakeTile, start a fade and step frames, then
// compare Alpha with the sprite colours.
class CharacterTileTest : public engine::test::EngineTest {
protected:
    /// A tile with a main sprite child and an outline, at `alpha`.
    CharacterTile& MakeTile(float alpha) {
        auto& object = engine::GameObject::Create("Tile");
        object.AddComponent<engine::SpriteRenderer>();
        auto& background = engine::GameObject::Create("TileBackground", &object).AddComponent<engine::SpriteRenderer>();
        engine::GameObject::Create("TileOutline", &object).AddComponent<engine::SpriteRenderer>();
        background.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
        // The tile is handed no sprites and finds the two children itself, so they are made first.
        auto& tile = object.AddComponent<CharacterTile>();
        tile.Alpha = alpha;
        return tile;
    }
};

TEST_F(CharacterTileTest, IndexIsRowTimesThreePlusLane) {
    auto& board = engine::GameObject::Create("Tiles").AddComponent<HeadlessBoardTiles>();
    struct Case {
        TilePos pos;
        int index;
    };
    // The row comes first in TilePos: {3, 2} gives 3 * 3 + 2 = 11, the last index of a side.
    for (const Case& c : {Case{{3, 2}, 11}, Case{{0, 0}, 0}, Case{{2, 1}, 7}}) {
        CharacterTile* tile = board.GetTile(GroupType::Left, c.pos);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->GetTileIndex(), c.index);
        EXPECT_EQ(board.GetTile(GroupType::Left, c.index), tile);
        EXPECT_EQ(IndexToPos(c.index), c.pos);
    }
    // Object names count from 1 and indices from 0, so index 7 is called UserTile_8.
    EXPECT_EQ(board.GetTile(GroupType::Left, 7)->GetGameObject().Name(), "UserTile_8");
    EXPECT_EQ(board.GetTile(GroupType::Right, 7)->GetGameObject().Tag(), "EnemyTile");
    EXPECT_EQ(board.GetTile(GroupType::Left, 12), nullptr);
}

TEST_F(CharacterTileTest, FadeInFromZeroTakesAboutOneSecondOfScaledTime) {
    CharacterTile& tile = MakeTile(0.0f);
    tile.SetTileVisible();
    StepFor(0.5);
    EXPECT_GT(tile.Alpha, 0.3f);
    EXPECT_LT(tile.Alpha, 0.7f);
    StepFor(0.5);
    // Alpha moves in fixed steps, so after one second it may still be one step away from 1.
    EXPECT_NEAR(tile.Alpha, 1.0f, CharacterTile::kFadeStep);
    Step(2);
    EXPECT_GE(tile.Alpha, 1.0f);
    // The last step may carry Alpha past 1, but by less than one step.
    EXPECT_LT(tile.Alpha, 1.0f + CharacterTile::kFadeStep);
    auto* outline = tile.render_outline.Get();
    ASSERT_NE(outline, nullptr);
    EXPECT_FLOAT_EQ(outline->GetColor().a, tile.Alpha);
    // The fade changes the alpha and leaves the colour: red is still the 0.2 from MakeTile.
    EXPECT_FLOAT_EQ(tile.render_main->GetColor().r, 0.2f);
}

TEST_F(CharacterTileTest, FadeDoesNotAdvanceAtTimeScaleZero) {
    CharacterTile& tile = MakeTile(1.0f);
    tile.SetTileHide();
    // Read after the call, so that a step taken inside SetTileHide does not count as movement
    // while time stands still.
    const float afterFirstStep = tile.Alpha;
    engine::Time::SetTimeScale(0.0f);
    StepFor(2.0);
    EXPECT_FLOAT_EQ(tile.Alpha, afterFirstStep);
    engine::Time::SetTimeScale(1.0f);
    // The fade was paused and not dropped. 64 frames are 2 s, about twice what a full fade needs.
    ASSERT_TRUE(RunUntil(64, [&] { return tile.Alpha <= 0.0f; }));
}

TEST_F(CharacterTileTest, FadeInAtFullAlphaChangesNothing) {
    CharacterTile& tile = MakeTile(1.0f);
    tile.SetTileVisible();
    Step(4);
    EXPECT_FLOAT_EQ(tile.Alpha, 1.0f);
}

TEST_F(CharacterTileTest, FocusOffRestoresTheFullBaseColourUntilTheNextFadeStep) {
    CharacterTile& tile = MakeTile(1.0f);
    tile.focusColor = {1.0f, 1.0f, 0.0f, 1.0f};
    tile.SetTileHide();
    Step(8);
    tile.SetTileFocus(true);
    // The base blue is 0.6 and the focus blue 0, so 0 proves that the focus colour is on.
    EXPECT_FLOAT_EQ(tile.render_main->GetColor().b, 0.0f);
    tile.SetTileFocus(false);
    // Full alpha, although Alpha has been falling for eight frames; the next fade step puts the
    // faded value back.
    EXPECT_FLOAT_EQ(tile.render_main->GetColor().a, 1.0f);
    Step(1);
    EXPECT_FLOAT_EQ(tile.render_main->GetColor().a, tile.Alpha);
    EXPECT_LT(tile.Alpha, 1.0f);
}

TEST_F(CharacterTileTest, InitializeRunsTheSetUpFirstSoTheSideColourHolds) {
    auto& parent = engine::GameObject::Create("UserSide0");
    auto& object = engine::GameObject::Create("Tile");
    // Initialize has to run the set-up itself here. If the set-up ran later, on activation, it
    // would take the sprite's own 0.9 grey as the base colour and the side colour would be lost.
    object.SetActive(false);  // not awake yet
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.SetColor({0.9f, 0.9f, 0.9f, 0.5f});
    auto& tile = object.AddComponent<CharacterTile>();
    tile.Initialize(&parent, {1.0f, 2.0f}, {-1.02f, 0.0f, 0.0f}, {0.1f, 0.2f, 0.3f, 1.0f});
    object.SetActive(true);
    EXPECT_FLOAT_EQ(sprite.GetColor().r, 0.1f);
    EXPECT_FLOAT_EQ(tile.baseColor.a, 1.0f);
    // Row 1, lane 2: 1 * 3 + 2 = 5.
    EXPECT_EQ(tile.GetTileIndex(), 5);
    EXPECT_EQ(object.Parent(), &parent);
}

TEST_F(CharacterTileTest, ACopiedTileFadesItsOwnSprites) {
    CharacterTile& original = MakeTile(1.0f);
    engine::GameObject& copyObject = GetEngine().Instantiate(original.GetGameObject());
    auto* copy = copyObject.GetComponent<CharacterTile>();
    ASSERT_NE(copy, nullptr);
    // The copy must point at its own children. With the original's references kept, hiding the
    // copy would fade the original.
    EXPECT_EQ(&copy->render_main->GetGameObject(), copyObject.FindChild("TileBackground"));
    EXPECT_EQ(&copy->render_outline->GetGameObject(), copyObject.FindChild("TileOutline"));
    copy->SetTileHide();
    Step(4);
    EXPECT_LT(copy->render_main->GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(original.render_main->GetColor().a, 1.0f);
}

}  // namespace
}  // namespace plumvale::test
