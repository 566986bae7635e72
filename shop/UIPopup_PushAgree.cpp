// The push consent popup and its opener.
#include "shop/UIPopup_PushAgree.h"

#include "assets/AddressablesManager.h"
#include "core/LocalSaveDataManager.h"
#include "core/PrintLog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "shop/PlayerServiceComponentTypes.h"
#include "startup/ToastRaderidiManager.h"

namespace plumvale {

// A toggle that is not assigned counts as consent refused.
bool UIPopup_PushAgree::IsOn(const engine::Ref<engine::Toggle>& toggle) {
    const engine::Toggle* t = toggle.Get();
    return t != nullptr && t->IsOn();
}

void UIPopup_PushAgree::SetAdConsent(const engine::Ref<engine::Toggle>& toggle, const engine::Ref<engine::Text>& label,
                                     bool on) {
    // Toggle and label are checked apart, so a layout that lacks one still updates the other.
    if (engine::Toggle* t = toggle.Get()) {
        t->SetIsOn(on);
        t->interactable = on;
    }
    if (engine::Text* text = label.Get()) {
        const float shade = on ? 1.0f : kGreyLabel;
        // Only red, green and blue change, to 1.0 or 0.5; the label's own alpha is kept.
        text->SetColor(engine::Color(shade, shade, shade, text->GetColor().a));
    }
}

void UIPopup_PushAgree::Open() {
    if (LocalSaveDataManager::Instance().Get_PushInit()) return;
    // Cleared without notifying, so the handler bound in Awake does not run in the middle of the
    // loop. The call after it then brings the advertising toggles and labels into line once, even
    // when the general toggle was already off.
    for (const auto* toggle : {&toggle_basic, &toggle_ad, &toggle_nightad}) {
        if (engine::Toggle* t = toggle->Get()) t->SetIsOnWithoutNotify(false);
    }
    OnChangeToggle_Basic(false);
    CanvasGroupControl::Open();
}

// Both advertising consents follow the general one, so switching it on also presets them to on;
// the player can then switch either off alone.
void UIPopup_PushAgree::OnChangeToggle_Basic(bool value) {
    SetAdConsent(toggle_ad, txt_ad, value);
    SetAdConsent(toggle_nightad, txt_nightad, value);
}

void UIPopup_PushAgree::OnClick_Confirm() {
    ToastRaderidiManager::Instance()->SetPushSetting(IsOn(toggle_basic), IsOn(toggle_ad), IsOn(toggle_nightad));
    // Set whatever the toggles say: refusing all three is an answer too, and the question does not
    // come back.
    LocalSaveDataManager::Instance().Set_PushInit(true);
    Close();
}

void UIPopup_PushAgree::Awake() {
    CanvasGroupControl::Awake();
    if (engine::Toggle* basic = toggle_basic.Get()) {
        engine::Ref<UIPopup_PushAgree> self(this);
        // The listener goes through a Ref, so a toggle that outlives the popup calls nothing.
        basic->onValueChanged.Add([self](bool on) {
            if (UIPopup_PushAgree* popup = self.Get()) popup->OnChangeToggle_Basic(on);
        });
    }
}

void PushAgreePopupOpener::Open() {
    // The popup's own Open tests this too, but testing it here first avoids a scene search and a
    // template load once the question is answered.
    if (LocalSaveDataManager::Instance().Get_PushInit()) return;
    // Tried in order: the popup from an earlier call, one already in the scene, and last a new one
    // from the template.
    if (popup_.Get() == nullptr) {
        popup_ = engine::Engine::Current().FindObjectOfType<UIPopup_PushAgree>(true);
    }
    if (popup_.Get() == nullptr) {
        RegisterPlayerServiceComponentTypes();
        AddressablesManager* assets = AddressablesManager::Instance();
        engine::GameObject* made = assets != nullptr ? assets->Instantiate(kTemplate) : nullptr;
        // A failed load and a template without the component both end as an empty reference, so
        // one check covers them.
        popup_ = made != nullptr ? made->GetComponent<UIPopup_PushAgree>() : nullptr;
        if (popup_.Get() == nullptr) {
            PrintLog::LogError(std::string("The push consent popup is missing: ") + kTemplate);
            return;
        }
    }
    popup_->Open();
}

}  // namespace plumvale
