// Between rounds: the round video in its order of steps, a clip that never prepares, the wipe's
// timing and the map's spawn effects.
#include <gtest/gtest.h>

#include <map>

#include "assets/AddressablesManager.h"
#include "battle_view/ScreenTransitioner.h"
#include "battle_view/StageMap.h"
#include "battle_view/VideoManager.h"
#include "battle_view/VideoPanel.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "tests/support/fixture/EngineTest.h"
#include "ui/BGMManager.h"

namespace battle_view_test {
namespace {

using plumvale::StageDatas::RoundResources;

// Tests the staging between rounds: the round video with its cover and music, the screen wipe, and
// a map asked for an effect it lacks. The video tests build a panel, a player and a manager, start
// music, and call PlayVideoRoutine. Watch then steps frames and notes when each stage is first
// seen, and the tests compare those times. The failure cases check that the callback still comes
// when the clip cannot be played. The wipe test reads the image position and the group alpha at
// set times on the unscaled clock.
class RoundVideoTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        plumvale::AddressablesManager::SetCatalogueFolder(std::filesystem::path(PLUMVALE_BINARY_DIR) / "data" /
                                                          "catalogue");
        auto& panelObject = engine::GameObject::Create("VideoPanel");
        group_ = &panelObject.AddComponent<engine::CanvasGroup>();
        panel_ = &panelObject.AddComponent<plumvale::VideoPanel>();
        // The time checks count on this half second: it is the length of the closing fade, and of
        // the cover fade that comes before preparing.
        panel_->FadeDuration = 0.5f;
        panel_->FadeImage = engine::GameObject::Create("Fade", &panelObject).AddComponent<engine::Image>();
        panel_->raw = engine::GameObject::Create("Raw", &panelObject).AddComponent<engine::RawImage>();
        panel_->background_raw = engine::GameObject::Create("Back", &panelObject).AddComponent<engine::RawImage>();
        auto& managerObject = engine::GameObject::Create("Video");
        player_ = &managerObject.AddComponent<engine::VideoPlayer>();
        managerObject.AddComponent<engine::AudioSource>();
        manager_ = &managerObject.AddComponent<plumvale::VideoManager>();
        manager_->videoPanel = *panel_;
        auto* music = plumvale::BGMManager::Instance();
        music->Play({"Ingame_Resources/Sound/BGM/BGM_Battle_1.wav",
                     plumvale::AddressablesManager::Instance()->LoadAsset<engine::AudioClip>(
                         "Ingame_Resources/Sound/BGM/BGM_Battle_1.wav")});
        Step(40);
        // Both asserts set up what the tests need: a closed panel, so that opening can be seen,
        // and playing music, so that a pause can be seen. A fatal failure here keeps the test body
        // from running.
        ASSERT_EQ(group_->Alpha(), 0.0f);  // closed at start
        ASSERT_TRUE(music->Source().IsPlaying());
    }
    RoundResources Round() const {
        RoundResources round;
        round.Level = RoundResources::eDirectLevel::VideoClip;
        round.VideoId = "Boss_Intro";
        return round;
    }
    /// Runs until the callback and the closing fade are done, noting when each step was first seen.
    void Watch(std::map<std::string, double>& seen, bool& called) {
        auto note = [&](const std::string& what, bool now) {
            // Only the first sighting is stored, so a state that lasts many frames keeps the time
            // at which it began.
            if (now && seen.count(what) == 0) seen[what] = engine::Time::UnscaledTime();
        };
        auto& music = plumvale::BGMManager::Instance()->Source();
        bool paused = false;
        RunUntil(400, [&] {
            note("cover in", panel_->FadeImage->GetColor().a == 1.0f);
            note("prepare", player_->IsPreparing());
            note("play", player_->IsPlaying());
            note("callback", called);
            // Once seen, the pause is remembered. Without that, music still playing before the
            // pause would count as resumed.
            paused = paused || music.IsPaused();
            note("music paused", paused);
            note("music resumed", paused && music.IsPlaying());
            // The group alpha is also 0 before the panel opens, so it counts as the end only after
            // the callback.
            note("cover out", called && group_->Alpha() == 0.0f);
            // The cover and the music may finish in either order, so the wait ends only when both
            // are seen. If the frame limit comes first, the missing steps are simply absent from
            // the map, and the tests have to check for them.
            return seen.count("cover out") != 0 && seen.count("music resumed") != 0;
        });
    }

    engine::CanvasGroup* group_ = nullptr;
    plumvale::VideoPanel* panel_ = nullptr;
    engine::VideoPlayer* player_ = nullptr;
    plumvale::VideoManager* manager_ = nullptr;
};

TEST_F(RoundVideoTest, CoverPreparePlayCallbackMusicAndCoverOutInThatOrder) {
    // A quarter of a second makes preparing last several frames, so Watch can catch it.
    player_->SetPrepareDuration(0.25f);
    bool called = false;
    std::map<std::string, double> seen;
    manager_->PlayVideoRoutine(Round(), [&] {
        called = true;
        // At the moment of the callback the music must still be silent. It resumes no earlier than
        // that.
        EXPECT_FALSE(plumvale::BGMManager::Instance()->Source().IsPlaying());
    });
    // Checked before any frame is stepped: the panel shows and blocks input as soon as the call is
    // made.
    EXPECT_EQ(group_->Alpha(), 1.0f);
    EXPECT_TRUE(group_->blocksRaycasts);
    Watch(seen, called);
    for (const char* step : {"cover in", "prepare", "play", "callback", "music paused", "music resumed", "cover out"}) {
        // Reading a missing key would insert a time of 0 and spoil the comparisons below, so every
        // step must be present first.
        ASSERT_EQ(seen.count(step), 1u) << step;
    }
    // Less-or-equal is used where two steps may be first seen in the same frame, and strictly less
    // where at least one frame must lie between them.
    EXPECT_LE(seen["music paused"], seen["cover in"]);
    EXPECT_LE(seen["cover in"], seen["prepare"]);
    EXPECT_LT(seen["prepare"], seen["play"]);
    EXPECT_LT(seen["play"], seen["callback"]);
    EXPECT_LE(seen["callback"], seen["music resumed"]);
    EXPECT_LT(seen["callback"], seen["cover out"]);
    EXPECT_NEAR(seen["callback"] - seen["play"], 4.0, 2 * FrameStep());  // the clip's length
    EXPECT_NEAR(seen["cover out"] - seen["callback"], 0.5, 2 * FrameStep());
    EXPECT_FALSE(group_->blocksRaycasts);
}

TEST_F(RoundVideoTest, AClipThatNeverPreparesEndsByTheTimeOut) {
    player_->SetPrepareDuration(1000.0f);
    // The player's own limit is pushed far out as well, so only the manager's one-second limit can
    // end the wait.
    player_->SetPrepareTimeout(1000.0f);
    manager_->prepareTimeoutSeconds = 1.0f;
    ExpectError("did not prepare");
    bool called = false;
    std::map<std::string, double> seen;
    const double start = engine::Time::UnscaledTime();
    manager_->PlayVideoRoutine(Round(), [&] { called = true; });
    Watch(seen, called);
    ASSERT_TRUE(called);
    EXPECT_EQ(seen.count("play"), 0u);
    // Half a second of cover fade plus one second of waiting gives 1.5.
    EXPECT_NEAR(seen["callback"] - start, 1.5, 2 * FrameStep());
    EXPECT_EQ(seen.count("music resumed"), 1u);
}

TEST_F(RoundVideoTest, AMissingVideoSkipsToTheEnd) {
    RoundResources round = Round();
    round.VideoId = "Nowhere";
    // The expected error holds the path built from the video id: the video folder, then the id,
    // then ".mp4".
    ExpectError("Ingame_Resources/Video/Nowhere.mp4");
    bool called = false;
    std::map<std::string, double> seen;
    manager_->PlayVideoRoutine(round, [&] { called = true; });
    Watch(seen, called);
    EXPECT_TRUE(called);
}

class TransitionTest : public engine::test::EngineTest {};

TEST_F(TransitionTest, WipeChangesResourcesHalfwayAndClosesAtItsEnd) {
    // The wipe travels from minus one screen width to plus one, so this width gives the -1920 and
    // 1920 checked below.
    engine::Screen::SetResolution(1920, 1080);
    auto& object = engine::GameObject::Create("Transition");
    auto& group = object.AddComponent<engine::CanvasGroup>();
    group.SetAlpha(0.0f);
    auto& image = engine::GameObject::Create("Wipe", &object).AddComponent<engine::RectTransform>();
    auto& wipe = object.AddComponent<plumvale::ScreenTransitioner>();
    // One frame lets the component find its wipe image among the children before the transition is
    // started.
    Step(1);
    ASSERT_EQ(wipe.Image(), &image);
    // The value -1 stays if the callback never runs, and the check against 1.0 then fails.
    double changed = -1.0;
    const double start = engine::Time::UnscaledTime();
    wipe.StartRoutine(wipe.StartTransition([&] {
        changed = engine::Time::UnscaledTime() - start;
        // The resources must change while the image is between its two end positions, not before
        // it sets off or after it has arrived.
        EXPECT_GT(image.GetTransform().LocalPosition().x, -1920.0f);
        EXPECT_LT(image.GetTransform().LocalPosition().x, 1920.0f);
    }));
    EXPECT_EQ(image.GetTransform().LocalPosition().x, -1920.0f);
    StepFor(1.5);
    EXPECT_NEAR(changed, 1.0, FrameStep());
    EXPECT_EQ(group.Alpha(), 1.0f);
    // This brings the total to two seconds, the full length of the travel. The callback at one
    // second was therefore halfway, and the group is hidden only after the image has arrived.
    StepFor(0.5);
    EXPECT_EQ(image.GetTransform().LocalPosition().x, 1920.0f);
    StepFor(0.5);
    EXPECT_EQ(group.Alpha(), 0.0f);
}

TEST_F(TransitionTest, AMapWithoutTheSpawnEffectReportsIt) {
    auto& map = engine::GameObject::Create("Map").AddComponent<plumvale::StageMap>();
    auto& spot = engine::GameObject::Create("Spot");
    ExpectError("no spawn effect 1");
    map.SpawnEffect(plumvale::eSpawnType::Sliding, spot.GetTransform());
    // The failed request must leave nothing behind under the spot.
    EXPECT_EQ(spot.ChildCount(), 0u);
}

}  // namespace
}  // namespace battle_view_test
