// PanelOption: showing and applying the battle's sound and zoom settings.
#include "battle_scene/PanelOption.h"

#include "battle_scene/InGameRayCaster.h"
#include "core/LocalSaveDataManager.h"
#include "engine/core/CloneMap.h"
#include "ui/AudioFXManager.h"
#include "ui/BGMManager.h"
#include "ui/Menu_Option.h"

namespace plumvale {

namespace {

// Drives the options panel between Open and Close. Open blocks the board's ray caster, copies the
// current settings into the controls and then hooks the toggles; from there a toggle change goes
// straight to the music manager, the effects manager or the local save. Both mute toggles are
// inverted against the managers' on state. The sound managers, mute toggles and volume controls
// are tested for null at each use, so the panel can open where some are absent.
void PlaySound(const char* address) {
    if (AudioFXManager* effects = AudioFXManager::Instance()) effects->PlayOneShot(address, 0.0f);
}

// A muted channel keeps showing its volume, say 0.7; muting just locks the control.
void ShowVolume(VolumeControl* control, float volume, bool on) {
    if (control == nullptr) return;
    control->SetNormalizeValue(volume);
    control->SetInteractable(on);
}

}  // namespace

void PanelOption::Open() {
    CanvasGroupControl::Open();
    // Held until Close passes false for the same reason; a path that hides the panel without Close
    // would leave the board blocked.
    InGameRayCaster::SetBlocked(InGameRayCaster::eBlockReason::OptionPanel, true);
    PlaySound(kOpenSound);
    BGMManager* music = BGMManager::Instance();
    AudioFXManager* effects = AudioFXManager::Instance();
    // A missing manager counts as off: its toggle shows checked, its volume shows 0 and is locked.
    const bool musicOn = music != nullptr && music->IsOn();
    const bool effectsOn = effects != nullptr && effects->IsOn();
    if (engine::Toggle* t = toggle_bgm.Get()) t->SetIsOnWithoutNotify(!musicOn);
    if (engine::Toggle* t = toggle_audio.Get()) t->SetIsOnWithoutNotify(!effectsOn);
    ShowVolume(volume_bgm.Get(), music != nullptr ? music->Volume() : 0.0f, musicOn);
    ShowVolume(volume_audio.Get(), effects != nullptr ? effects->Volume() : 0.0f, effectsOn);
    CheckToggle(toggles_zoom, LocalSaveDataManager::Instance().Get_ZoomEffectState());
    // A second Open without a Close would otherwise run every handler twice.
    hooked_.Clear();
    hooked_.Add(toggle_bgm, *this, &PanelOption::OnChange_BGM);
    hooked_.Add(toggle_audio, *this, &PanelOption::OnChange_AudioFX);
    hooked_.Add(toggles_zoom[0], *this, &PanelOption::OnChange_ZoomEffect);
}

void PanelOption::Close() {
    CanvasGroupControl::Close();
    InGameRayCaster::SetBlocked(InGameRayCaster::eBlockReason::OptionPanel, false);
    PlaySound(kCloseSound);
    hooked_.Clear();
}

void PanelOption::CheckToggle(const TogglePair& toggles, bool value) { Menu_Option::CheckToggle(toggles, value); }

// The toggle means muted, so true turns the music off and locks its volume control, the same
// pairing Open shows.
void PanelOption::OnChange_BGM(bool value) {
    if (BGMManager* music = BGMManager::Instance()) music->SetIsOn(!value);
    if (VolumeControl* control = volume_bgm.Get()) control->SetInteractable(!value);
}

void PanelOption::OnChange_AudioFX(bool value) {
    if (AudioFXManager* effects = AudioFXManager::Instance()) effects->SetIsOn(!value);
    if (VolumeControl* control = volume_audio.Get()) control->SetInteractable(!value);
}

void PanelOption::OnChange_ZoomEffect(bool value) { LocalSaveDataManager::Instance().Set_ZoomEffectState(value); }

void PanelOption::OnChange_BGMVolume(float value) {
    if (BGMManager* music = BGMManager::Instance()) music->SetVolume(value);
}

void PanelOption::OnChange_AudioFXVolume(float value) {
    if (AudioFXManager* effects = AudioFXManager::Instance()) effects->SetVolume(value);
}

void PanelOption::OnClickedGiveUp() {
    PlaySound(kGiveUpSound);
    if (IGiveUpPanel* panel = giveUp_.Get()) panel->Open();
}

void PanelOption::OnCloned(const engine::CloneMap& map) {
    CanvasGroupControl::OnCloned(map);
    volume_bgm = map.Remap(volume_bgm);
    volume_audio = map.Remap(volume_audio);
    toggle_bgm = map.Remap(toggle_bgm);
    toggle_audio = map.Remap(toggle_audio);
    for (auto& t : toggles_zoom) t = map.Remap(t);
    // Recorded hooks concern the source's toggles; the clone's own Open hooks the toggles remapped
    // above.
    hooked_.Forget();
}

}  // namespace plumvale
