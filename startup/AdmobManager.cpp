// The rewarded-video wrapper.
#include "startup/AdmobManager.h"

#include <utility>

#include "core/PrintLog.h"
#include "engine/services/Services.h"
#include "net/RestAPIHooks.h"

namespace plumvale {

// The handlers below reach the manager as a plain pointer: a dropped singleton stays valid for
// the rest of the process, so an ad that outlives it still calls into a live object.

void AdmobManager::Initialize() {
    engine::Services::RewardedAds().Initialize([this] { CreateAndLoadRewardedAd(); });
}

void AdmobManager::CreateAndLoadRewardedAd() {
    std::shared_ptr<engine::IRewardedAd> ad = engine::Services::RewardedAds().CreateRewardedAd(adRewardUnitId);
    ad->SetOnUserEarnedReward([this] { HandleUserEarnedReward(); });
    ad->SetOnAdClosed([this] { RewardedAd_OnAdClosed(); });
    ad->Load();
    rewardedAd = std::move(ad);
}

void AdmobManager::ShowReward(std::function<void(bool)> onrewardresult) {
    if (rewardedAd && rewardedAd->IsLoaded()) {
        onRewardResult = std::move(onrewardresult);
        rewardedAd->Show();
        return;
    }
    RestAPIHooks::ServerAlerts().AddConfirmMessage("MessageBox/Desc_NotLoadRewardAds",
                                                   "MessageBox/Title_NotLoadRewardAds", "", nullptr);
    CreateAndLoadRewardedAd();
}

void AdmobManager::HandleUserEarnedReward() {
    if (onRewardResult) onRewardResult(true);
}

void AdmobManager::RewardedAd_OnAdClosed() {
    PrintLog::Log("Rewarded ad closed; loading the next one");
    CreateAndLoadRewardedAd();
}

}  // namespace plumvale
