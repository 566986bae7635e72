// Start-up registration of the player state where the lower libraries call up into it.
#pragma once

namespace plumvale {

/// Wires the player state into the libraries below it: the game-server client's code-22
/// hook (`UserDataManager::RefreshAuth`) and the stage and episode rules' progress
/// (`GameDataManager::SetPlayerProgress`). Both read `UserDataManager::Instance()` at each
/// call, so they follow a copy rebuilt after a logout. The application calls `Register` once
/// at start-up; tests call it after their reset. Calling it again is harmless.
class PlayerStateHooks {
public:
    static void Register();
};

}  // namespace plumvale
