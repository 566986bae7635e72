// Tests of the board model: hand slots, sides with their logic groups, swaps, the round change.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleMode_Character.h"
#include "tests/battle_scene/BattleSceneFixture.h"

namespace plumvale::test {
namespace {

using BoardModelTest = BattleSceneTest;

// Puts pieces on tiles or in hand slots, runs a board operation and checks that the piece, the
// side's tile lookup and its logic group still agree. Listeners are attached after the setup
// placements, so they count only the events of the operation under test. Units strips a group's
// shared pointers to raw ones, so that membership and order can be compared in a single
// expectation.
std::vector<BattleMode_Character*> Units(const BattleMode_CharacterGroup& group) {
    std::vector<BattleMode_Character*> out;
    for (const auto& unit : group.characters) out.push_back(unit.get());
    return out;
}

TEST_F(BoardModelTest, FullHandAndOutOfRangeSlotLeaveTheHandUnchangedWithoutEvents) {
    // Fills slots 0 to 5, which leaves no free slot for the calls below.
    for (int slot = 0; slot < 6; ++slot) InHand(kBramble, slot);
    std::vector<int> events;
    board->hand().event_handUpdate.Add([&](int index) { events.push_back(index); });

    IBoardPiece& seventh = MakePiece(kCinder);
    board->hand().AddHand(seventh);
    // 6 is one past the last slot and -1 one before the first, so both edges of the range are
    // covered.
    board->hand().AddHand(6, seventh);
    board->hand().AddHand(-1, seventh);

    EXPECT_EQ(board->hand().GetHandCount(), 6);
    // A piece that is in no slot reports -1, so the refused calls must not have written an index
    // to it.
    EXPECT_EQ(seventh.HandIndex(), -1);
    EXPECT_TRUE(events.empty());
    for (IBoardPiece* piece : board->hand().GetUserHands()) EXPECT_EQ(piece->CharacterId(), kBramble);
}

TEST_F(BoardModelTest, AddHandTakesTheLowestFreeSlotAndRaisesItsEvent) {
    InHand(kBramble, 0);
    // Leaves a gap at slot 1. The next piece has to fill it instead of going to slot 3 behind the
    // last one.
    InHand(kBramble, 2);
    std::vector<int> events;
    board->hand().event_handUpdate.Add([&](int index) { events.push_back(index); });
    IBoardPiece& piece = MakePiece(kCinder);
    board->hand().AddHand(piece);
    EXPECT_EQ(piece.HandIndex(), 1);
    EXPECT_EQ(piece.CurState(), eCharacterState::OnHand);
    EXPECT_EQ(events, std::vector<int>{1});
}

TEST_F(BoardModelTest, SwappingTwoUserPiecesExchangesTilesAndIndexesWithoutBoardEvent) {
    IBoardPiece& a = OnBoard(kBramble, 1);
    IBoardPiece& b = OnBoard(kCinder, 7);
    int events = 0;
    board->userChess().event_chess_update.Add([&] { ++events; });

    // Tile 7 is taken, so its piece has to move to tile 1, the tile that a leaves.
    board->SwapTileToTile(a, &UserTile(7));

    EXPECT_EQ(a.GetTile(), &UserTile(7));
    EXPECT_EQ(b.GetTile(), &UserTile(1));
    // The logic character holds its own copy of the place, which must follow the tile or the
    // battle would use the old position.
    EXPECT_EQ(a.CoreData()->PositionIndex, 7);
    EXPECT_EQ(b.CoreData()->PositionIndex, 1);
    // The logic group keeps the order in which the pieces were added, a before b, even though the
    // board order checked below now starts with b.
    EXPECT_EQ(Units(*board->userChess().preMadeGroup),
              (std::vector<BattleMode_Character*>{a.CoreData().get(), b.CoreData().get()}));
    IBoardPiece* onSeven = nullptr;
    ASSERT_TRUE(board->userChess().GetChess(&UserTile(7), onSeven));
    EXPECT_EQ(onSeven, &a);
    EXPECT_EQ(events, 0);
    // The board order keeps its entries: tile 1's entry (now b) comes first.
    EXPECT_EQ(BoardText(), (std::vector<std::string>{"hero_cinder/1@1", "hero_bramble/1@7"}));
}

TEST_F(BoardModelTest, MovingToAnEmptyTileRewritesOnlyThePlace) {
    IBoardPiece& a = OnBoard(kBramble, 0);
    int events = 0;
    board->userChess().event_chess_update.Add([&] { ++events; });
    board->SwapTileToTile(a, &UserTile(11));
    // The old key has to go along with the move, otherwise one piece would be found under two
    // tiles.
    EXPECT_FALSE(board->userChess().ContainChessKey(&UserTile(0)));
    EXPECT_TRUE(board->userChess().ContainChessKey(&UserTile(11)));
    EXPECT_EQ(a.CoreData()->PositionIndex, 11);
    EXPECT_EQ(board->userChess().preMadeGroup->characters.size(), 1u);
    EXPECT_EQ(events, 0);
}

TEST_F(BoardModelTest, ClearPreRoundEmptiesTheEnemySideAndRebuildsTheUserGroupInBoardOrder) {
    // Placed on tile 5 first and tile 2 second: the rebuilt group must follow this order of
    // placement, not the tile indexes.
    IBoardPiece& first = OnBoard(kCinder, 5);
    IBoardPiece& second = OnBoard(kBramble, 2);
    spawner->AddEnemyCharacter({1, 1}, "mon_slime", 1, false, true);
    ASSERT_EQ(board->enemyChess().GetChessCount(), 1);
    // Holding the old logic character keeps its memory in use, so the later inequality cannot be
    // upset by a new object at the same address.
    const auto oldFirst = first.CoreData();
    // With 0 health on the old character, the full health checked at the end can only come from
    // the rebuild.
    oldFirst->Cur_HP = 0;

    board->ClearPreRound();

    EXPECT_EQ(board->enemyChess().GetChessCount(), 0);
    EXPECT_TRUE(board->enemyChess().preMadeGroup->characters.empty());
    const auto& units = board->userChess().preMadeGroup->characters;
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0], first.CoreData());
    EXPECT_EQ(units[1], second.CoreData());
    EXPECT_NE(first.CoreData(), oldFirst);
    EXPECT_EQ(units[0]->PositionIndex, 5);
    EXPECT_EQ(units[1]->PositionIndex, 2);
    EXPECT_EQ(units[0]->Cur_HP, units[0]->Max_HP());
}

TEST_F(BoardModelTest, AddChessWithAGivenLogicCharacterDoesNotAddItAgain) {
    IBoardPiece& piece = MakePiece(kBramble);
    auto core =
        std::make_shared<BattleMode_Character>(std::shared_ptr<const CharacterSettingData>(piece.ServerData()), 1);
    // The logic character joins the group before its piece reaches the board, so AddChess meets a
    // group that already contains it.
    board->userChess().preMadeGroup->AddCharacter(core, 4);
    // Handing over core makes the piece adopt it. A count of 2 afterwards would mean the same unit
    // had been entered twice.
    board->userChess().AddChess(&UserTile(4), piece, eCharacterState::OnChess, core);
    EXPECT_EQ(board->userChess().preMadeGroup->characters.size(), 1u);
    EXPECT_EQ(piece.CoreData(), core);
}

TEST_F(BoardModelTest, AddChessOnATakenTileAndRemovesFromEmptyPlacesChangeNothing) {
    IBoardPiece& a = OnBoard(kBramble, 3);
    IBoardPiece& b = MakePiece(kCinder);
    int events = 0;
    std::vector<int> handEvents;
    board->userChess().event_chess_update.Add([&] { ++events; });
    board->hand().event_handUpdate.Add([&](int index) { handEvents.push_back(index); });

    // Tile 3 belongs to a, so b gets no tile and its logic character stays out of the group.
    board->userChess().AddChess(3, b, eCharacterState::OnChess);
    board->userChess().RemoveChess(&UserTile(4), true, true);
    // A null tile is a permitted argument here and counts as an empty place.
    board->userChess().RemoveChess(nullptr, true, true);
    board->hand().RemoveHand(2, true);

    IBoardPiece* onThree = nullptr;
    ASSERT_TRUE(board->userChess().GetChess(&UserTile(3), onThree));
    EXPECT_EQ(onThree, &a);
    EXPECT_EQ(b.GetTile(), nullptr);
    EXPECT_EQ(board->userChess().preMadeGroup->characters.size(), 1u);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(handEvents.empty());
}

TEST_F(BoardModelTest, RemoveChessTakesTheLogicCharacterOutAndReleasesTheTile) {
    IBoardPiece& a = OnBoard(kBramble, 3);
    int events = 0;
    board->userChess().event_chess_update.Add([&] { ++events; });
    // Unlike a swap or a move, a removal changes who is on the board and raises one event. The
    // piece is still read afterwards, so this call must leave the object itself alive.
    board->userChess().RemoveChess(&UserTile(3), true, false);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(board->userChess().preMadeGroup->characters.empty());
    EXPECT_EQ(a.GetTile(), nullptr);
    EXPECT_EQ(a.CurState(), eCharacterState::Disable);
    EXPECT_FALSE(board->userChess().ContainChessValue(&a));
}

}  // namespace
}  // namespace plumvale::test
