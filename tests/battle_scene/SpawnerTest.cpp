// Tests of spawning and the rank-up merge: purchases into the hand, merges and their places,
// chains, the round-end pass, consumed copies leaving the model, the rank cap, the enemies.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleMode_Character.h"
#include "battle_scene/FighterBoardPiece.h"
#include "battle_view/SceneLookup.h"
#include "engine/core/Transform.h"
#include "gamedata/tables/StageBattleInfo.h"
#include "tests/battle_scene/BattleSceneFixture.h"
#include "ui/AudioFXManager.h"

namespace plumvale::test {
namespace {

using SpawnerTest = BattleSceneTest;
using Strings = std::vector<std::string>;

// Buys a rank-1 copy the way a purchase must go: ask first, then add. If the check refuses, the
// add is skipped, so a false result from there leaves the hand and the board as they were.
bool Buy(CharacterSpawner& spawner, const std::string& id) {
    return spawner.CanAddCharacter(id, 1) && spawner.AddUserCharacter(id, 1, nullptr);
}

TEST_F(SpawnerTest, APurchaseGoesToTheLowestFreeSlot) {
    InHand(kCinder, 0);
    ASSERT_TRUE(Buy(*spawner, kBramble));
    // HandText gives one entry per slot as id/rank, with a dash for an empty slot. Slot 0 is
    // taken, so the purchase lands in slot 1.
    EXPECT_EQ(HandText(), (Strings{"hero_cinder/1", "hero_bramble/1", "-", "-", "-", "-"}));
    IBoardPiece* bought = nullptr;
    ASSERT_TRUE(board->hand().GetHand(1, bought));
    EXPECT_EQ(bought->PieceObject().Name(), "User_hero_bramble_1Rank");
    // The negative x scale mirrors the drawing, so a user piece faces the opposite way to an
    // enemy, whose x scale is positive.
    EXPECT_EQ(bought->PieceObject().FindChild("Spine")->GetTransform().LocalScale().x, -0.85f);
    // A piece in the hand has no logic character; the board tests below find theirs in
    // preMadeGroup.
    EXPECT_EQ(bought->CoreData(), nullptr);
}

TEST_F(SpawnerTest, AFullHandStillBuysTheThirdCopyOntoTheFirstBoardCopysTile) {
    // Fills six slots with one Cinder of rank 1, one of rank 2 and four of rank 3. A bought Cinder
    // would make just two of rank 1, so neither a slot nor a merge can take it.
    InHand(kCinder, 0, 1);
    InHand(kCinder, 1, 2);
    for (int slot = 2; slot < 6; ++slot) InHand(kCinder, slot, 3);
    const Strings hand = HandText();
    OnBoard(kBramble, 4);
    OnBoard(kBramble, 9);
    EXPECT_FALSE(spawner->CanAddCharacter(kCinder, 1));  // no slot and no merge
    ASSERT_TRUE(Buy(*spawner, kBramble));
    EXPECT_EQ(HandText(), hand);
    EXPECT_EQ(BoardText(), Strings{"hero_bramble/2@4"});
    // Two records went and one came: the group must hold the merged character alone, at rank 2 and
    // on tile 4, the tile of the first copy placed.
    ASSERT_EQ(board->userChess().preMadeGroup->characters.size(), 1u);
    EXPECT_EQ(board->userChess().preMadeGroup->characters[0]->CurRank(), 2);
    EXPECT_EQ(board->userChess().preMadeGroup->characters[0]->PositionIndex, 4);
}

TEST_F(SpawnerTest, HandCopiesPlaceTheMergedPieceInTheLowestSlotThatIsFreeOrHoldsACopy) {
    auto* view = &engine::GameObject::Create("HandView").AddComponent<TimedHandView>();
    InHand(kBramble, 2);
    InHand(kBramble, 4);
    ASSERT_TRUE(Buy(*spawner, kBramble));
    // The copies lie in slots 2 and 4, but slot 0 is free and lower, so the merged piece goes
    // there and both copies fade.
    EXPECT_EQ(HandText(), (Strings{"hero_bramble/2", "-", "-", "-", "-", "-"}));
    EXPECT_EQ(view->faded, (std::vector<int>{2, 4}));

    spawner->CheckRankUpOnRoundEnd();  // nothing left to merge
    StepFor(0.5);
    board->hand().RemoveHand(0, true);
    Step(1);
    InHand(kCinder, 0);
    InHand(kCinder, 1);
    IBoardPiece& low = InHand(kBramble, 2);
    InHand(kBramble, 4);
    const engine::Ref<IBoardPiece> lowRef = RefTo(low);
    ASSERT_TRUE(Buy(*spawner, kBramble));
    // Now slots 0 and 1 hold Cinders, so the lowest usable slot is 2, which holds a copy. That
    // copy must make way at once for the merged piece, and just slot 4 is added to the faded list.
    EXPECT_EQ(HandText(), (Strings{"hero_cinder/1", "hero_cinder/1", "hero_bramble/2", "-", "-", "-"}));
    EXPECT_EQ(view->faded, (std::vector<int>{2, 4, 4}));  // slot 2's copy went at once, unfaded
    Step(1);
    EXPECT_FALSE(lowRef);
}

// Separates the two moments at which a consumed hand copy disappears: it leaves the hand's count
// at the merge, while its slot event and its destruction wait for the fade. Sending the event
// early would refresh a slot that is still being drawn.
TEST_F(SpawnerTest, ABoardAndAHandCopyMergeOnTheBoardTileAndTheHandSlotClearsAfterItsFade) {
    auto* view = &engine::GameObject::Create("HandView").AddComponent<TimedHandView>();
    OnBoard(kBramble, 6);
    IBoardPiece& handCopy = InHand(kBramble, 3);
    const engine::Ref<IBoardPiece> handRef = RefTo(handCopy);
    std::vector<int> handEvents;
    board->hand().event_handUpdate.Add([&](int slot) { handEvents.push_back(slot); });

    ASSERT_TRUE(Buy(*spawner, kBramble));
    EXPECT_EQ(BoardText(), Strings{"hero_bramble/2@6"});
    EXPECT_EQ(board->hand().GetHandCount(), 0);  // out of the model at once
    EXPECT_EQ(handCopy.HandIndex(), 3);          // still where its trail starts
    EXPECT_EQ(view->faded, std::vector<int>{3});
    EXPECT_TRUE(handEvents.empty());  // the slot's view is still fading
    // Once the fade has run, slot 3 is reported exactly once and the copy itself is gone.
    StepFor(0.3);
    EXPECT_EQ(handEvents, std::vector<int>{3});
    EXPECT_FALSE(handRef);
}

TEST_F(SpawnerTest, TwoRankOneAndTwoRankTwoCopiesWithABoughtRankOneGiveOneRankThree) {
    OnBoard(kBramble, 8, 2);
    OnBoard(kBramble, 1, 1);
    InHand(kBramble, 0, 1);
    InHand(kBramble, 5, 2);
    OnBoard(kCinder, 2);
    // The bought copy joins the rank-1 pieces on tile 1 and in slot 0 to make a rank 2. That one
    // joins the rank-2 pieces on tile 8 and in slot 5 to make the rank 3, all within a single
    // purchase.
    ASSERT_TRUE(Buy(*spawner, kBramble));
    // The rank-1 copies are searched first: the first board copy of rank 1 gives the tile.
    EXPECT_EQ(BoardText(), (Strings{"hero_cinder/1@2", "hero_bramble/3@1"}));
    EXPECT_EQ(board->hand().GetHandCount(), 0);
    // What remains is the Cinder and the merged piece; the records of both consumed board copies
    // have left the group.
    EXPECT_EQ(board->userChess().preMadeGroup->characters.size(), 2u);
}

TEST_F(SpawnerTest, MergesStopAtTheHighestRankOfTheData) {
    EXPECT_EQ(CharacterSpawner::MaxRank(kBramble), 3);
    OnBoard(kBramble, 0, 3);
    OnBoard(kBramble, 1, 3);
    InHand(kBramble, 0, 2);
    InHand(kBramble, 1, 2);
    InHand(kBramble, 2, 1);
    InHand(kBramble, 3, 1);
    // The purchase completes three of rank 1, whose rank 2 completes three of rank 2, whose rank 3
    // lands in slot 0. Together with the two on the board that makes three of rank 3, and the
    // chain has to stop there.
    ASSERT_TRUE(Buy(*spawner, kBramble));
    EXPECT_EQ(BoardText(), (Strings{"hero_bramble/3@0", "hero_bramble/3@1"}));
    EXPECT_EQ(HandText(), (Strings{"hero_bramble/3", "-", "-", "-", "-", "-"}));
    // Three pieces of the highest rank stay as they are, at the round's end too.
    spawner->CheckRankUpOnRoundEnd();
    EXPECT_EQ(BoardText(), (Strings{"hero_bramble/3@0", "hero_bramble/3@1"}));
    EXPECT_EQ(HandText()[0], "hero_bramble/3");
}

TEST_F(SpawnerTest, ThreeCopiesAtAMergeableRankRefuseThePurchaseBeforeAnythingIsCharged) {
    // The expected error is registered before the calls that raise it.
    ExpectError(CharacterSpawner::kMergeError);
    OnBoard(kBramble, 0, 2);
    OnBoard(kBramble, 1, 2);
    OnBoard(kBramble, 2, 2);
    InHand(kBramble, 0, 1);
    InHand(kBramble, 1, 1);
    // Three rank-2 copies are already on the board, and the two of rank 1 plus the bought one
    // would add a fourth, while a merge takes three. Both the check and the direct add refuse, and
    // the counts stay at 2 and 3.
    EXPECT_FALSE(spawner->CanAddCharacter(kBramble, 1));
    EXPECT_FALSE(spawner->AddUserCharacter(kBramble, 1, nullptr));
    EXPECT_EQ(board->hand().GetHandCount(), 2);
    EXPECT_EQ(board->userChess().GetChessCount(), 3);
}

TEST_F(SpawnerTest, DuringARoundABoughtCopyMergesOnlyWithHandCopiesAndThePassCompletesTheTriple) {
    OnBoard(kBramble, 5);
    OnBoard(kBramble, 10);
    // With the round running, the two board copies may not be used, so the third copy takes slot 0
    // instead of merging.
    flow->state = eGameState::RoundInProgress;
    ASSERT_TRUE(Buy(*spawner, kBramble));
    EXPECT_EQ(HandText()[0], "hero_bramble/1");
    EXPECT_EQ(BoardText(), (Strings{"hero_bramble/1@5", "hero_bramble/1@10"}));

    flow->state = eGameState::PrePareRound;
    // The state is set back to preparation before the pass, so that board copies count again:
    // tiles 5 and 10 and slot 0 now form the triple, and the result stands on tile 5.
    spawner->CheckRankUpOnRoundEnd();
    EXPECT_EQ(BoardText(), (Strings{"hero_bramble/2@5"}));
    EXPECT_EQ(board->hand().GetHandCount(), 0);
    EXPECT_TRUE(Logs().Contains("hero_bramble 1"));
}

TEST_F(SpawnerTest, ThreeHandCopiesAtRoundEndMergeIntoTheHandSlotRule) {
    flow->state = eGameState::RoundInProgress;
    // The copies are put straight into the hand without a purchase, so nothing merges until the
    // pass runs.
    InHand(kCinder, 0);
    InHand(kBramble, 1);
    InHand(kBramble, 3);
    InHand(kBramble, 4);
    flow->state = eGameState::PrePareRound;
    spawner->CheckRankUpOnRoundEnd();
    // Slot 0 holds a Cinder, so the merged piece takes slot 1, the lowest slot with a copy. With
    // no copy on the board, the result stays in the hand.
    EXPECT_EQ(HandText(), (Strings{"hero_cinder/1", "hero_bramble/2", "-", "-", "-", "-"}));
    EXPECT_TRUE(board->userChess().GetAllChess().empty());
}

TEST_F(SpawnerTest, ConsumedCopiesLeaveTheModelAtOnceAndKeepTheirBodiesUntilTheFadeEnds) {
    IBoardPiece& first = OnBoard(kBramble, 0);
    IBoardPiece& second = OnBoard(kBramble, 3);
    const engine::Ref<IBoardPiece> firstRef = RefTo(first);
    const engine::Ref<IBoardPiece> secondRef = RefTo(second);
    ASSERT_TRUE(Buy(*spawner, kBramble));
    Step(1);
    EXPECT_FALSE(firstRef);  // the target copy goes at once
    ASSERT_TRUE(secondRef);
    EXPECT_FALSE(board->userChess().ContainChessValue(&second));
    // The fading piece still knows its tile, though the board no longer lists the piece or the
    // tile. Its body can go on being drawn in place while the tile counts as empty.
    EXPECT_EQ(second.GetTile(), &UserTile(3));
    EXPECT_TRUE(second.BodyShown());
    EXPECT_FALSE(board->userChess().ContainChessKey(&UserTile(3)));

    // Bought during the fade: the fading copy is not counted again.
    ASSERT_TRUE(Buy(*spawner, kBramble));
    // Two new rank-1 copies are now in the hand. Had the fading one been counted as well, they
    // would have made a triple and merged; they must stay as they are.
    ASSERT_TRUE(Buy(*spawner, kBramble));
    EXPECT_EQ(BoardText(), Strings{"hero_bramble/2@0"});
    EXPECT_EQ(HandText(), (Strings{"hero_bramble/1", "hero_bramble/1", "-", "-", "-", "-"}));
    StepFor(0.6);
    EXPECT_FALSE(secondRef);
}

TEST_F(SpawnerTest, APartyMemberWithoutARecordIsLoggedAndMadeFromABaseRecord) {
    ExpectError("CreateNewCharacter Data Null");
    // Empties the user's records, so the bought id has no server data to be built from. The
    // purchase must still succeed and give a piece whose ServerData is not null.
    User().characters.clear();
    ASSERT_TRUE(Buy(*spawner, kBramble));
    IBoardPiece* piece = nullptr;
    ASSERT_TRUE(board->hand().GetHand(0, piece));
    EXPECT_EQ(piece->CharacterId(), kBramble);
    ASSERT_NE(piece->ServerData(), nullptr);
}

TEST_F(SpawnerTest, RoundEnemiesStandHiddenOnTheirTilesWithTheBossDrawnLarger) {
    StageDatas::BattleInfo info;
    auto& round = info.rounds.emplace_back();
    // The boss is named by board position: 7 matches the slime's second field, not its place in
    // the list. The round reference is not used after the next emplace_back, which could move the
    // elements.
    round.bossindex = 7;
    round.characters = {{1, 7, "mon_slime"}, {2, 2, "mon_bat"}};
    info.rounds.emplace_back().characters = {{1, 0, "mon_bat"}};
    spawner->AddRoundEnemies(info, 0);

    const std::vector<IBoardPiece*> enemies = board->enemyChess().GetAllChess();
    ASSERT_EQ(enemies.size(), 2u);
    EXPECT_EQ(enemies[0]->GetTile(), &EnemyTile(7));
    EXPECT_EQ(enemies[1]->GetTile(), &EnemyTile(2));
    EXPECT_EQ(enemies[0]->GetTile()->GetTileNum().x, 2.0f);
    for (IBoardPiece* enemy : enemies) EXPECT_EQ(enemy->CurState(), eCharacterState::Disable);
    const auto scale = [](IBoardPiece* piece) {
        return piece->PieceObject().FindChild("Spine")->GetTransform().LocalScale();
    };
    // The boss is drawn at one and a half times the usual size: 0.85 * 1.5 = 1.275 on both axes,
    // while the bat keeps 0.85.
    EXPECT_FLOAT_EQ(scale(enemies[0]).x, 1.275f);
    EXPECT_FLOAT_EQ(scale(enemies[0]).y, 1.275f);
    EXPECT_FLOAT_EQ(scale(enemies[1]).x, 0.85f);
    EXPECT_EQ(enemies[0]->PieceObject().Name(), "Enemy_mon_slime_1Rank");
    EXPECT_EQ(board->enemyChess().preMadeGroup->characters.size(), 2u);
    EXPECT_EQ(enemies[1]->CoreData()->PositionIndex, 2);

    // Clears the first round's two enemies, so the count of 1 below is the second round's alone.
    board->ClearPreRound();
    spawner->AddRoundEnemies(info, 1);  // a round without a boss
    ASSERT_EQ(board->enemyChess().GetChessCount(), 1);
    // This enemy stands at position 0 and bossindex was left unset. The normal scale shows that an
    // unset boss does not match position 0.
    EXPECT_FLOAT_EQ(scale(board->enemyChess().GetAllChess()[0]).x, 0.85f);
}

}  // namespace
}  // namespace plumvale::test

namespace plumvale::test {
namespace {

class FighterSpawnerTest : public BattleSceneTest {
protected:
    // The factory is exchanged after the base SetUp, which provides the spawner, and before a test
    // places a piece, so both the placed and the merged pieces are fighters.
    void SetUp() override {
        BattleSceneTest::SetUp();
        AudioFXManager::Instance()->SetIsOn(false);  // the voices are a remote download
        spawner->SetPieceFactory(std::make_unique<FighterPieceFactory>());
    }
};

TEST_F(FighterSpawnerTest, FighterPiecesMergeOnTheBoardAndTheConsumedCopyFadesOut) {
    IBoardPiece& first = OnBoard(kBramble, 7);
    IBoardPiece& second = OnBoard(kBramble, 1);
    auto* fighter = first.PieceObject().GetComponent<UserCharacter>();
    ASSERT_NE(fighter, nullptr);
    EXPECT_EQ(fighter->sortingGroup().SortingOrder(), 4);
    // The fighter stands half a unit below its tile's position, so its y is not expected to equal
    // the tile's.
    EXPECT_FLOAT_EQ(fighter->GetTransform().Position().y, UserTile(7).GetPos().y - 0.5f);
    const engine::Ref<IBoardPiece> secondRef = RefTo(second);

    ASSERT_TRUE(Buy(*spawner, kBramble));
    EXPECT_EQ(BoardText(), Strings{"hero_bramble/2@7"});
    IBoardPiece* merged = nullptr;
    ASSERT_TRUE(board->userChess().GetChess(&UserTile(7), merged));
    // The merged piece must come from the same factory as its copies and already be in its board
    // state, while the consumed copy is still visible on tile 1.
    EXPECT_NE(merged->PieceObject().GetComponent<UserCharacter>(), nullptr);
    EXPECT_EQ(merged->CurState(), eCharacterState::OnChess);
    EXPECT_EQ(second.GetTile(), &UserTile(1));
    EXPECT_TRUE(second.BodyShown());
    ASSERT_TRUE(RunUntil(64, [&] { return !secondRef; }));
}

TEST_F(FighterSpawnerTest, RoundEnemiesAreEnemyFighters) {
    spawner->AddEnemyCharacter({0, 2}, "mon_slime", 1, false, false);
    const std::vector<IBoardPiece*> enemies = board->enemyChess().GetAllChess();
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_NE(enemies[0]->PieceObject().GetComponent<EnemyCharacter>(), nullptr);
    EXPECT_EQ(enemies[0]->CurState(), eCharacterState::Disable);
    EXPECT_EQ(enemies[0]->GetTile(), &EnemyTile(2));
    // Releasing the tile clears the link but must not alter the state: a hidden enemy stays
    // Disable.
    enemies[0]->ReleaseTile();
    EXPECT_EQ(enemies[0]->CurState(), eCharacterState::Disable);
    EXPECT_EQ(enemies[0]->GetTile(), nullptr);
}

}  // namespace
}  // namespace plumvale::test
