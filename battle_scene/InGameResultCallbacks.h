// InGameResultCallbacks: what happens after a battle, by kind of battle: the report of a win,
// the panel buttons' retry and lobby returns, and the lobby set-up after the return.
#pragma once

#include <functional>
#include <memory>

#include "battle_scene/StageSettingInfo.h"

namespace plumvale {

/// The base of the result strategies, made by the flow's entry for the battle's kind (stage, maze
/// floor, tutorial). Held by the round flow for the whole battle; the lobby returns keep a shared
/// strategy alive until their callbacks have run, past the scene. Main thread only.
class InGameResultCallbacks : public std::enable_shared_from_this<InGameResultCallbacks> {
public:
    using Action = std::function<void()>;
    /// Runs the victory directing, then the given action (which opens the victory panel).
    using VictoryDirecting = std::function<void(std::function<void()> openPanle)>;
    using PlayVictory = VictoryDirecting;
    /// The round flow's `LoadLobby(callback_loadend, callback_fadeend)`.
    using LoadLobbyFn = std::function<void(Action, Action)>;

    InGameResultCallbacks() = default;
    InGameResultCallbacks(StageSettingInfo info, LoadLobbyFn loadLobby);
    virtual ~InGameResultCallbacks() = default;

    StageSettingInfo settingInfo;
    LoadLobbyFn loadlobby_ingameflow;

    /// The last round is won: report it and, on success, run `playVictory`.
    virtual void OnGameComplete(VictoryDirecting playVictory) = 0;
    /// Starts the same battle again.
    virtual void RetryStage() = 0;
    /// Opens the lobby panels from which this battle was started.
    virtual void OpenLobbyUIDepths() {}
    /// Shows what became newly available.
    virtual void OpenStoryAlarmMsgBox() {}
    /// Opens the lobby panels on the stage after this one.
    virtual void SetNextStage() {}

    /// Lobby return: `OpenLobbyUIDepths` once loaded, `OpenStoryAlarmMsgBox` after the fade.
    virtual void LoadLobby();
    /// Lobby return: `SetNextStage` once loaded, `OpenStoryAlarmMsgBox` after the fade.
    virtual void LoadLobbyWithNextStage();
    /// Lobby return: `OpenLobbyUIDepths` and the character list once loaded, then the notices.
    virtual void LoadLobbyWithCharacterManagement();

protected:
    /// Runs the lobby return with this strategy kept alive until both callbacks have run.
    void ReturnToLobby(std::function<void(InGameResultCallbacks&)> onLoaded);
};

}  // namespace plumvale
