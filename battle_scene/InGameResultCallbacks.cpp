// The lobby returns shared by every result strategy.
#include "battle_scene/InGameResultCallbacks.h"

#include <utility>

#include "battle_scene/BattleResultHooks.h"
#include "core/PrintLog.h"

namespace plumvale {

// Turns each lobby return into two callbacks for the loader given at construction: a set-up step
// for the end of loading and the story notice for the end of the fade. The public returns differ
// only in the step they hand to ReturnToLobby, and the steps call virtual methods, so a derived
// strategy decides what opens.
InGameResultCallbacks::InGameResultCallbacks(StageSettingInfo info, LoadLobbyFn loadLobby)
    : settingInfo(std::move(info)), loadlobby_ingameflow(std::move(loadLobby)) {}

void InGameResultCallbacks::ReturnToLobby(std::function<void(InGameResultCallbacks&)> onLoaded) {
    // A default-constructed strategy has no loader, and calling an empty std::function would
    // throw; here neither callback runs.
    if (!loadlobby_ingameflow) {
        PrintLog::LogError("[InGameResultCallbacks] no lobby loader");
        return;
    }
    // The callbacks outlive the battle scene; a shared strategy keeps itself alive for them.
    std::shared_ptr<InGameResultCallbacks> keep = weak_from_this().lock();
    // keep is null when no shared_ptr owns this object; self is then a plain pointer, and the
    // owner must hold the strategy until both callbacks have run.
    InGameResultCallbacks* self = this;
    loadlobby_ingameflow([keep, self, onLoaded = std::move(onLoaded)] { onLoaded(*self); },
                         [keep, self] { self->OpenStoryAlarmMsgBox(); });
}

void InGameResultCallbacks::LoadLobby() {
    ReturnToLobby([](InGameResultCallbacks& self) { self.OpenLobbyUIDepths(); });
}

void InGameResultCallbacks::LoadLobbyWithNextStage() {
    ReturnToLobby([](InGameResultCallbacks& self) { self.SetNextStage(); });
}

void InGameResultCallbacks::LoadLobbyWithCharacterManagement() {
    ReturnToLobby([](InGameResultCallbacks& self) {
        self.OpenLobbyUIDepths();
        BattleResultHooks::LobbyDepths().OpenCharacterList();
    });
}

}  // namespace plumvale
