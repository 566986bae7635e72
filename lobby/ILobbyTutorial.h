// ILobbyTutorial: what the lobby asks of the guided tutorial when it is created and started (the
// tutorial manager implements it and registers it through LobbyHooks).
#pragma once

namespace plumvale {

/// Main thread only.
class ILobbyTutorial {
public:
    virtual ~ILobbyTutorial() = default;
    /// At the lobby's creation.
    virtual void CheckMainTutorial() = 0;
    /// At the lobby's creation: the sub tutorials done are dropped, the others wait for their
    /// screens.
    virtual void ChecknSetSubTutorials() = 0;
    /// The number of the next main tutorial, from 1.
    virtual int MainTutorialNum() const = 0;
    /// Starts main tutorial `num`.
    virtual void StartMainTutorial(int num) = 0;
};

}  // namespace plumvale
