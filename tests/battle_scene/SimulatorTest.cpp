// The simulator entry on a headless board: the definitions wait, the dead left out, and the fight
// held until both sides have their visuals.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assets/AddressablesManager.h"
#include "battle/BattleMode_Character.h"
#include "battle/BattleMode_CharacterGroup.h"
#include "battle/BattleMode_Core.h"
#include "battle_scene/DirectingGraph.h"
#include "battle_scene/DirectingManager.h"
#include "battle_scene/FighterBoardPiece.h"
#include "battle_scene/HeadlessBoardTiles.h"
#include "battle_scene/HeadlessPiece.h"
#include "battle_scene/InGameCharacterManager.h"
#include "battle_scene/InGameFlowManager.h"
#include "battle_scene/MazeResultCallbacks.h"
#include "battle_scene/RoundFlowEntries.h"
#include "battle_scene/StageResultCallbacks.h"
#include "battle_scene/VisualSimulatorLoader.h"
#include "battle_view/FighterReactions.h"
#include "battle_view/InGameCharacter.h"
#include "engine/assets/Assets.h"
#include "tests/battle/BattleTestSupport.h"
#include "tests/battle_scene/BattleSceneFixture.h"
#include "tests/support/fixture/EngineTest.h"
#include "ui/AudioFXManager.h"

namespace plumvale::test {
namespace {

// Puts a real InGameFlowManager and a SimulatorEntry on one object, on top of the board and
// spawner of the base fixture. Tests either call the entry directly, to watch placement and start
// apart, or go through the flow, to see the game state change as well.
class SimulatorTest : public BattleSceneTest {
protected:
    void SetUp() override {
        BattleSceneTest::SetUp();
        ASSERT_TRUE(engine::Assets::OpenCatalogue(AddressablesManager::CatalogueFolder()));
        AudioFXManager::Instance()->SetIsOn(false);  // the voices are a remote download
        // The base fixture's flow object goes before the real one is created, and its pointer is
        // cleared because it would dangle. The single step afterwards lets the exchange settle
        // before a test begins.
        engine::Destroy(flow->GetGameObject());
        flow = nullptr;
        game_ = &engine::GameObject::Create("Flow").AddComponent<InGameFlowManager>();
        entry_ = &game_->GetGameObject().AddComponent<SimulatorEntry>();
        Step(1);
    }

    /// A group of `ids` at positions 0, 1, ...; a listed dead one has 0 HP.
    static std::shared_ptr<BattleMode_CharacterGroup> Group(GroupType side, const std::vector<std::string>& ids,
                                                            const std::vector<std::string>& dead = {}) {
        auto group = std::make_shared<BattleMode_CharacterGroup>(side);
        int index = 0;
        for (const std::string& id : ids) {
            auto data = std::make_shared<CharacterSettingData>(id);
            auto character = std::make_shared<BattleMode_Character>(data, 1);
            character->uid = id;
            character->PositionIndex = index;
            // PositionIndex and the index given to AddCharacter must be the same number; the
            // increment comes after both uses, so the first id gets 0 in each.
            group->AddCharacter(character, index++);
            for (const std::string& gone : dead) {
                // The HP is cleared after the character has joined the group, so a dead member
                // still counts as part of it. Matching is by id: if an id occurred twice in the
                // group, naming it once in dead would kill both copies.
                if (gone == id) character->Cur_HP = 0;
            }
        }
        return group;
    }

    InGameFlowManager* game_ = nullptr;
    SimulatorEntry* entry_ = nullptr;
};

TEST_F(SimulatorTest, BothSidesArePlacedWithoutTheDeadAndTheFightStartsOnceEachHasItsVisual) {
    // Headless pieces have no visual of their own: the test hands them out one side at a time.
    auto left = Group(GroupType::Left, {kBramble, kCinder}, {kCinder});
    auto right = Group(GroupType::Right, {kCinder});
    // Calls the entry itself rather than the flow, so that placement can be checked while the
    // fight is still held back.
    entry_->OnStartSimulator(*game_, left, right);
    Step(4);
    // The left group has two members, but the Cinder with 0 HP gets no piece, which leaves one on
    // each side.
    EXPECT_EQ(board->userChess().GetChessCount(), 1);
    EXPECT_EQ(board->enemyChess().GetChessCount(), 1);
    EXPECT_EQ(board->userChess().preMadeGroup, left);
    EXPECT_EQ(board->enemyChess().preMadeGroup, right);
    EXPECT_EQ(left->Get_AllCharacter(false).size(), 2u) << "placing adds no second logic character";
    // The piece must point at the very character object the caller supplied, not at an equal copy;
    // otherwise the visual set on the group's character below would not belong to the fighter on
    // the board.
    EXPECT_EQ(board->userChess().GetAllChess()[0]->CoreData(), left->Get_AllCharacter(false)[0]);
    EXPECT_EQ(entry_->Core(), nullptr);

    auto leftVisual = std::make_shared<RecordingVisual>();
    auto rightVisual = std::make_shared<RecordingVisual>();
    // The visuals are handed out left side first with steps in between, so a start that checked
    // just one side would show up as a core at the next expectation. The local shared pointers
    // keep both visuals alive to the end of the test.
    left->Get_AllCharacter(true)[0]->visual = leftVisual;
    Step(4);
    EXPECT_EQ(entry_->Core(), nullptr) << "the enemy side has no visual yet";
    right->Get_AllCharacter(true)[0]->visual = rightVisual;
    EXPECT_TRUE(RunUntil(8, [&] { return entry_->Core() != nullptr; }));
}

TEST_F(SimulatorTest, TheFlowsEntryFightsInItsBattleStateAndTheHitsReachTheFightersVisuals) {
    // Fighter pieces bring their own visuals, so here the fight starts without the test handing
    // any out.
    spawner->SetPieceFactory(std::make_unique<FighterPieceFactory>());
    auto left = Group(GroupType::Left, {kCinder});
    auto right = Group(GroupType::Right, {"mon_slime"});
    ASSERT_EQ(game_->curGameState(), eGameState::PrePareRound);
    game_->OnStartSimulator(left, right);
    ASSERT_TRUE(RunUntil(16, [&] { return game_->IsBattleActive(); }));
    EXPECT_EQ(game_->curGameState(), eGameState::RoundInProgress);
    // The entry made in SetUp sits on the flow's own object, and the flow's call has to go through
    // that one: both must then report the same core.
    EXPECT_EQ(entry_->Core(), game_->battleCore) << "the flow owns the simulated fight";

    ASSERT_EQ(board->userChess().GetChessCount(), 1);
    ASSERT_EQ(board->enemyChess().GetChessCount(), 1);
    IBoardPiece& hero = *board->userChess().GetAllChess()[0];
    IBoardPiece& slime = *board->enemyChess().GetAllChess()[0];
    // Ties the three views of a fighter together: the piece's FighterReactions is the visual its
    // combatant holds, and the piece's core data is that combatant. Hits computed by the logic can
    // reach the right piece only while both links hold.
    for (auto [piece, unit] :
         {std::pair{&hero, left->Get_AllCharacter(false)[0]}, std::pair{&slime, right->Get_AllCharacter(false)[0]}}) {
        auto* reactions = piece->PieceObject().GetComponent<FighterReactions>();
        ASSERT_NE(reactions, nullptr);
        EXPECT_EQ(unit->visual.Peek(), reactions) << "the piece is its combatant's visual";
        EXPECT_EQ(piece->CoreData(), unit);
    }
    auto* slimeFighter = slime.PieceObject().GetComponent<InGameCharacter>();
    ASSERT_NE(slimeFighter, nullptr);
    std::vector<int> slimeHp;
    // The callback writes to a local vector by reference. It is therefore cleared at the end of
    // the test, before the vector goes out of scope, since the slime's component can outlive it.
    slimeFighter->callback_update_hp.Add([&](int cur, int, bool) { slimeHp.push_back(cur); });

    // The hero outclasses the slime: its hits land on the slime's piece until it dies.
    ASSERT_TRUE(RunUntil(4000, [&] { return !game_->IsBattleActive(); }));
    EXPECT_TRUE(Logs().Contains("Simulator end, wiped out: Right"));
    ASSERT_FALSE(slimeHp.empty());
    // Earlier entries depend on the damage dealt, so just the last one is fixed: the lethal hit
    // must be reported as 0, not as a negative number or the value before it.
    EXPECT_EQ(slimeHp.back(), 0);
    EXPECT_TRUE(slime.PieceObject().GetComponent<FighterReactions>()->IsDying());
    // Dying and hidden are separate stages. IsDying already holds when the fight ends, while the
    // Disable state may take up to 200 further steps, so it is waited for.
    EXPECT_TRUE(RunUntil(200, [&] { return slime.CurState() == eCharacterState::Disable; })) << "the death ends hidden";
    EXPECT_EQ(hero.CurState(), eCharacterState::OnChess);
    EXPECT_EQ(game_->curGameState(), eGameState::RoundInProgress) << "no round end or result follows";
    slimeFighter->callback_update_hp.Clear();
}

TEST_F(SimulatorTest, TheStartWaitsForPiecesWithVisualsAndForEveryDefinition) {
    struct Case {
        const char* name;
        bool fighters;
        std::vector<std::string> right;
        int placedEnemies;
    };
    // Each case breaks one of the two conditions. With an unknown id on the right, even the Cinder
    // beside it is not placed, so the count is 0. With known ids but headless pieces, placement
    // succeeds and gives 1, yet no core is created.
    const std::vector<Case> cases = {
        {"a member with no definition", true, {kCinder, "hero_unknown"}, 0},
        {"pieces without visuals", false, {kCinder}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The spawner is shared by both cases, so the factory is set in each of them; otherwise
        // the second would inherit the fighter pieces of the first.
        if (c.fighters) {
            spawner->SetPieceFactory(std::make_unique<FighterPieceFactory>());
        } else {
            spawner->SetPieceFactory(std::make_unique<HeadlessPieceFactory>());
        }
        auto& object = engine::GameObject::Create("Sim");
        auto& entry = object.AddComponent<SimulatorEntry>();
        entry.OnStartSimulator(*game_, Group(GroupType::Left, {kBramble}), Group(GroupType::Right, c.right));
        // The successful starts in this file are given 4 to 16 steps, so 64 without a core shows a
        // start that is held, not one that is merely late.
        Step(64);
        EXPECT_EQ(entry.Core(), nullptr);
        EXPECT_EQ(board->enemyChess().GetChessCount(), c.placedEnemies);
        // Removes this case's waiting entry before the next begins. The board is not cleared,
        // which works because the first case leaves no enemy to be counted in the second.
        engine::Destroy(object);
        Step(1);
    }
}

TEST_F(SimulatorTest, EachEntryGivesTheFlowTheResultStrategyOfItsKind) {
    auto& directing = engine::GameObject::Create("Directing");
    game_->directingManager = directing.AddComponent<DirectingManager>();
    directing.AddComponent<DirectingGraph>();
    StageDatas::StageInfo info;
    info.id = 1005;
    info.requiresp = 6;
    RoundFlowEntries entries(*game_);
    EXPECT_EQ(entries.CurrentStageInfo(), nullptr) << "no record yet";
    entries.SetLoadedStageDatas("tok", {kBramble}, info, pt::Adv, VillageDifficulty::Hard, 5);
    // This pointer looks into the flow's resultCallbacks, which the maze call further down sets
    // anew. It must not be used after that call, so the stage checks all come first.
    auto* stage = dynamic_cast<StageResultCallbacks*>(game_->resultCallbacks.get());
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->settingInfo.stageToken, "tok");
    EXPECT_EQ(stage->settingInfo.stageType, static_cast<std::int32_t>(pt::Adv));
    EXPECT_EQ(stage->settingInfo.stageDiff, static_cast<std::int32_t>(VillageDifficulty::Hard));
    ASSERT_NE(entries.CurrentStageInfo(), nullptr);
    EXPECT_EQ(entries.CurrentStageInfo()->requiresp, 6);
    entries.SetLoadedMazeDatas("tok2", {kBramble}, info, 5);
    // The same entries object is used for both calls, so this also shows that a maze started after
    // a stage does not keep the stage's strategy.
    EXPECT_NE(dynamic_cast<MazeResultCallbacks*>(game_->resultCallbacks.get()), nullptr);
}

/// The battle scene before the static data is loaded, as the simulator's loader starts it.
class SimulatorBeforeDataTest : public engine::test::EngineTest {
protected:
    // Derives from EngineTest and names the catalogue folder but loads no tables, so definitions
    // are absent when the test begins. The board, tiles, spawner and flow are therefore built by
    // hand.
    void SetUp() override {
        EngineTest::SetUp();
        AddressablesManager::SetCatalogueFolder(std::filesystem::path(PLUMVALE_BINARY_DIR) / "data" / "catalogue");
        engine::GameObject::Create("Tiles").AddComponent<HeadlessBoardTiles>();
        board = &engine::GameObject::Create("Board").AddComponent<InGameCharacterManager>();
        engine::GameObject::Create("Spawner").AddComponent<CharacterSpawner>().SetPieceFactory(
            std::make_unique<HeadlessPieceFactory>());
        game = &engine::GameObject::Create("Flow").AddComponent<InGameFlowManager>();
        Step(1);
    }

    InGameCharacterManager* board = nullptr;
    InGameFlowManager* game = nullptr;
};

TEST_F(SimulatorBeforeDataTest, AMemberWithoutADefinitionHoldsTheStartUntilTheDefinitionIsThere) {
    // Guards the premise: if some earlier test had left the data loaded, the wait below would
    // prove nothing.
    ASSERT_EQ(GameDataManager::Instance()->Get_CharacterInfo("hero_bramble"), nullptr);
    auto side = [](GroupType type, const char* id) {
        auto group = std::make_shared<BattleMode_CharacterGroup>(type);
        auto character = std::make_shared<BattleMode_Character>(std::make_shared<CharacterSettingData>(id), 1);
        character->uid = id;
        group->AddCharacter(character, 0);
        // Without this the member would look dead and be left out, and the wait for its definition
        // would not be tested. It is set after AddCharacter, as in the other fixture's Group.
        character->Cur_HP = 1;  // a record without a definition has no stats of its own
        return group;
    };
    auto left = side(GroupType::Left, "hero_bramble");
    auto right = side(GroupType::Right, "mon_slime");
    game->OnStartSimulator(left, right);
    Step(16);
    EXPECT_EQ(board->userChess().GetChessCount(), 0) << "nothing is placed while a definition is missing";
    EXPECT_EQ(game->battleCore, nullptr);

    // The data arrives while the start is still pending. OnStartSimulator is not called again, so
    // the placement that follows must come from the first call's own waiting.
    GameDataManager::Instance()->LoadAllDatas();
    ASSERT_TRUE(RunUntil(8, [&] { return board->enemyChess().GetChessCount() == 1; }));
    EXPECT_EQ(board->userChess().GetChessCount(), 1);
    // Headless pieces are no visuals: the test hands them out.
    auto leftVisual = std::make_shared<RecordingVisual>();
    auto rightVisual = std::make_shared<RecordingVisual>();
    left->Get_AllCharacter(false)[0]->visual = leftVisual;
    right->Get_AllCharacter(false)[0]->visual = rightVisual;
    // Passing the definitions is not enough: the round state is reached once both combatants also
    // have visuals, the second of the two waits.
    EXPECT_TRUE(RunUntil(8, [&] { return game->curGameState() == eGameState::RoundInProgress; }));
    EXPECT_NE(game->battleCore, nullptr);
}

}  // namespace
}  // namespace plumvale::test
