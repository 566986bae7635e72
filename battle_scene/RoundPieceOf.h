// RoundPieceOf: a board piece's round calls, looked up on its object.
#pragma once

#include "battle_scene/IBoardPiece.h"
#include "battle_scene/IRoundPiece.h"
#include "engine/core/GameObject.h"

namespace plumvale {

/// The round calls of `piece`'s fighter visual; none for no piece or a piece without one.
inline IRoundPiece* RoundPieceOf(IBoardPiece* piece) {
    return piece != nullptr ? piece->PieceObject().GetComponent<IRoundPiece>() : nullptr;
}

}  // namespace plumvale
