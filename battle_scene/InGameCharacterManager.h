// InGameCharacterManager: the board of one battle: the user's and the enemy's sides and the
// user's hand, each side with its logic group.
#pragma once

#include <array>
#include <memory>

#include "battle/BattleMode_CharacterGroup.h"
#include "battle_scene/ChessGroup.h"
#include "battle_scene/Hand.h"
#include "battle_scene/IBoardTiles.h"
#include "battle_view/SceneLookup.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace plumvale {

class BattleMode_Character;
class CharacterTile;
class IBoardPiece;

/// A component of the battle scene; the one place through which the board changes. The sides
/// and the hand are made when it wakes and live as long as it does. Main thread only.
class InGameCharacterManager final : public engine::Component {
public:
    /// The most pieces the user may place (drag and drop enforces it, not the board).
    static constexpr int MaxChess = 6;
    static constexpr int MaxHand = Hand::kMaxHand;

    /// A new logic character from the piece's record and rank: `PositionIndex` the index of the
    /// piece's tile (0 without one), `visual` the piece, `uid` its character id.
    static std::shared_ptr<BattleMode_Character> GenCharacterCore(IBoardPiece& visualCharacter);

    Hand& hand() { return *hand_; }
    ChessGroup& userChess() { return *userChess_; }
    ChessGroup& enemyChess() { return *enemyChess_; }
    /// The scene's tiles, found on first use; null when the scene has none.
    IBoardTiles* tm() { return tiles_.Get(); }
    /// Indexed by JobType; from the scene object "SynergyDirector" (empty without one).
    const BattleMode_CharacterGroup::SynergyVisuals& synergydirectors() const { return directors_; }

    /// Empties both logic groups.
    void ClearCoreCharacterGroups();
    /// The round change: both logic groups emptied, the enemy map emptied (its objects stay),
    /// then every user piece on the board, in board order, gets a fresh logic character added
    /// to the user group at its tile's index.
    void ClearPreRound();
    /// Moves a user board piece to `targetTile`, exchanging tiles with a piece standing there;
    /// `PositionIndex` follows, the auras move (the selected piece first). No group change and
    /// no board event. Nothing when the piece is not on the user board or the tile is null.
    void SwapTileToTile(IBoardPiece& character_selected, CharacterTile* targetTile);

protected:
    void Awake() override;

private:
    void MoveAura(IBoardPiece& piece);

    SceneLookup<IBoardTiles> tiles_;
    BattleMode_CharacterGroup::SynergyVisuals directors_;
    std::array<engine::Ref<engine::Component>, 6> auraDirectors_;
    std::unique_ptr<Hand> hand_;
    std::unique_ptr<ChessGroup> userChess_;
    std::unique_ptr<ChessGroup> enemyChess_;
};

}  // namespace plumvale
