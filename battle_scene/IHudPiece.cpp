// IHudPiece: finding the HUD side of a board piece.
#include "battle_scene/IHudPiece.h"

#include "battle_scene/IBoardPiece.h"

namespace plumvale {

IHudPiece* HudPieceOf(IBoardPiece& piece) { return dynamic_cast<IHudPiece*>(&piece); }

}  // namespace plumvale
