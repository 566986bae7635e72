// ILobbyLoader: the scene loader's way back to the lobby, as the round flow uses it.
#pragma once

#include <functional>

namespace plumvale {

/// The scene loader's way back to the lobby (found by type).
class ILobbyLoader {
public:
    virtual ~ILobbyLoader() = default;
    /// Loads the lobby straight onto its menu (its start-up check cleared): `callback_loadend`
    /// once the lobby is loaded, `callback_fadeend` once the loading screen has faded out.
    virtual void LoadLobbyScene(std::function<void()> callback_loadend, std::function<void()> callback_fadeend) = 0;
};

}  // namespace plumvale
