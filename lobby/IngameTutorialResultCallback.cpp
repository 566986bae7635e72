// The tutorial battle's result strategy.
#include "lobby/IngameTutorialResultCallback.h"

#include <utility>

#include "battle_scene/PanelDefeat.h"
#include "battle_scene/PanelVictory.h"
#include "engine/core/Engine.h"

namespace plumvale {
namespace {

// Does nothing when the reference yields no object, so a panel without that button cannot stop the
// constructor.
void Hide(const engine::Ref<engine::GameObject>& object) {
    if (engine::GameObject* live = object.Get()) live->SetActive(false);
}

}  // namespace

IngameTutorialResultCallback::IngameTutorialResultCallback(StageSettingInfo info, LoadLobbyFn loadLobby)
    : StageResultCallbacks(std::move(info), std::move(loadLobby)) {
    engine::Engine& engine = engine::Engine::Current();
    // The two panels are looked up separately, so a scene holding one of them still gets that
    // one's buttons hidden, and an absent panel is skipped without an error.
    if (PanelVictory* victory = engine.FindObjectOfType<PanelVictory>(true)) {
        Hide(victory->tf_btnRetry);
        Hide(victory->tf_btnNext);
    }
    if (PanelDefeat* defeat = engine.FindObjectOfType<PanelDefeat>(true)) {
        Hide(defeat->btnGoCM);
        Hide(defeat->btnRetry);
    }
}

}  // namespace plumvale
