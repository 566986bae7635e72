// UIPopup_FatigueRecovery: the paid stamina refill: the offer (current and resulting stamina, the
// diamond price, the refills left today) and the buy.
#pragma once

#include <cstdint>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "ui/ButtonDirecting.h"
#include "ui/CanvasGroupControl.h"

namespace plumvale {

/// A fading popup of the lobby. No refill is offered at the day's limit, at 999 stamina or more,
/// or without a price for the next refill (past the level's price list): a notice says so and
/// the popup stays closed. Main thread only.
class UIPopup_FatigueRecovery : public engine::Copyable<UIPopup_FatigueRecovery, CanvasGroupControl> {
public:
    static constexpr const char* kComponentName = "UIPopup_FatigueRecovery";
    /// No refill is sold at or above this much stamina, and none is announced above it.
    static constexpr std::int64_t kStaminaCeiling = 999;

    engine::Ref<engine::Text> text_curSP;
    engine::Ref<engine::Text> text_nextSP;
    engine::Ref<engine::Text> text_diaCount;
    engine::Ref<engine::Text> text_remain;
    engine::Ref<ButtonDirecting> btn_buy;
    /// The diamond price of this refill.
    std::int32_t diaCount = 0;
    /// What one refill adds: the level's maximum stamina.
    std::int32_t staminaCount = 0;

    /// The offer, or the notice that none is left.
    void Open() override;
    /// Buys the refill offered: the standard notice of `NotEnoughWealth` when the diamonds are
    /// short (nothing sent); otherwise the paid recharge, whose success sets the stamina and the
    /// day's count, takes the price, closes and confirms. `staminarechargetime` stays.
    void OnClickBuy();

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace plumvale
