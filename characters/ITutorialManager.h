// ITutorialManager: what the screens and the story commands ask of the guided tutorial (the
// tutorial manager of the lobby implements it and registers it through TutorialHooks).
#pragma once

#include <string_view>

namespace plumvale {

/// Main thread only.
class ITutorialManager {
public:
    virtual ~ITutorialManager() = default;
    /// Whether a tutorial step is playing now.
    virtual bool isPlaying() const = 0;
    /// Completes the current step and lets the tutorial's script go on.
    virtual void ForceCompleteCallNaniCurrentStep() = 0;

    /// Whether a tutorial runs now (`CurTutorial`); the step calls below need one.
    virtual bool HasCurrentTutorial() const { return false; }
    /// The current tutorial plays its current step (`Tutorial.PlayStep`).
    virtual void PlayCurrentStep() {}
    /// Completes the current tutorial's current step (`TutorialStep.Complete`).
    virtual void CompleteCurrentStep() {}
    /// Starts the sub tutorial `key` unless it has been done on this device or one plays.
    virtual void StartTutorial(std::string_view /*key*/) {}
};

}  // namespace plumvale
