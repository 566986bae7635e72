// BattleHud: the battle HUD as the round flow drives it: the bottom panels, the round progress
// bar, the boss banner, the battle log and the character detail panel.
#pragma once

#include <vector>

#include "battle_scene/IRoundHud.h"
#include "battle_view/SceneLookup.h"
#include "engine/core/Component.h"

namespace plumvale {

class BattleLogManager;
class PanelBottomReady;
class PanelBottomRun;
class PanelCharacterDetail;
class RankUpEffectSpawner;
class RoundProgress;
class UI_BossStatus;

/// A scene component; each panel is found by type on first use, and a call for a panel the scene
/// lacks does nothing. `BindResults` wires the scene's victory, defeat and give-up panels to the
/// battle's result strategy, `OpenDefeat` opens the defeat panel; `SetTutorial` switches the detail panel to its
/// tutorial press. Main thread only.
class BattleHud final : public engine::Component, public IRoundHud {
public:
    /// The victory panel's preset (found also while hidden) and the rank-up effect's templates.
    void PrepareStage() override;
    void SetRoundProgress(int rounds) override;
    /// The panels' buttons run the strategy's operations while the round flow holds it (a
    /// strategy not held by a shared pointer binds nothing that runs).
    void BindResults(InGameResultCallbacks& results) override;
    void SetTutorial(IBattleTutorial& tutorial) override;
    void OpenReadyPanel() override;
    void CloseReadyPanel() override;
    void OpenRunPanel(const std::vector<IBoardPiece*>& userPieces) override;
    void CloseRunPanel() override;
    void StartBattleLog(BattleMode_CharacterGroup& userGroup) override;
    void ShowBoss(IBoardPiece& boss) override;
    /// The banner stays with its boss until the scene ends; a round end leaves it as it is.
    void HideBoss() override;
    /// Closes the detail panel when it is open.
    void CloseCharacterDetail() override;
    void OpenDefeat() override;

private:
    SceneLookup<PanelBottomReady> ready_;
    SceneLookup<PanelBottomRun> run_;
    SceneLookup<RoundProgress> progress_;
    SceneLookup<UI_BossStatus> boss_;
    SceneLookup<BattleLogManager> log_;
    SceneLookup<PanelCharacterDetail> detail_;
    SceneLookup<RankUpEffectSpawner> rankUp_;
};

}  // namespace plumvale
