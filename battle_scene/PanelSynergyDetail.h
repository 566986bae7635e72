// PanelSynergyDetail: the sliding synergy detail panel with its friend and enemy tabs.
#pragma once

#include "battle_scene/SidePanelTweener.h"
#include "battle_view/SceneLookup.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "ui/CanvasGroupControl.h"

namespace plumvale {

class UISynergy;

/// A side panel of the battle scene; it opens on the side the HUD shows. Main thread only.
class PanelSynergyDetail final : public engine::Copyable<PanelSynergyDetail, CanvasGroupControl> {
public:
    // Set in the scene.
    engine::Ref<engine::Toggle> toggle_friend;
    engine::Ref<engine::Toggle> toggle_enemy;

    /// The base open, the tab of the HUD's side, then the slide in.
    void Open() override;
    /// The base close and the slide out.
    void Close() override;
    /// On: the HUD shows the enemy side. Off does nothing.
    void OnEnemyValueChanged(bool on);
    /// On: the HUD shows the player's side. Off does nothing.
    void OnFriendValueChanged(bool on);

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    SceneLookup<UISynergy> uISynergy;
    engine::Ref<SidePanelTweener> panelTweener;
};

}  // namespace plumvale
