// TutorialCharacterFocus: a tutorial step of the tutorial battle whose cut-out follows a piece on
// the player's board.
#pragma once

#include <string>

#include "lobby/TutorialStep.h"

namespace plumvale {

/// Uses the step's `size` and `hole_interactive` only. Main thread only.
class TutorialCharacterFocus final : public TutorialStep_Focus {
public:
    static constexpr const char* kComponentName = "TutorialCharacterFocus";
    /// The anchor of a piece the cut-out is centred on.
    static constexpr const char* kAnchorName = "Middle";

    std::string targetCharacterID;

    /// The hole of `size` at the "Middle" anchor of the first board piece of `targetCharacterID`,
    /// else of the first board piece; an empty board logs an error and leaves the mask dark.
    void SetHole() override;
};

}  // namespace plumvale
