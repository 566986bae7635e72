// UIPopup_PushAgree: the one-time question of which push notifications the player accepts, and
// the launcher's opener of it.
#pragma once

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "startup/LauncherSeams.h"
#include "ui/CanvasGroupControl.h"

namespace plumvale {

/// A fading popup. The answer goes to the platform wrapper (`ToastRaderidiManager`) and the local
/// setting "PushInit" records that it was given, so the popup shows once per set of local
/// settings. The three toggles' value changes are bound in its file: the general one to
/// `OnChangeToggle_Basic`. Main thread only.
class UIPopup_PushAgree : public engine::Copyable<UIPopup_PushAgree, CanvasGroupControl> {
public:
    static constexpr const char* kComponentName = "UIPopup_PushAgree";
    /// Red, green and blue of the advertising labels while the general consent is off.
    static constexpr float kGreyLabel = 0.5f;

    engine::Ref<engine::Toggle> toggle_basic;
    engine::Ref<engine::Toggle> toggle_ad;
    engine::Ref<engine::Text> txt_ad;
    engine::Ref<engine::Toggle> toggle_nightad;
    engine::Ref<engine::Text> txt_nightad;

    /// Nothing once "PushInit" is set; otherwise every toggle off (without notifying), the
    /// advertising consents not pressable, then the fade-in.
    void Open() override;
    /// On: both advertising consents on and pressable, their labels white. Off: both off and not
    /// pressable, their labels grey.
    void OnChangeToggle_Basic(bool value);
    /// Hands general, advertising and night advertising, each its toggle's state, to the
    /// platform wrapper, sets "PushInit" and fades out.
    void OnClick_Confirm();

protected:
    /// Listens to the general consent's value changes.
    void Awake() override;

private:
    static bool IsOn(const engine::Ref<engine::Toggle>& toggle);
    static void SetAdConsent(const engine::Ref<engine::Toggle>& toggle, const engine::Ref<engine::Text>& label,
                             bool on);
};

/// What the launcher opens: the popup of the launcher scene, made from its template
/// ("GUI/Prefabs/Popup/UIPopup_PushAgree.prefab", a canvas of its own above the launcher's) the
/// first time it is needed, and only while the question is unanswered. Main thread only.
class PushAgreePopupOpener final : public IPushAgreePopup {
public:
    static constexpr const char* kTemplate = "GUI/Prefabs/Popup/UIPopup_PushAgree.prefab";

    void Open() override;
    /// The popup opened last; none before, or once its scene is gone.
    UIPopup_PushAgree* Popup() const { return popup_.Get(); }

private:
    engine::Ref<UIPopup_PushAgree> popup_;
};

}  // namespace plumvale
