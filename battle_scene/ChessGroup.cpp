// ChessGroup: adds, removes and look-ups of one board side.
#include "battle_scene/ChessGroup.h"

#include <algorithm>
#include <utility>

#include "battle/BattleMode_Character.h"
#include "battle_scene/CharacterTile.h"
#include "battle_scene/IBoardPiece.h"
#include "battle_scene/InGameCharacterManager.h"
#include "battle_view/SceneLookup.h"
#include "engine/core/GameObject.h"

namespace plumvale {

// Keeps the pieces of one board side as a list of tile and piece pairs, and keeps preMadeGroup,
// the battle cores of those pieces, in step with it. The index and position overloads of AddChess
// resolve a tile and pass it to the first one, which does the work. Every successful add or
// removal invokes event_chess_update. Pieces are held through refs, so look-ups skip an entry
// whose piece has been destroyed.
ChessGroup::ChessGroup(GroupType groupType, BattleMode_CharacterGroup::SynergyVisuals synergyVisuals, TileSource tiles)
    : preMadeGroup(std::make_shared<BattleMode_CharacterGroup>(groupType, std::move(synergyVisuals))),
      groupType_(groupType),
      tiles_(std::move(tiles)) {}

ChessGroup::Entry* ChessGroup::Find(const CharacterTile* tile) {
    for (Entry& entry : chess_) {
        if (entry.key == tile) return &entry;
    }
    return nullptr;
}

const ChessGroup::Entry* ChessGroup::Find(const CharacterTile* tile) const {
    // The cast is sound because the other overload changes nothing, and the result is const again.
    return const_cast<ChessGroup*>(this)->Find(tile);
}

void ChessGroup::Erase(const CharacterTile* tile) {
    std::erase_if(chess_, [tile](const Entry& entry) { return entry.key == tile; });
}

void ChessGroup::AddChess(CharacterTile* tile, IBoardPiece& character, eCharacterState state,
                          std::shared_ptr<BattleMode_Character> coreData) {
    // A null or taken tile leaves everything unchanged and sends no update. The test is on the key
    // alone, so an entry still blocks its tile after its piece is gone, until it is erased.
    if (tile == nullptr || Find(tile) != nullptr) return;
    chess_.push_back({tile, engine::Ref<CharacterTile>(tile), RefTo(character)});
    character.SetCurState(state);
    character.SetTile(*tile);
    // Only a core generated here joins preMadeGroup, under the tile's index. A core passed in is
    // just attached to the piece.
    if (coreData == nullptr) {
        coreData = InGameCharacterManager::GenCharacterCore(character);
        preMadeGroup->AddCharacter(coreData, tile->GetTileIndex());
    }
    character.SetCoreData(std::move(coreData));
    event_chess_update.Invoke();
}

void ChessGroup::AddChess(int tileIndex, IBoardPiece& character, eCharacterState state,
                          std::shared_ptr<BattleMode_Character> coreData) {
    // With no tile source, or no board from it, the tile is null and the add is ignored.
    IBoardTiles* tiles = tiles_ ? tiles_() : nullptr;
    AddChess(tiles != nullptr ? tiles->GetTile(groupType_, tileIndex) : nullptr, character, state, std::move(coreData));
}

void ChessGroup::AddChess(TilePos position, IBoardPiece& character, eCharacterState state,
                          std::shared_ptr<BattleMode_Character> coreData) {
    IBoardTiles* tiles = tiles_ ? tiles_() : nullptr;
    AddChess(tiles != nullptr ? tiles->GetTile(groupType_, position) : nullptr, character, state, std::move(coreData));
}

void ChessGroup::RemoveChess(CharacterTile* tile, bool setCharacterDisable, bool destroy) {
    Entry* entry = Find(tile);
    if (entry == nullptr) return;
    // The piece is fetched before Erase, which invalidates the entry pointer.
    IBoardPiece* character = entry->piece.Get();
    Erase(tile);
    if (character != nullptr && character->CoreData() != nullptr) preMadeGroup->RemoveCharacter(character->CoreData());
    // Listeners are told after the entry and core are gone but before the piece is released or
    // destroyed.
    event_chess_update.Invoke();
    if (character == nullptr) return;
    if (setCharacterDisable) character->ReleaseTile();
    if (destroy) engine::Destroy(character->PieceObject());
}

// Searches by piece instead of by tile and leaves the piece alive with its tile reference, so a
// consumed copy can still fade where it stands. Returns false, without an update, when the piece
// is not on this side.
bool ChessGroup::TakeOut(IBoardPiece& character) {
    const auto it = std::find_if(chess_.begin(), chess_.end(),
                                 [&character](const Entry& entry) { return entry.piece.Get() == &character; });
    if (it == chess_.end()) return false;
    chess_.erase(it);
    if (character.CoreData() != nullptr) preMadeGroup->RemoveCharacter(character.CoreData());
    event_chess_update.Invoke();
    return true;
}

bool ChessGroup::ContainChessKey(const CharacterTile* tile) const {
    if (tile == nullptr) return false;
    const Entry* entry = Find(tile);
    return entry != nullptr && entry->piece.Get() != nullptr;
}

bool ChessGroup::ContainChessValue(const IBoardPiece* character) const {
    // Needed because an entry whose piece is gone also yields null and would match a null query.
    if (character == nullptr) return false;
    return std::any_of(chess_.begin(), chess_.end(),
                       [character](const Entry& entry) { return entry.piece.Get() == character; });
}

bool ChessGroup::GetChess(const CharacterTile* tile, IBoardPiece*& character) const {
    const Entry* entry = tile != nullptr ? Find(tile) : nullptr;
    // The output is overwritten in every case, so it is null whenever the result is false.
    character = entry != nullptr ? entry->piece.Get() : nullptr;
    return character != nullptr;
}

// Counts living pieces, which can be fewer than the stored entries.
int ChessGroup::GetChessCount() const { return static_cast<int>(GetAllChess().size()); }

std::vector<IBoardPiece*> ChessGroup::GetAllChess() const {
    std::vector<IBoardPiece*> pieces;
    pieces.reserve(chess_.size());
    for (const Entry& entry : chess_) {
        if (IBoardPiece* piece = entry.piece.Get()) pieces.push_back(piece);
    }
    return pieces;
}

}  // namespace plumvale
