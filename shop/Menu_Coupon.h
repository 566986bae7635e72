// Menu_Coupon: the coupon page of the lobby's menu: a code typed and redeemed.
#pragma once

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "protocol/Messages.h"
#include "ui/CanvasGroupControl.h"
#include "ui/UIPopup_Reward.h"

namespace plumvale {

/// A fading block. The code goes to the server exactly as typed, also when empty; a refusal
/// shows the standard alert of its code and keeps the text. Main thread only.
class Menu_Coupon final : public engine::Copyable<Menu_Coupon, CanvasGroupControl> {
public:
    static constexpr const char* kComponentName = "Menu_Coupon";

    engine::Ref<engine::InputField> input;
    /// The scene's reward popup, found on first use.
    engine::Ref<UIPopup_Reward> pr;

    /// Empties the field, then fades in.
    void Open() override;
    /// The use button: sends the typed code.
    void OnButtonClick_Use();
    /// A redeemed code: its goods credited once and shown, the field emptied.
    void Response_Coupon(const pt::PtGoodsPackageResp& reply);
};

}  // namespace plumvale
