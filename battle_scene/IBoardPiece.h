// IBoardPiece: what the board, the spawner and the shop need of one battle piece (the fighter
// visual implements it; HeadlessPiece stands in without a presentation).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "battle/IBattleModeVisual.h"
#include "battle/VisualRef.h"
#include "battle_view/InGameCharacter.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace plumvale {

class BattleMode_Character;
class CharacterSettingData;
class CharacterSpotSO;
class CharacterTile;

/// Implemented by a component on the piece's object. Main thread only.
class IBoardPiece {
public:
    virtual ~IBoardPiece() = default;

    /// Full set-up of a fresh piece: id (from the record's definition), rank, record.
    virtual void SetData(std::shared_ptr<const CharacterSettingData> settingData,
                         std::shared_ptr<const CharacterSpotSO> spotSO, int rank) = 0;
    virtual const std::string& CharacterId() const = 0;
    /// From 1.
    virtual int Rank() const = 0;
    /// The owned-character record (a fresh base record for enemies); may be null.
    virtual const std::shared_ptr<const CharacterSettingData>& ServerData() const = 0;

    /// The board tile the piece stands on, or null.
    virtual CharacterTile* GetTile() const = 0;
    /// Places the piece half a unit below the tile.
    virtual void SetTile(CharacterTile& tile) = 0;
    /// A user piece loses its tile and becomes `Disable`; an enemy piece loses its tile.
    virtual void ReleaseTile() = 0;
    /// Hand slot, -1 when not in the hand.
    virtual int HandIndex() const = 0;
    /// `handIndex` = index and state `OnHand`.
    virtual void SetHand(int index) = 0;
    virtual void ReleaseHand() = 0;

    virtual eCharacterState CurState() const = 0;
    /// `OnHand` and `Disable` hide the body, `OnChess` shows it.
    virtual void SetCurState(eCharacterState state) = 0;
    virtual const std::shared_ptr<BattleMode_Character>& CoreData() const = 0;
    virtual void SetCoreData(std::shared_ptr<BattleMode_Character> core) = 0;
    /// What the piece's logic character reports to; empty for a piece without a presentation.
    virtual VisualRef<IBattleModeVisual> AsVisual() = 0;

    /// Back to the idle (or stunned) loop.
    virtual void ReturnToPreAni() = 0;
    /// Fades the body out over 0.5 s, then calls `done` (not called when the piece is gone first).
    virtual void DoRankUpFade(std::function<void()> done) = 0;
    /// Whether the body is drawn (alpha above 0 and a state that shows it).
    virtual bool BodyShown() const = 0;

    virtual engine::GameObject& PieceObject() = 0;
};

}  // namespace plumvale
