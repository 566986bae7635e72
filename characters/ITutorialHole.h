// ITutorialHole: the tutorial's cut-out mask (`UI_Hole`) as the story commands drive it.
#pragma once

#include "engine/core/Vector3.h"

namespace plumvale {

/// Main thread only.
class ITutorialHole {
public:
    virtual ~ITutorialHole() = default;
    /// Shows the mask darkening the whole screen, nothing cut out.
    virtual void OffMask() = 0;
    /// Hides the mask at once.
    virtual void Close() = 0;
    /// The world position of the hole.
    virtual engine::Vector3 HolePosition() const = 0;
};

}  // namespace plumvale
