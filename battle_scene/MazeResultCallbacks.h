// MazeResultCallbacks: the result strategy of a maze floor: the daily-reset check, the floor
// report, its rewards and the next floor, and the dungeon and maze panels after the return.
#pragma once

#include "battle_scene/InGameResultCallbacks.h"
#include "protocol/Messages.h"

namespace plumvale {

/// Made by the round flow's maze entry, with `std::make_shared`. Main thread only.
class MazeResultCallbacks : public InGameResultCallbacks {
public:
    using InGameResultCallbacks::InGameResultCallbacks;

    /// When the maze's day has ended (the validator resets the maze state) nothing is sent and
    /// the reset box is queued, whose answer returns to the lobby. Otherwise the floor report
    /// goes out with the stage token (overlay on, no automatic alert); a refused one goes to the
    /// retry alert, whose retry reports again.
    void OnGameComplete(PlayVictory playVictory) override;
    /// The dungeon panel, and the maze panel while a run goes on.
    void OpenLobbyUIDepths() override;
    void OpenStoryAlarmMsgBox() override {}
    /// Sends the maze stage start (standard alert on failure) and loads the floor again.
    void RetryStage() override;
    /// A maze floor has no next stage: logs an error.
    void SetNextStage() override;

    /// Adds `reward`, and `special` only when the floor just won was special; stores the next
    /// floor; opens the maze form of the victory panel with what was added.
    void ResualtMazeStageClearSucceed(const pt::PtMazeResult& res, const PlayVictory& playVictory);

private:
    void SendClear();
    PlayVictory pendingVictory_;
};

}  // namespace plumvale
