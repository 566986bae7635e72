// PanelSynergyDetail: opening on the HUD's side and switching sides by tab.
#include "battle_scene/PanelSynergyDetail.h"

#include "battle_scene/UISynergy.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"

namespace plumvale {

// Keeps the detail panel's tabs and the HUD on the same side. Open asks the HUD which side it
// shows, marks that tab and runs its handler; the handlers set the HUD's own toggle (on for enemy,
// off for friend) and refresh its list. Awake takes the tweener from the panel's own object, and
// without one the panel opens and closes with no slide.
void PanelSynergyDetail::Awake() {
    uISynergy.Get();
    if (auto* tweener = GetGameObject().GetComponent<SidePanelTweener>()) panelTweener = *tweener;
}

void PanelSynergyDetail::Open() {
    CanvasGroupControl::Open();
    UISynergy* hud = uISynergy.Get();
    if (hud != nullptr && hud->ShowsEnemy()) {
        // Marked silently, then the handler is called directly, so the HUD refreshes even if the
        // tab was already on.
        if (engine::Toggle* tab = toggle_enemy.Get()) tab->SetIsOnWithoutNotify(true);
        OnEnemyValueChanged(true);
    } else {
        if (engine::Toggle* tab = toggle_friend.Get()) tab->SetIsOnWithoutNotify(true);
        OnFriendValueChanged(true);
    }
    if (SidePanelTweener* tweener = panelTweener.Get()) tweener->PlayOpenTween();
}

void PanelSynergyDetail::Close() {
    CanvasGroupControl::Close();
    if (SidePanelTweener* tweener = panelTweener.Get()) tweener->PlayCloseTween();
}

void PanelSynergyDetail::OnEnemyValueChanged(bool on) {
    if (!on) return;
    UISynergy* hud = uISynergy.Get();
    if (hud == nullptr) return;
    if (engine::Toggle* toggle = hud->toggle_synergy.Get()) toggle->SetIsOnWithoutNotify(true);
    hud->UpdateSynergyUI(hud->enemy().get());
}

void PanelSynergyDetail::OnFriendValueChanged(bool on) {
    if (!on) return;
    UISynergy* hud = uISynergy.Get();
    if (hud == nullptr) return;
    if (engine::Toggle* toggle = hud->toggle_synergy.Get()) toggle->SetIsOnWithoutNotify(false);
    hud->UpdateSynergyUI(hud->user().get());
}

void PanelSynergyDetail::OnCloned(const engine::CloneMap& map) {
    CanvasGroupControl::OnCloned(map);
    toggle_friend = map.Remap(toggle_friend);
    toggle_enemy = map.Remap(toggle_enemy);
    // Cleared, not remapped: Awake fetches the tweener from the object it runs on.
    panelTweener = nullptr;
}

}  // namespace plumvale
