// The local stand-in for the rewarded-video SDK: loads and plays from its settings.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/services/IRewardedAds.h"

namespace engine {

namespace detail {
struct LocalRewardedAdsState;
}  // namespace detail

/// A load answers on the next frame: loaded when `fill` is on and the unit id is not empty.
/// A show plays at once; on the next frame the reward is earned (when `earnReward` is on) and
/// on the frame after that the video closes. Settings are read at the time of each call.
class LocalRewardedAds final : public IRewardedAds {
public:
    struct Settings {
        /// Loads find a video.
        bool fill = true;
        /// The viewer watches long enough to earn the reward.
        bool earnReward = true;
    };

    /// Every call so far, for tests.
    struct Calls {
        int initializations = 0;
        /// The unit id of each created ad.
        std::vector<std::string> createdUnits;
        int loads = 0;
        int shows = 0;
    };

    LocalRewardedAds();
    explicit LocalRewardedAds(Settings settings);

    Settings& Configure();
    const Calls& Recorded() const;

    void Initialize(std::function<void()> onComplete) override;
    std::shared_ptr<IRewardedAd> CreateRewardedAd(std::string_view unitId) override;

private:
    std::shared_ptr<detail::LocalRewardedAdsState> state_;
};

}  // namespace engine
