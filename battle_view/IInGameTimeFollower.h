// IInGameTimeFollower: a scene object that the battle time control moves onto skill time.
#pragma once

namespace plumvale {

/// Implemented by scene components (fighter pieces, the background, effect roots and objects).
class IInGameTimeFollower {
public:
    virtual ~IInGameTimeFollower() = default;
    /// Registers with the scene's InGameTimeController.
    virtual void Follow() = 0;
    /// Unregisters from it.
    virtual void UnFollow() = 0;
    /// true: run own animation and particles on the unscaled clock at the skill speed
    /// (InGameTimeController::SkillTimeScale); false: back to world time.
    virtual void SetUnScaledTime(bool value) = 0;
};

}  // namespace plumvale
