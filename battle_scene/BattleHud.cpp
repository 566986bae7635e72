// BattleHud: forwarding the round flow's calls to the HUD's panels.
#include "battle_scene/BattleHud.h"

#include <functional>
#include <memory>

#include "battle_scene/BattleLogManager.h"
#include "battle_scene/InGameResultCallbacks.h"
#include "battle_scene/PanelBottomReady.h"
#include "battle_scene/PanelBottomRun.h"
#include "battle_scene/PanelCharacterDetail.h"
#include "battle_scene/PanelDefeat.h"
#include "battle_scene/PanelVictory.h"
#include "battle_scene/RoundProgress.h"
#include "battle_scene/UI_BossStatus.h"
#include "battle_view/RankUpEffectSpawner.h"
#include "engine/core/Engine.h"

namespace plumvale {

// Looks up the victory panel afresh on each call, with `true` so that a hidden panel is found too,
// while the rank-up spawner comes from the cached lookup. Either may be absent; the other is still
// prepared.
void BattleHud::PrepareStage() {
    if (PanelVictory* victory = engine::Engine::Current().FindObjectOfType<PanelVictory>(true)) victory->SetPreset();
    if (RankUpEffectSpawner* spawner = rankUp_.Get()) spawner->Init();
}

void BattleHud::SetRoundProgress(int rounds) {
    if (RoundProgress* bar = progress_.Get()) bar->SetUI(rounds);
}

namespace {

/// An action that runs `operation` on the strategy while the round flow still holds it.
std::function<void()> On(const std::weak_ptr<InGameResultCallbacks>& results,
                         void (InGameResultCallbacks::*operation)()) {
    // The action captures a weak pointer, so a panel's button never keeps the strategy alive.
    // `lock` holds it for the whole call, so an operation that makes the round flow drop the
    // strategy cannot destroy it halfway.
    return [results, operation] {
        if (auto held = results.lock()) ((*held).*operation)();
    };
}

}  // namespace

// The strategy's virtual operations, so a subclass's override runs.
void BattleHud::BindResults(InGameResultCallbacks& results) {
    // `weak_from_this` gives an empty pointer when no shared pointer owns the strategy, where
    // `shared_from_this` would throw. The actions made from it then find nothing to lock and do
    // nothing.
    const std::weak_ptr<InGameResultCallbacks> weak = results.weak_from_this();
    engine::Engine& engine = engine::Engine::Current();
    // Each panel is wired on its own, so a scene with only some of them still gets working
    // buttons. Binding again replaces the earlier actions, which drops the link to a previous
    // strategy.
    if (PanelVictory* victory = engine.FindObjectOfType<PanelVictory>(true)) {
        victory->onRetry = On(weak, &InGameResultCallbacks::RetryStage);
        victory->onReturn = On(weak, &InGameResultCallbacks::LoadLobby);
        victory->onNext = On(weak, &InGameResultCallbacks::LoadLobbyWithNextStage);
    }
    if (PanelDefeat* defeat = engine.FindObjectOfType<PanelDefeat>(true)) {
        defeat->onRetry = On(weak, &InGameResultCallbacks::RetryStage);
        defeat->onReturn = On(weak, &InGameResultCallbacks::LoadLobby);
        defeat->OnGoCharacterManagement = On(weak, &InGameResultCallbacks::LoadLobbyWithCharacterManagement);
    }
    if (PanelGiveup* giveup = engine.FindObjectOfType<PanelGiveup>(true)) {
        giveup->action_load_lobby = On(weak, &InGameResultCallbacks::LoadLobby);
    }
}

// The tutorial object itself is not used; the call only tells the detail panel to change its press
// handling.
void BattleHud::SetTutorial(IBattleTutorial& /*tutorial*/) {
    if (PanelCharacterDetail* panel = detail_.Get()) panel->SetTutorialMethod();
}

void BattleHud::OpenReadyPanel() {
    if (PanelBottomReady* panel = ready_.Get()) panel->Open();
}

void BattleHud::CloseReadyPanel() {
    if (PanelBottomReady* panel = ready_.Get()) panel->Close();
}

void BattleHud::OpenRunPanel(const std::vector<IBoardPiece*>& userPieces) {
    if (PanelBottomRun* panel = run_.Get()) panel->OnRoundStart(userPieces);
}

void BattleHud::CloseRunPanel() {
    if (PanelBottomRun* panel = run_.Get()) panel->Close();
}

void BattleHud::StartBattleLog(BattleMode_CharacterGroup& userGroup) {
    if (BattleLogManager* log = log_.Get()) log->CreateNodes(userGroup);
}

void BattleHud::ShowBoss(IBoardPiece& boss) {
    // The banner waits hidden (inactive) until its first boss round.
    UI_BossStatus* banner = boss_.Get();
    // The cached lookup comes first; only when it yields nothing does the search that includes
    // inactive objects run. Its result is stored in the same lookup for later boss rounds.
    if (banner == nullptr) {
        banner = engine::Engine::Current().FindObjectOfType<UI_BossStatus>(true);
        boss_.Set(banner);
    }
    if (banner != nullptr) banner->Set(&boss);
}

void BattleHud::HideBoss() {}

// The open check keeps `Close`, with whatever it plays or announces, from running on a panel that
// is already closed.
void BattleHud::CloseCharacterDetail() {
    PanelCharacterDetail* panel = detail_.Get();
    if (panel != nullptr && panel->IsOpen()) panel->Close();
}

void BattleHud::OpenDefeat() {
    if (PanelDefeat* defeat = engine::Engine::Current().FindObjectOfType<PanelDefeat>(true)) defeat->Open();
}

}  // namespace plumvale
