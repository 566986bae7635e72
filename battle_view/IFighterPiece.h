// IFighterPiece: what the cut-in hub, the time control and the camera know of a fighter piece.
#pragma once

#include "engine/core/Vector3.h"

namespace plumvale {

/// Implemented by the battle scene's fighter pieces (the components that are a unit's visual).
/// A piece usually also implements ISkillEventSubscriber and IInGameTimeFollower; the hub and
/// the time control tell casters and targets apart from other registered objects by this
/// interface.
class IFighterPiece {
public:
    virtual ~IFighterPiece() = default;
    /// World position of the piece's zoom anchor ("ZoomPoint"), where a skill zoom aims.
    virtual engine::Vector3 ZoomPointPosition() const = 0;
};

}  // namespace plumvale
