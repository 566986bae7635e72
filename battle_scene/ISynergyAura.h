// ISynergyAura: what the board asks of a synergy director when a piece changes tile.
#pragma once

namespace plumvale {

class IBoardPiece;

/// Implemented by the scene's synergy directors beside their synergy visual. Main thread only.
class ISynergyAura {
public:
    virtual ~ISynergyAura() = default;
    /// Moves the piece's synergy aura to the piece's new place.
    virtual void ChangeAuraPos(IBoardPiece& piece) = 0;
};

}  // namespace plumvale
