// LobbyHooks: where the guided tutorial and the screens of the libraries above the lobby plug
// into it, and the lobby into the battle's return (its map calls and the start-up check the
// return clears).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "lobby/ILobbyTutorial.h"
#include "lobby/IWealthEffect.h"

namespace plumvale {

class WealthCounter;

/// A tab of the settings menu whose page a library above the lobby supplies.
enum class MenuTab { Coupon, Inventory };

/// Process-wide registrations (main thread only). Without a tutorial manager the headless default
/// stands in: nothing to check, main tutorial 1 next, starting one is only logged. Without a
/// menu page the tab's plain fading block stays.
class LobbyHooks {
public:
    /// A panel template's address, made under `LobbyPanels` after the lobby's own templates; an
    /// address added again is kept once.
    static void AddPanel(std::string address);
    static const std::vector<std::string>& AddedPanels();
    /// The template whose fading block replaces the tab's plain block when the menu awakes; empty
    /// keeps the plain one.
    static void SetMenuTab(MenuTab tab, std::string address);
    static const std::string& MenuTabTemplate(MenuTab tab);
    /// Makes the counter that takes the place of a top-bar counter on its object (null: the
    /// plain one stays); the plain one is removed once the maker returns.
    using WealthEffectMaker = std::function<engine::Ref<IWealthEffect>(WealthCounter& plain)>;
    static void SetWealthEffectMaker(WealthEffectMaker maker);
    static const WealthEffectMaker& WealthEffectMakerOf();

    /// Shared ownership; null restores the default.
    static void SetTutorial(std::shared_ptr<ILobbyTutorial> tutorial);
    /// The registered one, or the headless default. Never null.
    static ILobbyTutorial& Tutorial();
    /// Registers the lobby's map calls (`ILobbyDepths`) and the battle return's clearing of
    /// `Lobby::NeedCheck` with the battle's result hooks, and the theme theatre as the jump links'
    /// theme target (once while registered); called again it does the same.
    static void RegisterBattleReturn();
    /// Back to the headless default, no added panels or pages (between tests).
    static void Reset();
};

}  // namespace plumvale
