// StageResultCallbacks: the result strategy of adventure and theme stages: the completion
// report, rewards, stamina and progress, the victory panel and the stage map after the return.
#pragma once

#include <functional>
#include <vector>

#include "battle_scene/InGameResultCallbacks.h"
#include "protocol/Messages.h"

namespace plumvale {

/// Made by the round flow's stage entry, with `std::make_shared`. Main thread only.
class StageResultCallbacks : public InGameResultCallbacks {
public:
    using InGameResultCallbacks::InGameResultCallbacks;

    /// The story notices to show after the lobby return, in the order they were earned.
    std::vector<Action> callback_userdata_updated;

    /// Sends the completion with the stage token (overlay on, no automatic alert). Code 0:
    /// stamina charged, rewards added, progress raised, then the victory panel through
    /// `playVictory`. Code 22: one silent re-authorization, then the report is sent once more
    /// (a second 22 goes to the retry alert). 23 and 24: the system message, whose answer quits.
    /// Any other code: the system message, whose answer returns to the lobby.
    void OnGameComplete(PlayVictory playVictory) override;
    /// Theme: the dungeon panel, the theme theatre and the stage selection; adventure: the
    /// stage selection; any other type: nothing.
    void OpenLobbyUIDepths() override;
    /// Runs the collected notices (each queues one message box).
    void OpenStoryAlarmMsgBox() override;
    /// Sends the stage start (standard alert on failure) and loads the battle again with the
    /// reply's token.
    void RetryStage() override;
    /// Selects the stage after this one on its village map, moving on to the next village after
    /// the last stage of one; after the last stage of the last village nothing new is selected.
    void SetNextStage() override;

    /// Adds the first-clear reward (when present), then the reward.
    static void AddRewardData(const pt::PtStageClearRewards& rewards);
    /// Raises the cleared-stage field of the type and difficulty, stores the last stage, and
    /// queues the story notice of a first clear.
    void UpdateUserStageDatas();
    /// Retry is allowed while the stamina left covers another play.
    void OpenVictoryPanel(const PlayVictory& playVictory, const pt::PtStageClearRewards& rewards);

protected:
    void SendComplete(PlayVictory playVictory);
    void OnCompleteReply(const PlayVictory& playVictory, const pt::PtStageClearRewards& reply);
    virtual void ApplyComplete(const PlayVictory& playVictory, const pt::PtStageClearRewards& reply);

private:
    /// Whether the report has been sent again after a re-authorization.
    bool resentAfterReauth_ = false;
    PlayVictory pendingVictory_;
    void RetryComplete();
};

}  // namespace plumvale
