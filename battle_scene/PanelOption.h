// PanelOption: the battle's option panel: music and effect mute toggles and volumes, the camera
// zoom effect and the give-up button.
#pragma once

#include <array>
#include <vector>

#include "battle_scene/IGiveUpPanel.h"
#include "battle_view/SceneLookup.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEvent.h"
#include "ui/CanvasGroupControl.h"
#include "ui/ToggleListeners.h"
#include "ui/VolumeControl.h"

namespace plumvale {

/// Opens at any time; while it is open the board ignores touches (its own hold on board input,
/// so the flow's and the scripts' holds stay as they are). Changes apply and are stored at once.
/// Main thread only.
class PanelOption final : public engine::Copyable<PanelOption, CanvasGroupControl> {
public:
    using TogglePair = std::array<engine::Ref<engine::Toggle>, 2>;

    static constexpr const char* kOpenSound = "AudioFiles/UISounds/PopUpOpen.ogg";
    static constexpr const char* kCloseSound = "AudioFiles/UISounds/PopOutClose.ogg";
    static constexpr const char* kGiveUpSound = "AudioFiles/UISounds/ButtonRefusal.ogg";

    // Set in the scene.
    engine::Ref<VolumeControl> volume_bgm;
    engine::Ref<VolumeControl> volume_audio;
    /// Checked means muted.
    engine::Ref<engine::Toggle> toggle_bgm;
    engine::Ref<engine::Toggle> toggle_audio;
    /// Element 0 turns the zoom effect on, element 1 off.
    TogglePair toggles_zoom;

    /// Fades in, holds board input, plays its sound, shows the current settings without
    /// notifying and hooks the toggles.
    void Open() override;
    /// Fades out, lets go of board input, plays its sound and unhooks the toggles.
    void Close() override;

    void OnChange_BGM(bool value);
    void OnChange_AudioFX(bool value);
    /// Stores "ZoomEffect".
    void OnChange_ZoomEffect(bool value);
    void OnChange_BGMVolume(float value);
    void OnChange_AudioFXVolume(float value);
    /// Plays the refusal sound and opens the give-up panel.
    void OnClickedGiveUp();
    /// Element 0 on for true, element 1 for false, without notifying.
    static void CheckToggle(const TogglePair& toggles, bool value);

    void OnCloned(const engine::CloneMap& map) override;

private:
    ToggleListeners hooked_;
    SceneLookup<IGiveUpPanel> giveUp_;
};

}  // namespace plumvale
