// IRoundHud: what the round flow asks of the battle HUD's panels: the bottom panels, the round
// progress bar, the boss bar, the battle log, the detail, defeat and victory panels, the
// rank-up effect's set-up.
#pragma once

#include <vector>

namespace plumvale {

class BattleMode_CharacterGroup;
class IBattleTutorial;
class IBoardPiece;
class InGameResultCallbacks;

/// Implemented by the battle HUD (a scene component, found by type); without one the flow runs
/// and shows nothing of these. Main thread only.
class IRoundHud {
public:
    virtual ~IRoundHud() = default;
    /// The victory panel's preset and the rank-up effect's templates, at stage set-up.
    virtual void PrepareStage() = 0;
    /// The round progress bar for `rounds` rounds.
    virtual void SetRoundProgress(int rounds) = 0;
    /// The result panels' buttons run the strategy's operations.
    virtual void BindResults(InGameResultCallbacks& results) = 0;
    /// The tutorial variants of the detail panel.
    virtual void SetTutorial(IBattleTutorial& tutorial) = 0;
    virtual void OpenReadyPanel() = 0;
    virtual void CloseReadyPanel() = 0;
    /// The running bottom panel with the user's pieces in board order.
    virtual void OpenRunPanel(const std::vector<IBoardPiece*>& userPieces) = 0;
    virtual void CloseRunPanel() = 0;
    /// The battle log cleared and its rows made for the user's side.
    virtual void StartBattleLog(BattleMode_CharacterGroup& userGroup) = 0;
    virtual void ShowBoss(IBoardPiece& boss) = 0;
    virtual void HideBoss() = 0;
    virtual void CloseCharacterDetail() = 0;
    virtual void OpenDefeat() = 0;
};

}  // namespace plumvale
