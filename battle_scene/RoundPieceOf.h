// RoundPieceOf: a board piece's round calls, looked up on its object.
#pragma once

namespace plumvale {

class IBoardPiece;
class IRoundPiece;

/// The round calls of `piece`: the IRoundPiece on its object; a piece with a fighter visual and
/// none yet gets a FighterRoundPiece. None for no piece or a piece without either (headless).
IRoundPiece* RoundPieceOf(IBoardPiece* piece);

}  // namespace plumvale
