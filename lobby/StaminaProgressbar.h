// StaminaProgressbar: the stamina bar of the lobby's top bar and of the stage map: the current
// and the level's maximum stamina, and the countdown whose end asks the server for the timed
// recharge.
#pragma once

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "lobby/PlayerSubscriptions.h"
#include "lobby/StaminaTimer.h"
#include "protocol/Messages.h"

namespace plumvale {

/// Redraws itself whenever `cur_staminapoint` changes, from its creation until it is destroyed.
/// Each bar owns its countdown, so each visible bar sends its own recharge. Main thread only.
class StaminaProgressbar : public engine::Copyable<StaminaProgressbar> {
public:
    static constexpr const char* kComponentName = "StaminaProgressbar";

    /// Slider 0..1: current over maximum (full above the maximum).
    engine::Ref<engine::Slider> progress_fatigue;
    /// "{cur} / {max} ".
    engine::Ref<engine::Text> txt_fatigue;
    engine::Ref<StaminaTimer> timer;

    /// Redraws the bar; below the maximum (re)starts the countdown, else stops it.
    void Set_StaminaValue();
    /// The countdown's end: the timed recharge (no overlay, the standard alert on a refusal), unless
    /// this bar's last one is still unanswered. A
    /// successful reply takes the charge time and the day's refill count first, then the amount,
    /// so the bars redraw and count from the new charge time.
    void RechargeSP();
    /// A successful timed recharge's reply taken into the player state, as `RechargeSP` does.
    static void ApplyRecharge(const pt::PtStaminaResult& reply);

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnDestroy() override { subscriptions_.Clear(); }

private:
    PlayerSubscriptions subscriptions_;
    bool recharging_ = false;
};

}  // namespace plumvale
