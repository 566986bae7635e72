// The page-indicator dots the image banner and notice drive.
#pragma once

namespace plumvale {

/// The page dots under a slider (the widgets' `PageSpots`), as the image banner and notice use
/// them. Implemented by a component of the scene; main thread only.
class IPageSpots {
public:
    virtual ~IPageSpots() = default;
    /// Makes exactly `count` dots, none lit.
    virtual void SetSpots(int count) = 0;
    /// Lights dot `index` and dims the others.
    virtual void SelectSpot(int index) = 0;
    /// Removes every dot.
    virtual void Clear() = 0;
};

}  // namespace plumvale
