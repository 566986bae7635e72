// The advertisement centre from its template against the loopback game server, with the trusted
// clock held at fixed moments: the ladder, the cooldown's countdown, the seventh view, the new
// day, and the paths that play or send nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/services/LocalRewardedAds.h"
#include "engine/ui/Image.h"
#include "shop/UIPanel_AdsCenter.h"
#include "startup/AdmobManager.h"
#include "tests/shop/PlayerServicesFixture.h"

namespace plumvale::test {
namespace {

constexpr const char* kReward = "/api/game/ad/reward";
constexpr const char* kPanel = "GUI/Prefabs/AdsCenter/UIPanel_AdsCenter.prefab";
constexpr std::int64_t kSecond = 1000;

class AdsCenterTest : public PlayerServicesTest {
protected:
    void SetUp() override {
        PlayerServicesTest::SetUp();
        AdmobManager::Instance().adRewardUnitId = "unit-rewarded";
        AdmobManager::Instance().Initialize();
        PumpFrames(3);
        panel = &Make<UIPanel_AdsCenter>(kPanel);
    }

    void SetRecord(std::int64_t views, std::int64_t timestamp) {
        User().adcenterdata.viewcount = views;
        User().adcenterdata.timestamp = timestamp;
    }
    static pt::PtAdResult Granted(std::int32_t count, std::int64_t timestamp, std::int64_t gold) {
        pt::PtAdResult reply;
        reply.set_code(pt::SUCCEED);
        reply.set_count(count);
        reply.set_timestamp(timestamp);
        reply.mutable_goods()->set_gold(gold);
        return reply;
    }
    bool Playable() { return panel->btn_play->interactable; }
    std::string Timer() { return Shown(panel->text_timer); }
    /// The steps marked received, as "1234".
    std::string Received() {
        std::string marks;
        for (std::size_t i = 0; i < panel->items.size(); ++i) {
            if (panel->items[i]->Received()) marks += std::to_string(i + 1);
        }
        return marks;
    }
    /// Play, yes to the question, the video to its end.
    void Watch() {
        ASSERT_TRUE(Press(panel->GetGameObject(), "btn_play"));
        ASSERT_TRUE(DialogReader::IsShowing());
        DialogReader::Answer(true);
        PumpFrames(3);
    }
    const engine::LocalRewardedAds::Calls& Ads() { return services.ads->Recorded(); }

    UIPanel_AdsCenter* panel = nullptr;
};

TEST_F(AdsCenterTest, TheCooldownSinceTheLastViewCountsDownOnGameTime) {
    const struct {
        const char* name;
        std::int64_t secondsAgo;
        bool playable;
        const char* timer;
    } cases[] = {
        {"long past", 310, true, ""},
        {"half a minute left", 270, false, "(00:30)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetRecord(3, nowMs - c.secondsAgo * kSecond);
        panel->Set();
        EXPECT_EQ(Received(), "123");
        EXPECT_EQ(Playable(), c.playable);
        EXPECT_EQ(Timer(), c.timer);
    }
    StepFor(1.0);
    EXPECT_EQ(Timer(), "(00:29)");
    StepFor(29.0);
    EXPECT_TRUE(Playable());
    EXPECT_EQ(Timer(), "");
}

TEST_F(AdsCenterTest, AViewCreditsItsStepAndStartsAWholeCooldown) {
    SetRecord(0, 0);
    panel->Set();
    ASSERT_TRUE(Playable());
    const std::int64_t gold = User().gold.value();
    Answer(kReward, Granted(1, nowMs, 500));
    Watch();
    Settle();
    EXPECT_EQ(server.RequestCount(kReward), 1u);
    EXPECT_EQ(User().gold.value(), gold + 500);
    EXPECT_EQ(User().adcenterdata.viewcount, 1);
    EXPECT_EQ(User().adcenterdata.timestamp, nowMs);
    EXPECT_EQ(Received(), "1");
    EXPECT_TRUE(panel->popup_adreward->isOpen);
    EXPECT_FALSE(Playable());
    EXPECT_EQ(Timer(), "(05:00)");
}

TEST_F(AdsCenterTest, TheSeventhViewClosesTheDayUntilTheNextLocalDay) {
    SetRecord(6, nowMs - 400 * kSecond);
    panel->Set();
    Answer(kReward, Granted(7, nowMs, 20));
    Watch();
    Settle();
    EXPECT_EQ(Received(), "1234567");
    EXPECT_FALSE(Playable());
    EXPECT_EQ(panel->btn_play->GetComponent<engine::Image>()->material, panel->grayscale);
    EXPECT_FALSE(panel->grayscale.empty());
    EXPECT_EQ(Timer(), "");
    StepFor(1.0);
    EXPECT_EQ(Timer(), "") << "no countdown after the seventh";

    panel->Set();
    EXPECT_EQ(Received(), "1234567");
    EXPECT_FALSE(Playable());
    EXPECT_EQ(Timer(), "");

    // Just after midnight, a minute after the last view: a fresh ladder, the cooldown still applies.
    SetRecord(7, LocalMs(2026, 3, 4, 23, 59));
    nowMs = LocalMs(2026, 3, 5, 0, 0, 0);
    panel->Set();
    EXPECT_EQ(User().adcenterdata.viewcount, 0);
    EXPECT_EQ(Received(), "");
    EXPECT_FALSE(Playable());
    EXPECT_EQ(Timer(), "(04:00)");
}

TEST_F(AdsCenterTest, NoToTheQuestionOrNoVideoSendsNothing) {
    SetRecord(0, 0);
    panel->Set();
    ASSERT_TRUE(Press(panel->GetGameObject(), "btn_play"));
    DialogReader::Answer(false);
    PumpFrames(3);
    EXPECT_EQ(Ads().shows, 0);

    services.ads->Configure().fill = false;
    AdmobManager::Instance().CreateAndLoadRewardedAd();
    PumpFrames(3);
    Watch();
    ASSERT_TRUE(DialogReader::IsShowing()) << "the wrapper's no-video message";
    DialogReader::Answer(true);
    PumpFrames(3);
    EXPECT_EQ(Ads().shows, 0);
    EXPECT_EQ(server.RequestCount(kReward), 0u);
    EXPECT_EQ(User().adcenterdata.viewcount, 0);
}

TEST_F(AdsCenterTest, ARefusalOffersARetryAndAppliesNothingFirst) {
    SetRecord(2, nowMs - 400 * kSecond);
    panel->Set();
    const std::int64_t gold = User().gold.value();
    Refuse(kReward, pt::TimeIsNotOver);
    Watch();
    Settle();
    EXPECT_EQ(User().adcenterdata.viewcount, 2);
    EXPECT_EQ(User().gold.value(), gold);
    EXPECT_EQ(Received(), "12");
    ASSERT_TRUE(DialogReader::IsShowing());
    Answer(kReward, Granted(3, nowMs, 100));
    DialogReader::Answer(true);
    Settle();
    EXPECT_EQ(server.RequestCount(kReward), 2u);
    EXPECT_EQ(Ads().shows, 1) << "the retry asks again without a second video";
    EXPECT_EQ(User().adcenterdata.viewcount, 3);
    EXPECT_EQ(User().gold.value(), gold + 100);
    EXPECT_EQ(Received(), "123");
}

TEST_F(AdsCenterTest, AReplyCountOutsideTheLadderMarksNoStep) {
    for (std::int32_t count : {0, 8, -3}) {
        SCOPED_TRACE(count);
        SetRecord(1, nowMs - 400 * kSecond);
        panel->Set();
        Answer(kReward, Granted(count, nowMs, 10));
        Watch();
        Settle();
        EXPECT_EQ(Received(), "1");
        EXPECT_EQ(User().adcenterdata.viewcount, 2);
        panel->popup_adreward->Close();
    }
    EXPECT_TRUE(Logs().Contains("no step for view 8"));
}

}  // namespace
}  // namespace plumvale::test
