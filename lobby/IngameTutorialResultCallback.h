// IngameTutorialResultCallback: the result strategy of the tutorial battle: reported as a stage,
// with the lobby as the only way on.
#pragma once

#include "battle_scene/StageResultCallbacks.h"

namespace plumvale {

/// Made by the round flow's tutorial entry (through BattleResultHooks), with `std::make_shared`.
/// Main thread only.
class IngameTutorialResultCallback final : public StageResultCallbacks {
public:
    /// The stage strategy, then the victory panel's retry and next buttons and the defeat panel's
    /// character-list and retry buttons hidden.
    IngameTutorialResultCallback(StageSettingInfo info, LoadLobbyFn loadLobby);

    void OpenLobbyUIDepths() override {}
    void RetryStage() override {}
    void SetNextStage() override {}
};

}  // namespace plumvale
