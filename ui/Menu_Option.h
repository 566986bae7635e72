// The options panel of the lobby menu: music and effects switches and volumes, the battle zoom
// effect, and the three push consents.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEvent.h"
#include "ui/CanvasGroupControl.h"
#include "ui/ToggleListeners.h"
#include "ui/VolumeControl.h"

namespace plumvale {

/// Every change is applied and stored at once; there is no confirm or cancel. The sound goes to
/// `BGMManager` and `AudioFXManager`, the zoom effect to the local settings and the push
/// consents to `PushConsentHooks`. The panel reads its values anew at every `Open`. The pairs
/// are mutually exclusive in the scene: element 0 "on", element 1 "off". Main thread only.
class Menu_Option : public engine::Copyable<Menu_Option, CanvasGroupControl> {
public:
    using TogglePair = std::array<engine::Ref<engine::Toggle>, 2>;

    static constexpr float kPushOptionSeconds = 0.25f;

    engine::Ref<VolumeControl> volume_bgm;
    engine::Ref<VolumeControl> volume_audio;
    /// Checked means muted.
    engine::Ref<engine::Toggle> toggle_bgm;
    engine::Ref<engine::Toggle> toggle_audio;
    TogglePair toggles_zoom;
    TogglePair toggles_push;
    TogglePair toggles_adpush;
    TogglePair toggles_nightadpush;
    /// Holds the two advertising pairs; shown only while push notices are on.
    engine::Ref<engine::RectTransform> rt_pushoptions;
    /// The show or hide animation of `rt_pushoptions` is running.
    bool onAnimation = false;

    /// Shows the current settings without notifying, attaches the toggle handlers (once, however
    /// often it is called), sends the current push consents through `OnChange_Push`, then fades
    /// the panel in.
    void Open() override;
    /// Removes the handlers `Open` attached, then fades the panel out.
    void Close() override;

    /// Element 0 on for true, element 1 for false, without notifying.
    static void CheckToggle(const TogglePair& pair, bool value);

    void OnChange_BGM(bool value);
    void OnChange_AudioFX(bool value);
    void OnChange_ZoomEffect(bool value);
    void OnChange_Push(bool value);
    void OnChange_ADPush(bool value);
    void OnChange_NightADPush(bool value);
    void OnChange_BGMVolume(float value);
    void OnChange_AudioFXVolume(float value);
    /// Tweens the vertical scale of `rt_pushoptions` to 1 (show) or 0 over 0.25 s, linear;
    /// nothing while such an animation runs.
    void ShowPushOption(bool show);

    /// A copy has attached nothing yet.
    void OnCloned(const engine::CloneMap& map) override;

protected:
    /// Asks the platform for the current push consents.
    void Awake() override;

private:
    static bool IsOnAt(const TogglePair& pair);

    ToggleListeners attached_;
};

}  // namespace plumvale
