// The options panel: sound, zoom effect and push consents.
#include "ui/Menu_Option.h"

#include <string>

#include "core/LocalSaveDataManager.h"
#include "core/PrintLog.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "ui/AudioFXManager.h"
#include "ui/BGMManager.h"
#include "ui/PushConsentHooks.h"

namespace plumvale {
namespace {

// Shows the sound, zoom and push settings in toggles and sliders and passes each toggle change
// straight on to the owner of that setting. `Open` fills the controls silently first and attaches
// the handlers afterwards, so showing the panel does not count as a change by the player. It then
// calls `OnChange_Push` itself, which also brings the advertising options to the right size. The
// push handlers share one scheme: they read the toggles and send the three consents together.
std::string Truth(bool value) { return value ? "True" : "False"; }

}  // namespace

void Menu_Option::Awake() {
    CanvasGroupControl::Awake();
    PushConsentHooks::Get().CheckPushSetting();
}

void Menu_Option::Open() {
    BGMManager* music = BGMManager::Instance();
    AudioFXManager* effects = AudioFXManager::Instance();
    // A missing manager counts as off: its mute toggle is checked and its volume control is
    // locked, though the control keeps the value it had.
    const bool musicOn = music != nullptr && music->IsOn();
    const bool effectsOn = effects != nullptr && effects->IsOn();
    if (engine::Toggle* t = toggle_bgm.Get()) t->SetIsOnWithoutNotify(!musicOn);
    if (engine::Toggle* t = toggle_audio.Get()) t->SetIsOnWithoutNotify(!effectsOn);

    if (VolumeControl* control = volume_bgm.Get()) {
        if (music != nullptr) control->SetNormalizeValue(music->Volume());
        control->SetInteractable(musicOn);
    }
    if (VolumeControl* control = volume_audio.Get()) {
        if (effects != nullptr) control->SetNormalizeValue(effects->Volume());
        control->SetInteractable(effectsOn);
    }

    const PushConsents consents = PushConsentHooks::Get().Consents();
    CheckToggle(toggles_zoom, LocalSaveDataManager::Instance().Get_ZoomEffectState());
    CheckToggle(toggles_push, consents.push);
    CheckToggle(toggles_adpush, consents.adpush);
    CheckToggle(toggles_nightadpush, consents.adnightpush);

    // A second Open without a Close would otherwise run every handler twice.
    attached_.Clear();
    // Of each pair just element 0 gets a handler. Switching the pair either way flips that toggle,
    // so one choice gives one call, with true for "on" and false for "off".
    attached_.Add(toggle_bgm, *this, &Menu_Option::OnChange_BGM);
    attached_.Add(toggle_audio, *this, &Menu_Option::OnChange_AudioFX);
    attached_.Add(toggles_zoom[0], *this, &Menu_Option::OnChange_ZoomEffect);
    attached_.Add(toggles_push[0], *this, &Menu_Option::OnChange_Push);
    attached_.Add(toggles_adpush[0], *this, &Menu_Option::OnChange_ADPush);
    attached_.Add(toggles_nightadpush[0], *this, &Menu_Option::OnChange_NightADPush);

    OnChange_Push(consents.push);
    CanvasGroupControl::Open();
}

void Menu_Option::Close() {
    // The handlers go before the fade starts, so a toggle flipped while the panel fades out no
    // longer changes a setting.
    attached_.Clear();
    CanvasGroupControl::Close();
}

void Menu_Option::CheckToggle(const TogglePair& pair, bool value) {
    // True picks index 0 and false index 1. The partner is not touched here; turning it off is
    // left to the exclusivity of the pair.
    if (engine::Toggle* t = pair[value ? 0 : 1].Get()) t->SetIsOnWithoutNotify(true);
}

void Menu_Option::OnChange_BGM(bool value) {
    PrintLog::Log("toggle_bgm : " + Truth(value));
    // The toggle means muted, so true stores "off" and locks the volume control; the stored volume
    // stays as it is.
    if (BGMManager* music = BGMManager::Instance()) music->SetIsOn(!value);
    if (VolumeControl* control = volume_bgm.Get()) control->SetInteractable(!value);
}

void Menu_Option::OnChange_AudioFX(bool value) {
    PrintLog::Log("toggle_audio : " + Truth(value));
    if (AudioFXManager* effects = AudioFXManager::Instance()) effects->SetIsOn(!value);
    if (VolumeControl* control = volume_audio.Get()) control->SetInteractable(!value);
}

void Menu_Option::OnChange_ZoomEffect(bool value) { LocalSaveDataManager::Instance().Set_ZoomEffectState(value); }

void Menu_Option::OnChange_Push(bool value) {
    PrintLog::Log("toggles_push : " + Truth(value));
    ShowPushOption(value);
    if (value) {
        PushConsentHooks::Get().SetPushSetting(true, IsOnAt(toggles_adpush), IsOnAt(toggles_nightadpush));
    } else {
        // The advertising toggles keep their state while push is off. With ad on and night off,
        // switching push off sends false, false, false, and switching it on again sends true,
        // true, false.
        PushConsentHooks::Get().SetPushSetting(false, false, false);
    }
}

void Menu_Option::OnChange_ADPush(bool value) {
    PrintLog::Log("toggles_adpush : " + Truth(value));
    // `value` is just logged. The setter takes all three consents at once, so they are read back
    // from the toggles, which must already hold the new state.
    PushConsentHooks::Get().SetPushSetting(IsOnAt(toggles_push), IsOnAt(toggles_adpush), IsOnAt(toggles_nightadpush));
}

void Menu_Option::OnChange_NightADPush(bool value) {
    PrintLog::Log("toggles_nightadpush : " + Truth(value));
    PushConsentHooks::Get().SetPushSetting(IsOnAt(toggles_push), IsOnAt(toggles_adpush), IsOnAt(toggles_nightadpush));
}

void Menu_Option::OnChange_BGMVolume(float value) {
    if (BGMManager* music = BGMManager::Instance()) music->SetVolume(value);
}

void Menu_Option::OnChange_AudioFXVolume(float value) {
    if (AudioFXManager* effects = AudioFXManager::Instance()) effects->SetVolume(value);
}

void Menu_Option::ShowPushOption(bool show) {
    if (onAnimation) return;
    engine::RectTransform* rect = rt_pushoptions.Get();
    if (rect == nullptr) return;
    // Set after the check for the rectangle, because the kill callback of the tween is what clears
    // it; without a tween it would stay set and block later calls.
    onAnimation = true;
    // The tween may end after the panel is gone, so its callback holds a reference it can test
    // instead of `this`.
    engine::Ref<Menu_Option> self = this;
    engine::Tweens::ScaleAxis(rect->GetGameObject(), engine::Axis::Y, show ? 1.0f : 0.0f, kPushOptionSeconds)
        .SetEase(engine::Ease::Linear)
        .OnKilled([self] {
            if (Menu_Option* menu = self.Get()) menu->onAnimation = false;
        });
}

void Menu_Option::OnCloned(const engine::CloneMap& map) {
    CanvasGroupControl::OnCloned(map);
    attached_.Forget();
}

bool Menu_Option::IsOnAt(const TogglePair& pair) {
    // A toggle that is not assigned reads as no consent.
    const engine::Toggle* t = pair[0].Get();
    return t != nullptr && t->IsOn();
}

}  // namespace plumvale
