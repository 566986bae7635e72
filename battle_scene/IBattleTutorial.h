// IBattleTutorial: what the board and the shop ask of the running tutorial in the tutorial
// battle (the tutorial system implements it).
#pragma once

#include <string_view>

namespace plumvale {

/// Main thread only.
class IBattleTutorial {
public:
    virtual ~IBattleTutorial() = default;
    /// Whether the tutorial's current step is the step on the scene object `stepObject`.
    virtual bool IsCurrentStep(std::string_view stepObject) const = 0;
    /// Completes the current step and lets the tutorial's script go on.
    virtual void ForceCompleteCallNaniCurrentStep() = 0;
    /// Starts main tutorial `num` (the round flow starts 2 at the first preparation).
    virtual void StartMainTutorial(int num) = 0;
};

}  // namespace plumvale
