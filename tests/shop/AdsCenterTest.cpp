// The advertisement centre from its template against the loopback game server, with the trusted
// clock held at fixed moments: the ladder, the cooldown's countdown, the seventh view, the new
// day, and the paths that play or send nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/dev_server/DevServer.h"
#include "app/dev_server/DevServerHandlers.h"
#include "engine/services/LocalRewardedAds.h"
#include "engine/ui/Image.h"
#include "shop/UIPanel_AdsCenter.h"
#include "startup/AdmobManager.h"
#include "tests/shop/PlayerServicesFixture.h"

namespace plumvale::test {
namespace {

// Path under which the fixture's server keeps canned replies and counts requests; the checks that
// nothing was sent also rest on it.
constexpr const char* kReward = "/api/game/ad/reward";
constexpr const char* kPanel = "GUI/Prefabs/AdsCenter/UIPanel_AdsCenter.prefab";
constexpr std::int64_t kSecond = 1000;

class AdsCenterTest : public PlayerServicesTest {
protected:
    // The ad unit id is in place before Initialize, and frames are pumped so the first video can
    // finish loading before the panel exists. Tests then start with a video ready to play.
    void SetUp() override {
        PlayerServicesTest::SetUp();
        AdmobManager::Instance().adRewardUnitId = "unit-rewarded";
        AdmobManager::Instance().Initialize();
        PumpFrames(3);
        panel = &Make<UIPanel_AdsCenter>(kPanel);
    }

    // Writes straight into the user's record and tells the panel nothing, so a test calls
    // panel->Set() afterwards to have the marks, button and timer drawn from it.
    void SetRecord(std::int64_t views, std::int64_t timestamp) {
        User().adcenterdata.viewcount = views;
        User().adcenterdata.timestamp = timestamp;
    }
    // A successful reply: count is the number of the view just credited, starting at 1, and
    // timestamp is in milliseconds like nowMs. Refusals are built with Refuse instead.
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
            // Positions are joined one by one, so a gap in the ladder would show: steps one and
            // three alone give "13".
            if (panel->items[i]->Received()) marks += std::to_string(i + 1);
        }
        return marks;
    }
    /// Play, yes to the question, the video to its end.
    void Watch() {
        // Returns once the video has ended, when the reward request may still be under way.
        // Callers that expect a reply run Settle() next, and they queue the reply before calling
        // this.
        ASSERT_TRUE(Press(panel->GetGameObject(), "btn_play"));
        ASSERT_TRUE(DialogReader::IsShowing());
        DialogReader::Answer(true);
        PumpFrames(3);
    }
    const engine::LocalRewardedAds::Calls& Ads() { return services.ads->Recorded(); }

    UIPanel_AdsCenter* panel = nullptr;
};

TEST_F(AdsCenterTest, TheCooldownSinceTheLastViewCountsDownOnGameTime) {
    // The cooldown is 300 seconds: 310 seconds ago is past it, and 270 leaves 30. The unfinished
    // case has to stay last, because the steps after the loop carry on from its countdown.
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
        // Both cases hold three views, so the marks must be the same whether or not the cooldown
        // is running.
        EXPECT_EQ(Received(), "123");
        EXPECT_EQ(Playable(), c.playable);
        EXPECT_EQ(Timer(), c.timer);
    }
    // nowMs stays put here and only frames pass: 270 + 1 seconds leaves 29, and the further 29
    // bring it to exactly 300, where Play comes back and the text empties.
    StepFor(1.0);
    EXPECT_EQ(Timer(), "(00:29)");
    StepFor(29.0);
    EXPECT_TRUE(Playable());
    EXPECT_EQ(Timer(), "");
}

TEST_F(AdsCenterTest, AViewCreditsItsStepAndStartsAWholeCooldown) {
    // Timestamp 0 lies far outside the cooldown, so a player with no views can play at once.
    SetRecord(0, 0);
    panel->Set();
    ASSERT_TRUE(Playable());
    // Read before the view so that the check is on the difference and does not depend on the
    // fixture's starting gold.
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
    // The reply's timestamp equals the held clock, so no time has passed and the full 300 seconds
    // show as five minutes.
    EXPECT_EQ(Timer(), "(05:00)");
}

TEST_F(AdsCenterTest, TheSeventhViewClosesTheDayUntilTheNextLocalDay) {
    // Six views with the last 400 seconds ago: past the 300-second cooldown, so the seventh can be
    // played now.
    SetRecord(6, nowMs - 400 * kSecond);
    panel->Set();
    Answer(kReward, Granted(7, nowMs, 20));
    Watch();
    Settle();
    EXPECT_EQ(Received(), "1234567");
    EXPECT_FALSE(Playable());
    EXPECT_EQ(panel->btn_play->GetComponent<engine::Image>()->material, panel->grayscale);
    // Keeps the comparison above from passing merely because both materials are empty.
    EXPECT_FALSE(panel->grayscale.empty());
    EXPECT_EQ(Timer(), "");
    // A frame update could still start a countdown after the reply was drawn correctly, so time is
    // moved on and the text read again.
    StepFor(1.0);
    EXPECT_EQ(Timer(), "") << "no countdown after the seventh";

    // Draws the same day from the stored record instead of from the reply; a closed day has to
    // look the same when the panel is set up again.
    panel->Set();
    EXPECT_EQ(Received(), "1234567");
    EXPECT_FALSE(Playable());
    EXPECT_EQ(Timer(), "");

    // Just after midnight, a minute after the last view: a fresh ladder, the cooldown still applies.
    SetRecord(7, LocalMs(2026, 3, 4, 23, 59));
    // One minute of the 300 seconds has gone, leaving 240, or four minutes. The new day empties
    // the ladder but does not shorten the cooldown.
    nowMs = LocalMs(2026, 3, 5, 0, 0, 0);
    panel->Set();
    // Set() writes the new day's zero into the user's record as well as clearing the marks, so the
    // next view counts from there.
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

    // Fill is turned off before another ad is loaded, because the one loaded in SetUp could still
    // be shown. The new load then comes back with nothing.
    services.ads->Configure().fill = false;
    AdmobManager::Instance().CreateAndLoadRewardedAd();
    PumpFrames(3);
    // The question is still asked without a video; answering yes leads to the wrapper's message in
    // place of a show.
    Watch();
    ASSERT_TRUE(DialogReader::IsShowing()) << "the wrapper's no-video message";
    DialogReader::Answer(true);
    PumpFrames(3);
    EXPECT_EQ(Ads().shows, 0);
    // The server's count runs over the whole test, so this covers both the declined question and
    // the missing video.
    EXPECT_EQ(server.RequestCount(kReward), 0u);
    EXPECT_EQ(User().adcenterdata.viewcount, 0);
}

TEST_F(AdsCenterTest, ARefusalOffersARetryAndAppliesNothingFirst) {
    SetRecord(2, nowMs - 400 * kSecond);
    panel->Set();
    const std::int64_t gold = User().gold.value();
    // The client's own cooldown has passed, so Play works and the refusal comes from the server
    // alone.
    Refuse(kReward, pt::TimeIsNotOver);
    Watch();
    Settle();
    // The record, the gold and the marks change together on a granted reply; a refusal has to
    // leave the three of them as they were.
    EXPECT_EQ(User().adcenterdata.viewcount, 2);
    EXPECT_EQ(User().gold.value(), gold);
    EXPECT_EQ(Received(), "12");
    ASSERT_TRUE(DialogReader::IsShowing());
    // The new reply must be queued before the dialog is answered, since the yes is what sends the
    // request again.
    Answer(kReward, Granted(3, nowMs, 100));
    DialogReader::Answer(true);
    Settle();
    EXPECT_EQ(server.RequestCount(kReward), 2u);
    EXPECT_EQ(Ads().shows, 1) << "the retry asks again without a second video";
    EXPECT_EQ(User().adcenterdata.viewcount, 3);
    // Two requests but one grant, so the gold rises by 100 once.
    EXPECT_EQ(User().gold.value(), gold + 100);
    EXPECT_EQ(Received(), "123");
}

TEST_F(AdsCenterTest, AReplyCountOutsideTheLadderMarksNoStep) {
    // The ladder has steps 1 to 7, so these fall just below it, just above it and well below zero.
    for (std::int32_t count : {0, 8, -3}) {
        SCOPED_TRACE(count);
        // Written again on each pass: the previous one raised the count to 2 and stamped the
        // current time, which would keep Play disabled by the cooldown.
        SetRecord(1, nowMs - 400 * kSecond);
        panel->Set();
        Answer(kReward, Granted(count, nowMs, 10));
        Watch();
        Settle();
        EXPECT_EQ(Received(), "1");
        // The stored count goes from 1 to 2 whatever the reply says, so it is the client's own
        // increment. The marks stay at "1" because the reply named no step to mark.
        EXPECT_EQ(User().adcenterdata.viewcount, 2);
        panel->popup_adreward->Close();
    }
    EXPECT_TRUE(Logs().Contains("no step for view 8"));
}

/// Against the development server over loopback, its clock moved with the trusted clock.
class AdsCenterServerTest : public AdsCenterTest {
protected:
    void SetUp() override {
        AdsCenterTest::SetUp();
        devserver::DevServer::Options options;
        options.dataFolder = std::string(PLUMVALE_SOURCE_DIR) + "/data";
        // The server starts at the same moment as the held clock, so both sides agree on the day
        // and on the cooldown from the first request.
        options.clockStartMs = nowMs;
        devServer = std::make_unique<devserver::DevServer>(options);
        std::string error;
        ASSERT_TRUE(devServer->Start(&error)) << error;
        // From here requests go to the development server, so replies queued on the fixture's own
        // server play no part in these tests.
        ASSERT_TRUE(RestAPIRequest::Instance()->SetServerUrl(devServer->BaseUrl()));
        // Signing in is settled before the user data is asked for, and that reply then replaces
        // the client's record, so both sides start from the same gold.
        RestAPIRequest::Instance()->Req_Authorization("u-40917", "platform-token", [](const pt::PtStringResp&) {});
        Settle();
        RestAPIRequest::Instance()->Req_UserInfo(
            511, [](const pt::PtUserResp& reply) { UserDataManager::Instance().Set_UserData(reply); });
        Settle();
    }
    void TearDown() override {
        devServer->Stop();
        AdsCenterTest::TearDown();
    }
    // Moves both clocks to the same moment. If one were left behind, the panel could offer a view
    // the server refuses, or hold back one it would grant.
    void MoveClocks(std::int64_t at) {
        nowMs = at;
        devServer->Handlers()->Clock().Set(at);
    }
    // Reads the server's own player state, so it can catch a view that was counted on the client
    // alone.
    std::int64_t ServerViews() { return devServer->Handlers()->State().Player().checkmeta().ad().rewardviewcnt(); }

    std::unique_ptr<devserver::DevServer> devServer;
};

TEST_F(AdsCenterServerTest, SevenViewsADayTheEighthRefusedAndTheNextDayStartsAtOne) {
    const std::int64_t gold = User().gold.value();
    std::int64_t at = LocalMs(2026, 3, 4, 9);
    // Ten minutes apart is more than the five-minute cooldown. The views run from 09:00 to 10:00
    // on one day, and the loop leaves the time at 10:10.
    for (std::int64_t view = 1; view <= 7; ++view, at += 600 * kSecond) {
        SCOPED_TRACE(view);
        MoveClocks(at);
        panel->Set();
        ASSERT_TRUE(Playable());
        Watch();
        Settle();
        EXPECT_EQ(User().adcenterdata.viewcount, view);
        EXPECT_EQ(User().adcenterdata.timestamp, at);
        EXPECT_EQ(ServerViews(), view);
        EXPECT_EQ(Received(), std::string("1234567").substr(0, static_cast<std::size_t>(view)));
        panel->popup_adreward->Close();
    }
    // The server's reward amounts are not repeated here: the client's running total must match the
    // server's, and it must have grown.
    EXPECT_EQ(User().gold.value(), devServer->Handlers()->State().Player().wealth().gold());
    EXPECT_GT(User().gold.value(), gold);
    // At 10:10 the cooldown is over, so Play is disabled by the seven-view limit and nothing else.
    MoveClocks(at);
    panel->Set();
    EXPECT_FALSE(Playable());

    // The panel will not send an eighth view, so the request is made directly to reach the
    // server's own limit. Starting from SUCCEED makes the check fail if no reply arrives.
    pt::PtResultCode eighth = pt::SUCCEED;
    RestAPIRequest::Instance()->Req_AdsReward([&eighth](const pt::PtAdResult& reply) { eighth = reply.code(); }, false,
                                              false);
    Settle();
    EXPECT_EQ(eighth, pt::LimitOver);
    EXPECT_EQ(ServerViews(), 7);

    // The next morning is past both the day change and the cooldown, so unlike just after midnight
    // Play is available at once.
    MoveClocks(LocalMs(2026, 3, 5, 9));
    panel->Set();
    EXPECT_EQ(Received(), "");
    ASSERT_TRUE(Playable());
    Watch();
    Settle();
    EXPECT_EQ(Received(), "1");
    EXPECT_EQ(User().adcenterdata.viewcount, 1);
    EXPECT_EQ(ServerViews(), 1);
}

}  // namespace
}  // namespace plumvale::test
