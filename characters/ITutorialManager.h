// ITutorialManager: what the party formation asks of the guided tutorial (the tutorial manager of
// the lobby implements it and registers it through TutorialHooks).
#pragma once

namespace plumvale {

/// Main thread only.
class ITutorialManager {
public:
    virtual ~ITutorialManager() = default;
    /// Whether a tutorial step is playing now.
    virtual bool isPlaying() const = 0;
    /// Completes the current step and lets the tutorial's script go on.
    virtual void ForceCompleteCallNaniCurrentStep() = 0;
};

}  // namespace plumvale
