// Board tiles: numbering, the run-time layout and the entry and round directing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle_view/SceneLookup.h"
#include "battle_view/TileManager.h"
#include "engine/core/Copyable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/fixture/EngineTest.h"

namespace battle_view_test {
namespace {

using plumvale::GroupType;
using plumvale::TileGridPos;
using plumvale::TileManager;

/// A cell that records what the manager asks of it, with the time of each spawn.
class TestCell final : public engine::Copyable<TestCell>, public plumvale::ITileCell {
public:
    // Stays at -1 until Initialize runs, a value that no real row or lane has.
    engine::Vector2 tileNum{-1.0f, -1.0f};
    engine::Color color{};
    // Optional and shared: several cells can write to one list, which then shows their order
    // relative to each other. A null pointer means that the cell records only its own spawn times.
    std::vector<std::string>* log = nullptr;
    std::vector<double> spawns;
    int shown = 0;
    int hidden = 0;

    void Initialize(engine::GameObject* parent, engine::Vector2 num, engine::Vector3 localPosition,
                    engine::Color c) override {
        tileNum = num;
        color = c;
        // The parent is set first, and the position is then given relative to it, so the cell is
        // placed from its lane anchor and not from the world origin.
        GetGameObject().SetParent(parent, false);
        GetGameObject().GetTransform().SetLocalPosition(localPosition);
    }
    void SetTileVisible() override { ++shown; }
    void SetTileHide() override { ++hidden; }
    void PlaySpawn() override {
        // The cell switches itself on. ResetDirecting leaves the cells inactive, and the directing
        // test expects them active after their spawn.
        GetGameObject().SetActive(true);
        spawns.push_back(engine::Time::ScaledTime());
        if (log != nullptr) log->push_back(GetGameObject().Name());
    }
};

class TileManagerTest : public engine::test::EngineTest {
protected:
    /// A manager whose layout SpanwTile built under three lane anchors per half.
    TileManager& Built() {
        // The manager looks the anchors up by name, one per lane for each side, so they must exist
        // before SpanwTile is called.
        for (int y = 0; y < 3; ++y) {
            engine::GameObject::Create("UserSide" + std::to_string(y)).GetTransform().SetPosition({0, -1.0f * y, 0});
            engine::GameObject::Create("EnemySide" + std::to_string(y))
                .GetTransform()
                .SetPosition({1.0f, -1.0f * y, 0});
        }
        auto& prefab = engine::GameObject::Create("TilePrefab");
        // The manager works through the ITileCell interface, so the prefab has to carry a
        // component that implements it. The copies then record their calls as TestCells.
        prefab.AddComponent<TestCell>();
        prefab.SetActive(false);
        auto& manager = engine::GameObject::Create("TileManager").AddComponent<TileManager>();
        manager.TilePrefab = prefab;
        manager.color_usertile = engine::Color(0.0f, 0.0f, 1.0f, 1.0f);
        manager.color_enemytile = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
        manager.SpanwTile();
        return manager;
    }
    // Gives null when the manager has no such tile, since a dynamic_cast of a null pointer is
    // null.
    static TestCell* Cell(TileManager& manager, GroupType side, int number) {
        return dynamic_cast<TestCell*>(manager.GetTile(side, number));
    }
};

// A cell number is row * 3 + lane, counted from 0: 7 is row 2, lane 1, and 11 is row 3, lane 2.
// Object names count from 1, so cell 7 is called UserTile_8. Number 12 is past the end and gives
// null.
TEST_F(TileManagerTest, NumbersAndGridPositionsNameTheSameCell) {
    auto& manager = Built();
    TestCell* byNumber = Cell(manager, GroupType::Left, 7);
    ASSERT_NE(byNumber, nullptr);
    EXPECT_EQ(manager.GetTile(GroupType::Left, TileGridPos{2, 1}), byNumber);
    EXPECT_EQ(byNumber->GetGameObject().Name(), "UserTile_8");
    EXPECT_EQ(byNumber->GetGameObject().Tag(), "UserTile");
    EXPECT_EQ(Cell(manager, GroupType::Right, 7)->GetGameObject().Name(), "EnemyTile_8");
    EXPECT_EQ(Cell(manager, GroupType::Right, 7)->GetGameObject().Tag(), "EnemyTile");
    EXPECT_EQ(TileManager::IndexToPos(11), (TileGridPos{3, 2}));
    EXPECT_EQ(TileManager::IndexToPos(0), (TileGridPos{0, 0}));
    EXPECT_EQ(manager.GetTile(GroupType::Left, 12), nullptr);
    EXPECT_EQ(manager.GetTile(GroupType::None, 0), nullptr);
}

TEST_F(TileManagerTest, TheLayoutRunsAwayFromEachLaneAnchorMirroredForThePlayer) {
    auto& manager = Built();
    TestCell* user = Cell(manager, GroupType::Left, 10);  // row 3, lane 1
    TestCell* enemy = Cell(manager, GroupType::Right, 10);
    EXPECT_EQ(user->tileNum, (engine::Vector2{3.0f, 1.0f}));
    EXPECT_EQ(user->GetGameObject().Parent()->Name(), "UserSide1");
    EXPECT_EQ(enemy->GetGameObject().Parent()->Name(), "EnemySide1");
    // Both halves use the same distance from the anchor with opposite signs. The player's cells
    // are also flipped through a scale of -1 in x.
    EXPECT_NEAR(user->GetGameObject().GetTransform().LocalPosition().x, -3.06f, 1e-5f);
    EXPECT_NEAR(enemy->GetGameObject().GetTransform().LocalPosition().x, 3.06f, 1e-5f);
    EXPECT_EQ(user->GetGameObject().GetTransform().LocalScale().x, -1.0f);
    EXPECT_EQ(enemy->GetGameObject().GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(user->color.b, 1.0f);
    EXPECT_EQ(enemy->color.r, 1.0f);
}

TEST_F(TileManagerTest, StageInitPlaysTwelvePairsFrontRowFirstOneEverySpawnDelay) {
    // Frames of 0.005 s make the spawn delay of 0.05 s ten frames long, so neighbouring pairs are
    // clearly apart in time.
    SetFrameStep(1.0 / 200.0);
    auto& manager = Built();
    manager.SpawnDelay = 0.05f;
    std::vector<std::string> order;
    for (int n = 0; n < 12; ++n) {
        Cell(manager, GroupType::Left, n)->log = &order;
        Cell(manager, GroupType::Right, n)->log = &order;
    }
    // Sent by method name, and the step to play travels in a std::any. The type inside must be
    // eDirectingType itself for the receiver to get it out again.
    manager.GetGameObject().SendMessage("ResetDirecting");
    EXPECT_FALSE(Cell(manager, GroupType::Left, 0)->GetGameObject().ActiveSelf());
    const double start = engine::Time::ScaledTime();
    manager.GetGameObject().SendMessage("PlayDirecting", std::any(plumvale::eDirectingType::StageInit));
    // The last pair is due at 11 * 0.05 = 0.55 s, so 0.7 s leaves room for it and for any extra
    // spawn, which the size check would catch.
    StepFor(0.7);
    std::vector<std::string> expected;
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 3; ++y) {
            // Within a pair the player's tile comes before the enemy's. For x = 1 and y = 0 the
            // names are UserTile_4 and EnemyTile_4.
            expected.push_back("UserTile_" + std::to_string(x * 3 + y + 1));
            expected.push_back("EnemyTile_" + std::to_string(x * 3 + y + 1));
        }
    }
    EXPECT_EQ(order, expected);
    for (int n = 0; n < 12; ++n) {
        for (GroupType side : {GroupType::Left, GroupType::Right}) {
            TestCell* cell = Cell(manager, side, n);
            ASSERT_EQ(cell->spawns.size(), 1u) << n;
            // Pair n starts n delays after the first. A spawn can happen only on a frame, hence
            // one frame of tolerance, and the small extra amount absorbs rounding.
            EXPECT_NEAR(cell->spawns[0] - start, 0.05 * n, FrameStep() + 1e-6) << n;
            EXPECT_TRUE(cell->GetGameObject().ActiveSelf());
        }
    }
}

// The counts are read after all four calls: one hide, one show and no spawn for each cell. Had a
// victory or defeat touched the cells as well, a count would be 2.
TEST_F(TileManagerTest, RoundsFadeTheCellsAndTheResultsLeaveThemAlone) {
    auto& manager = Built();
    manager.PlayDirecting(plumvale::eDirectingType::RoundStart);
    manager.PlayDirecting(plumvale::eDirectingType::Defeat);
    manager.PlayDirecting(plumvale::eDirectingType::Victory);
    manager.PlayDirecting(plumvale::eDirectingType::SetNextRound);
    for (int n = 0; n < 12; ++n) {
        for (GroupType side : {GroupType::Left, GroupType::Right}) {
            EXPECT_EQ(Cell(manager, side, n)->hidden, 1);
            EXPECT_EQ(Cell(manager, side, n)->shown, 1);
            EXPECT_TRUE(Cell(manager, side, n)->spawns.empty());
        }
    }
}

// SpanwTile is not called here. The grid is filled from the list set in the scene, where the
// position in the list is the cell number, so entry 7 is row 2, lane 1. The enemy list stays empty
// and its lookups give null.
TEST_F(TileManagerTest, TheGridComesFromTheSceneListsInCellNumberOrder) {
    auto& manager = engine::GameObject::Create("TileManager").AddComponent<TileManager>();
    std::vector<TestCell*> cells;
    for (int n = 0; n < 12; ++n) {
        auto& cell = engine::GameObject::Create("Cell" + std::to_string(n)).AddComponent<TestCell>();
        cells.push_back(&cell);
        manager.usertilelist.push_back(plumvale::RefTo<plumvale::ITileCell>(cell));
    }
    EXPECT_EQ(manager.GetTile(GroupType::Left, TileGridPos{2, 1}), cells[7]);
    EXPECT_EQ(manager.GetTile(GroupType::Right, 7), nullptr);
}

TEST_F(TileManagerTest, AMissingLaneAnchorBuildsNothing) {
    auto& prefab = engine::GameObject::Create("TilePrefab");
    prefab.AddComponent<TestCell>();
    auto& manager = engine::GameObject::Create("TileManager").AddComponent<TileManager>();
    manager.TilePrefab = prefab;
    // No anchor exists, so the first one already fails. The manager then builds no tiles at all,
    // not even for part of the board.
    ExpectError("lane anchor 0 is missing");
    manager.SpanwTile();
    EXPECT_EQ(manager.GetTile(GroupType::Left, 0), nullptr);
}

}  // namespace
}  // namespace battle_view_test
