// The rewarded-video advertising SDK as the game calls it.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace engine {

/// One rewarded video for one advertising unit: load it, show it once, hear when the viewer
/// earned the reward and when the video was closed. Events arrive on later frames on the main
/// thread. Setting a handler replaces the previous one.
class IRewardedAd {
public:
    virtual ~IRewardedAd() = default;

    /// Starts loading; `IsLoaded` turns true when a video has arrived.
    virtual void Load() = 0;
    /// A video has been loaded and not been shown yet.
    virtual bool IsLoaded() const = 0;
    /// Plays the loaded video; does nothing when none is loaded.
    virtual void Show() = 0;
    virtual void SetOnUserEarnedReward(std::function<void()> handler) = 0;
    virtual void SetOnAdClosed(std::function<void()> handler) = 0;
};

class IRewardedAds {
public:
    virtual ~IRewardedAds() = default;

    /// Initialises the SDK; `onComplete` runs on a later frame whether or not it worked.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    /// A new, unloaded ad for the unit. The SDK keeps an ad that is playing alive until it has
    /// been closed, so dropping the last reference meanwhile loses no event.
    virtual std::shared_ptr<IRewardedAd> CreateRewardedAd(std::string_view unitId) = 0;
};

}  // namespace engine
