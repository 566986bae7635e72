// ChessGroup: one side of the battle board: its pieces by tile, in board order, and the side's
// logic group kept in step with them.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "battle/BattleMode_CharacterGroup.h"
#include "battle/GroupType.h"
#include "battle_scene/IBoardTiles.h"
#include "battle_view/InGameCharacter.h"
#include "core/ChangeEvent.h"
#include "engine/core/Ref.h"

namespace plumvale {

class BattleMode_Character;
class CharacterTile;
class IBoardPiece;

/// At most one piece per tile. The board order is the order pieces were added (a swap or move
/// keeps a piece's place in it). Main thread only.
class ChessGroup {
public:
    using TileSource = std::function<IBoardTiles*()>;

    /// An empty side with its logic group (`groupType`, the synergy visuals); `tiles` finds the
    /// scene's tiles when an add names a tile by index or position.
    ChessGroup(GroupType groupType, BattleMode_CharacterGroup::SynergyVisuals synergyVisuals, TileSource tiles);

    /// Run after every add and remove (not after a swap, a move or `ClearChess`).
    ChangeEvent event_chess_update;
    /// The side's logic group; lives as long as the side.
    std::shared_ptr<BattleMode_CharacterGroup> preMadeGroup;

    /// Nothing when the tile is null or taken. Otherwise: the entry, the state, `SetTile`, a new
    /// logic character added to the group at the tile's index unless `coreData` is given (a
    /// given one is taken as already in the group), the piece's `coreData`, then the event.
    void AddChess(CharacterTile* tile, IBoardPiece& character, eCharacterState state,
                  std::shared_ptr<BattleMode_Character> coreData = nullptr);
    void AddChess(int tileIndex, IBoardPiece& character, eCharacterState state,
                  std::shared_ptr<BattleMode_Character> coreData = nullptr);
    void AddChess(TilePos position, IBoardPiece& character, eCharacterState state,
                  std::shared_ptr<BattleMode_Character> coreData = nullptr);
    /// For a tile holding a piece: the entry and its logic character go, the event runs, then
    /// with `setCharacterDisable` the piece releases its tile and with `destroy` its object is
    /// destroyed. An empty tile changes nothing.
    void RemoveChess(CharacterTile* tile, bool setCharacterDisable, bool destroy);
    /// Takes `character` off this side at once (entry, logic character, then the event) but
    /// leaves it standing on its tile: a merged copy fading out. False when it is not here.
    bool TakeOut(IBoardPiece& character);

    bool ContainChessKey(const CharacterTile* tile) const;
    bool ContainChessValue(const IBoardPiece* character) const;
    /// Whether the tile holds a piece, and which (null when not).
    bool GetChess(const CharacterTile* tile, IBoardPiece*& character) const;
    int GetChessCount() const;
    /// A new list of this side's live pieces in board order.
    std::vector<IBoardPiece*> GetAllChess() const;
    /// Empties the tile map only: no event, logic group untouched.
    void ClearChess() { chess_.clear(); }
    /// Empties the logic group (characters, synergy memberships, taunts).
    void ClearCharacterGroups() { preMadeGroup->ClearCharacters(); }

    GroupType Side() const { return groupType_; }

private:
    friend class InGameCharacterManager;
    struct Entry {
        const CharacterTile* key = nullptr;
        engine::Ref<CharacterTile> tile;
        engine::Ref<IBoardPiece> piece;
    };
    Entry* Find(const CharacterTile* tile);
    const Entry* Find(const CharacterTile* tile) const;
    void Erase(const CharacterTile* tile);

    GroupType groupType_;
    TileSource tiles_;
    std::vector<Entry> chess_;
};

}  // namespace plumvale
