// UIPanel_Menu: the settings menu: its tabs (account, options, coupon, inventory, background),
// each a fading block opened while its toggle is on.
#pragma once

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "ui/CanvasGroupControl.h"
#include "ui/ToggleListeners.h"
#include "ui/UIPanel.h"

namespace plumvale {

/// A panel of the lobby. The tabs are the panel base's blocks: the account, coupon and inventory
/// tabs are plain ones until their screens exist. Opening it always starts on the account tab.
/// Main thread only.
class UIPanel_Menu final : public engine::Copyable<UIPanel_Menu, UIPanel> {
public:
    static constexpr const char* kComponentName = "UIPanel_Menu";

    /// The account page; the scene's account page when the template names none.
    engine::Ref<CanvasGroupControl> userinfo;
    engine::Ref<CanvasGroupControl> option;
    engine::Ref<CanvasGroupControl> coupon;
    engine::Ref<CanvasGroupControl> inventory;
    engine::Ref<CanvasGroupControl> background;
    /// The account tab.
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::Toggle> toggle_option;
    engine::Ref<engine::Toggle> toggle_coupon;
    engine::Ref<engine::Toggle> toggle_inventory;
    engine::Ref<engine::Toggle> toggle_background;

    /// The panel base's opening, then the account tab on and the account menu open.
    void Open() override;
    void OnUserInfoValueChanged(bool on);
    void OnOptionValueChanged(bool on);
    void OnCouponValueChanged(bool on);
    void OnInventoryValueChanged(bool on);
    void OnBackgroundValueChanged(bool on);

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnDestroy() override { listeners_.Clear(); }

private:
    ToggleListeners listeners_;
};

}  // namespace plumvale
