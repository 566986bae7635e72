// InGameResultCallbacks: what happens after a battle, by kind of battle: the report of a win,
// the panel buttons' retry and lobby returns, and the lobby set-up after the return.
#pragma once

#include <functional>
#include <memory>

#include "battle_scene/StageSettingInfo.h"

namespace plumvale {

/// The base of the result strategies. Held by the round flow for the whole battle; the lobby
/// returns keep the strategy alive (shared) until their callbacks have run, past the scene.
class InGameResultCallbacks : public std::enable_shared_from_this<InGameResultCallbacks> {
public:
    using Action = std::function<void()>;
    /// The round flow's victory directing: plays it, then runs the action.
    using PlayVictory = std::function<void(Action)>;
    /// The round flow's `LoadLobby(callback_loadend, callback_fadeend)`.
    using LoadLobbyFn = std::function<void(Action, Action)>;

    InGameResultCallbacks(StageSettingInfo info, LoadLobbyFn loadLobby);
    virtual ~InGameResultCallbacks() = default;

    StageSettingInfo settingInfo;
    LoadLobbyFn loadlobby_ingameflow;

    /// The last round was won: report it and open the victory panel through `playVictory`.
    virtual void OnGameComplete(PlayVictory playVictory) = 0;
    /// Opens the lobby panels from which this battle was started.
    virtual void OpenLobbyUIDepths() = 0;
    /// Shows what became newly available.
    virtual void OpenStoryAlarmMsgBox() = 0;
    /// Starts the same battle again.
    virtual void RetryStage() = 0;
    /// Opens the lobby panels on the stage after this one.
    virtual void SetNextStage() = 0;

    /// Lobby return: `OpenLobbyUIDepths` once loaded, `OpenStoryAlarmMsgBox` after the fade.
    void LoadLobby();
    /// Lobby return: `SetNextStage` once loaded, `OpenStoryAlarmMsgBox` after the fade.
    void LoadLobbyWithNextStage();
    /// Lobby return: `OpenLobbyUIDepths` and the character list once loaded, then the notices.
    void LoadLobbyWithCharacterManagement();

protected:
    /// Runs the lobby return with this strategy kept alive until both callbacks have run.
    void ReturnToLobby(std::function<void(InGameResultCallbacks&)> onLoaded);
};

}  // namespace plumvale
