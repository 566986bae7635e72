// InGameResultCallbacks: a battle's result strategy as the round flow and the result panels use
// it: the report of a final victory and the ways out of the battle.
#pragma once

#include <functional>

namespace plumvale {

/// Made by the flow's entry for the battle's kind (stage, maze floor, tutorial). Main thread only.
class InGameResultCallbacks {
public:
    /// Runs the victory directing, then the given action (which opens the victory panel).
    using VictoryDirecting = std::function<void(std::function<void()> openPanle)>;

    virtual ~InGameResultCallbacks() = default;
    /// The last round is won: report it and, on success, run `playVictory`.
    virtual void OnGameComplete(VictoryDirecting playVictory) = 0;
    virtual void RetryStage() = 0;
    virtual void LoadLobby() = 0;
    virtual void LoadLobbyWithCharacterManagement() = 0;
    virtual void LoadLobbyWithNextStage() = 0;
};

}  // namespace plumvale
