// The local rewarded videos: a load, show, earned and closed cycle over later frames.
#include "engine/services/LocalRewardedAds.h"

#include <utility>

#include "engine/services/AnswerLater.h"

namespace engine {

// Runs rewarded videos through load, show, earned and closed without playing anything.
// LocalRewardedAds hands out ads that share this state with it, so a change through Configure()
// affects the next load or show of existing ads, and their calls add to the same counts. An ad
// must be loaded before it can be shown, and each show uses the load up.
struct detail::LocalRewardedAdsState {
    LocalRewardedAds::Settings settings;
    LocalRewardedAds::Calls calls;
};

namespace {

// Must be owned by a shared_ptr, as CreateRewardedAd arranges, because Show calls
// shared_from_this().
class LocalRewardedAd final : public IRewardedAd, public std::enable_shared_from_this<LocalRewardedAd> {
public:
    using State = std::shared_ptr<detail::LocalRewardedAdsState>;

    LocalRewardedAd(State state, std::string unitId) : state_(std::move(state)), unitId_(std::move(unitId)) {}

    void Load() override {
        ++state_->calls.loads;
        loaded_ = false;
        const bool found = state_->settings.fill && !unitId_.empty();
        const int load = ++loadNumber_;
        // The weak pointer lets an ad be dropped while it loads; the answer then does nothing.
        // With two loads in a row, the first answer carries 1, finds loadNumber_ at 2 and is
        // ignored.
        AnswerLater([self = weak_from_this(), found, load] {
            auto ad = self.lock();
            // A newer load or a show in between makes this answer stale.
            if (ad && ad->loadNumber_ == load) ad->loaded_ = found;
        });
    }

    bool IsLoaded() const override { return loaded_; }

    void Show() override {
        // Load clears loaded_ until its answer arrives, so a show during a pending load does
        // nothing and is not counted.
        if (!loaded_) return;
        ++state_->calls.shows;
        loaded_ = false;
        ++loadNumber_;
        const bool earned = state_->settings.earnReward;
        // Holding the ad in the answers keeps it alive while it plays.
        AnswerLater([ad = shared_from_this(), earned] {
            // Handlers are looked up at delivery, so one set after Show() but before this answer
            // is still called.
            if (earned && ad->onEarned_) ad->onEarned_();
            // Queued from inside the first answer, so closing follows the reward handler. It is
            // reported whether or not the reward was earned.
            AnswerLater([ad] {
                if (ad->onClosed_) ad->onClosed_();
            });
        });
    }

    void SetOnUserEarnedReward(std::function<void()> handler) override { onEarned_ = std::move(handler); }
    void SetOnAdClosed(std::function<void()> handler) override { onClosed_ = std::move(handler); }

private:
    State state_;
    std::string unitId_;
    bool loaded_ = false;
    int loadNumber_ = 0;
    std::function<void()> onEarned_;
    std::function<void()> onClosed_;
};

}  // namespace

LocalRewardedAds::LocalRewardedAds() : LocalRewardedAds(Settings{}) {}

LocalRewardedAds::LocalRewardedAds(Settings settings) : state_(std::make_shared<detail::LocalRewardedAdsState>()) {
    state_->settings = settings;
}

LocalRewardedAds::Settings& LocalRewardedAds::Configure() { return state_->settings; }
const LocalRewardedAds::Calls& LocalRewardedAds::Recorded() const { return state_->calls; }

void LocalRewardedAds::Initialize(std::function<void()> onComplete) {
    ++state_->calls.initializations;
    AnswerLater([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

// An empty unit id is accepted and recorded; it is the later load that finds no video.
std::shared_ptr<IRewardedAd> LocalRewardedAds::CreateRewardedAd(std::string_view unitId) {
    state_->calls.createdUnits.emplace_back(unitId);
    return std::make_shared<LocalRewardedAd>(state_, std::string(unitId));
}

}  // namespace engine
