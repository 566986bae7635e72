// The rewarded-video wrapper: keeps one ad loading or loaded and shows it on request.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/Singleton.h"
#include "engine/services/IRewardedAds.h"

namespace plumvale {

/// A plain-object singleton. After `Initialize` there is always one ad loading or loaded for
/// `adRewardUnitId`; each close starts the next. Main thread only.
class AdmobManager : public Singleton<AdmobManager> {
    friend class Singleton<AdmobManager>;

public:
    /// The advertising unit of the rewarded video (a setting, given before `Initialize`).
    std::string adRewardUnitId;
    /// The ad most recently created, loading or loaded; none before `Initialize`.
    std::shared_ptr<engine::IRewardedAd> rewardedAd;
    /// The callback of the latest show; replaced by each show, never cleared.
    std::function<void(bool)> onRewardResult;

    /// Initialises the advertising SDK; when it reports back, whatever the outcome, the first ad
    /// is created and loaded.
    void Initialize();
    /// Replaces `rewardedAd` with a new ad for `adRewardUnitId`, wired to the reward and close
    /// handlers, and starts loading it.
    void CreateAndLoadRewardedAd();
    /// With a loaded ad: remembers the callback and shows the ad; `onrewardresult(true)` follows
    /// once the viewer has earned the reward (never false). Without one: the "not loaded" dialog
    /// and a new load; the callback is not called.
    void ShowReward(std::function<void(bool)> onrewardresult);
    void HandleUserEarnedReward();
    void RewardedAd_OnAdClosed();

protected:
    AdmobManager() = default;
};

}  // namespace plumvale
