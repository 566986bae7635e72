// UIPanel_AdsCenter: the advertisement centre: seven rewarded views a local day, each after the
// table's cooldown, with the reward ladder, the countdown and the play button.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "protocol/Messages.h"
#include "shop/AdRewardItem.h"
#include "ui/UIPanel.h"
#include "ui/UIPopup_Reward.h"

namespace plumvale {

/// A stack panel; everything is computed again from the player's advertisement record at each
/// `Set`. Times come from `DayRule` (the trusted clock); the countdown ticks on game time. The
/// video always plays before the reward is asked for. Main thread only.
class UIPanel_AdsCenter : public engine::Copyable<UIPanel_AdsCenter, UIPanel> {
public:
    static constexpr const char* kComponentName = "UIPanel_AdsCenter";
    /// Rewarded views a local day.
    static constexpr std::int64_t kViewsADay = 7;

    engine::Ref<engine::Button> btn_play;
    /// The material id of the disabled play button.
    std::string grayscale;
    engine::Ref<engine::Text> text_timer;
    engine::Ref<UIPopup_Reward> popup_adreward;
    engine::RoutineHandle coroutine_timer;
    /// The seven steps in ladder order.
    std::vector<engine::Ref<AdRewardItem>> items;
    /// The cooldown in seconds, from the table.
    std::int32_t time = 0;

    /// Opens the panel: the day's count reset on a new local day, the ladder with the views of
    /// the day received, then the play button, or the countdown of the cooldown.
    void Set();
    /// On: the countdown stopped, the button pressable with its normal look, the countdown text
    /// empty. Off: not pressable, grey.
    void SetButton(bool on);
    /// A view is left today and the cooldown since the last one has passed.
    bool IsAbleAdReward() const;
    /// The countdown to the last view's time plus the cooldown.
    void SetTimer();
    /// The countdown of a whole cooldown from now.
    void SetTimerImediately();
    /// Writes "(mm:ss)" of the whole seconds left (rounded up) each second of game time; at 0
    /// the button turns on. `endMs` is Unix milliseconds.
    engine::Routine CoroutineTimer(std::int64_t endMs);
    /// The question before a video.
    void OnClickShowAd();
    /// Yes plays the video; no does nothing.
    void OnResult(bool yes);
    void StartAd();
    /// The video's reward earned: the reward request, overlay on, failures answered with the
    /// retry alert (which sends it again).
    void OnRespAdComplete(bool earned);
    /// A granted view: its goods credited, counted, its step received, the reward popup, then the
    /// cooldown (or the grey button after the seventh).
    void ResultSucceed(const pt::PtAdResult& reply);

    void OnCloned(const engine::CloneMap& map) override;

private:
    void StartTimer(std::int64_t endMs);
    void StopTimer();
};

}  // namespace plumvale
