// LobbyHooks: where the guided tutorial plugs into the lobby, and the lobby into the battle's
// return (its map calls and the start-up check the return clears).
#pragma once

#include <memory>

#include "lobby/ILobbyTutorial.h"

namespace plumvale {

/// Process-wide registrations (main thread only). Without a tutorial manager the headless default
/// stands in: nothing to check, main tutorial 1 next, starting one is only logged.
class LobbyHooks {
public:
    /// Shared ownership; null restores the default.
    static void SetTutorial(std::shared_ptr<ILobbyTutorial> tutorial);
    /// The registered one, or the headless default. Never null.
    static ILobbyTutorial& Tutorial();
    /// Registers the lobby's map calls (`ILobbyDepths`) and the battle return's clearing of
    /// `Lobby::NeedCheck` with the battle's result hooks; called again it does the same.
    static void RegisterBattleReturn();
    /// Back to the headless default (between tests).
    static void Reset();
};

}  // namespace plumvale
