// The skeleton wrapper: spawn events, one-shot completion, skill-time advance and the rank-up
// fade.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "assets/AddressablesManager.h"
#include "battle_view/SpineObject.h"
#include "engine/core/Time.h"
#include "engine/store/PlayerPrefs.h"
#include "tests/battle_view/BattleViewTestSupport.h"
#include "tests/support/fixture/EngineTest.h"

namespace battle_view_test {
namespace {

using plumvale::eSpineCharacterAni;
using plumvale::SpineObject;

// A small skeleton whose clips each serve one check. Attack is short enough to finish within a
// test, Attack_Knight exists for the job lookup, and Spawn mixes valid, foreign and malformed
// event names at rising times.
std::shared_ptr<const engine::SkeletonData> Skeleton() {
    return std::make_shared<const engine::SkeletonData>(engine::SkeletonData::FromJson(nlohmann::json::parse(R"({
        "skins": ["Star1", "Star2"],
        "bones": [{"name": "root", "parent": null, "position": [0, 0]}],
        "animations": [
            {"name": "Idle", "duration": 4.0, "events": []},
            {"name": "Attack", "duration": 0.5, "events": [{"name": "Hit", "time": 0.25}]},
            {"name": "Attack_Knight", "duration": 0.5, "events": []},
            {"name": "Spawn", "duration": 1.0, "events": [
                {"name": "Spawn", "time": 0.1}, {"name": "Spawn_", "time": 0.2}, {"name": "Spawn_1", "time": 0.3},
                {"name": "Spawn_2_", "time": 0.4}, {"name": "Hit", "time": 0.5}, {"name": "Spawn_x", "time": 0.6}]}]})")));
}

class SpineObjectTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& object = engine::GameObject::Create("Spine");
        skeleton_ = &object.AddComponent<engine::SkeletonRenderer>();
        spine_ = &object.AddComponent<SpineObject>();
        // Chooses the second skin, so that a fall back to the first one would show when the skin
        // is read again after several animation changes.
        spine_->SetSkeletonData(Skeleton(), "Star2");
        spine_->AddSpawnEvent([this](int index) { spawns_.push_back(index); });
    }
    // Dereferences the current track entry without a check, so an animation must have been played
    // before this is called.
    float AnimationTime() const { return skeleton_->State().Current()->time; }

    engine::SkeletonRenderer* skeleton_ = nullptr;
    SpineObject* spine_ = nullptr;
    std::vector<int> spawns_;
};

// Tests the name parser by itself first, then the same rules through real events of a playing
// clip.
TEST_F(SpineObjectTest, SpawnEventsGiveTheirIndexAndOtherEventsNothing) {
    struct Case {
        const char* name;
        int index;
        bool malformed;
    };
    // A bare "Spawn" means index 0, and underscores around the number are ignored, so
    // "Spawn__12__" gives 12. Another event gives -1 and is no error. A sign, a letter or a number
    // too large for int sets the malformed flag and gives 0.
    const Case cases[] = {{"Spawn", 0, false},    {"Spawn_", 0, false},       {"Spawn_1", 1, false},
                          {"Spawn_2_", 2, false}, {"Spawn__12__", 12, false}, {"Hit", -1, false},
                          {"Spawn_x", 0, true},   {"Spawn_-1", 0, true},      {"Spawn_99999999999", 0, true}};
    for (const Case& c : cases) {
        // Reset for each name, so that a flag set by an earlier case cannot carry over into the
        // next one.
        bool malformed = false;
        EXPECT_EQ(SpineObject::SpawnIndex(c.name, malformed), c.index) << c.name;
        EXPECT_EQ(malformed, c.malformed) << c.name;
    }
    spine_->PlayAnimation(eSpineCharacterAni::Spawn, false, false);
    Step(32);
    // 32 frames cover the whole 1.0 s clip. Of its six events Hit is dropped, which leaves five
    // calls. The malformed Spawn_x still spawns, with index 0, and is logged by name.
    EXPECT_EQ(spawns_, (std::vector<int>{0, 0, 1, 2, 0}));
    EXPECT_TRUE(Logs().Contains("Spawn_x"));
}

TEST_F(SpineObjectTest, OneShotsReturnToThePreviousAnimationAndTheLastPlayWins) {
    int returns = 0;
    spine_->action_play_preanimation = [&] { ++returns; };
    spine_->PlayAnimation(eSpineCharacterAni::Idle, true, false);
    // The last argument asks for the report through action_play_preanimation when the clip ends.
    // The returned entry takes a further completion callback, and both have to fire once.
    auto entry = spine_->PlayAnimation(eSpineCharacterAni::Attack, false, true);
    int ownCompletions = 0;
    entry.AddComplete([&] { ++ownCompletions; });
    EXPECT_EQ(skeleton_->State().Current()->animation, "Attack");
    // Attack lasts 0.5 s, which is 16 frames, and the 17th takes the time safely past its end.
    Step(17);
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(ownCompletions, 1);

    // A replaced one-shot never reports.
    spine_->PlayAnimation(eSpineCharacterAni::Attack, false, true);
    // Replaces the one-shot before a single frame has run. The 32 frames that follow are twice the
    // length of Attack, so a completion that had survived would have raised the count to 2.
    spine_->PlayAnimation(eSpineCharacterAni::Idle, true, false);
    Step(32);
    EXPECT_EQ(returns, 1);
    // The job is appended to the animation name with an underscore: Attack and Knight give
    // Attack_Knight.
    EXPECT_EQ(spine_->PlayMonsterJobAnimation("Knight", eSpineCharacterAni::Attack, false, false).Animation(),
              "Attack_Knight");
    EXPECT_EQ(skeleton_->State().Skin(), "Star2");
}

TEST_F(SpineObjectTest, UnscaledFlagAdvancesOnSkillTimeWhileTheWorldIsFrozen) {
    auto& time = engine::GameObject::Create("Time").AddComponent<plumvale::InGameTimeController>();
    // The controller already exists but starts only in the Step(1) below, so the saved mode is
    // still written in time. Mode "1" is a speed of 1.5.
    engine::PlayerPrefs::Shared().SetString("SpeedMode", "1");
    auto& flow = engine::GameObject::Create("Flow").AddComponent<TestFlow>();
    Step(1);
    time.OnRoundStart();
    ASSERT_EQ(time.SkillTimeScale(), 1.5f);
    // Stops the world clock by hand, without a cut-in. Any advance measured from here on can come
    // only from skill time.
    engine::Time::SetTimeScale(0.0f);
    struct Case {
        bool flag;
        float advance;
    };
    for (const Case c : {Case{true, 1.5f}, Case{false, 0.0f}}) {
        spine_->PlayAnimation(eSpineCharacterAni::Idle, true, false);
        spine_->SetUpdate(c.flag);
        Step(1);  // the new time scale applies from this frame on
        const float before = AnimationTime();
        // 32 frames are 1 s of real time, so skill time advances 1.5 s and world time 0. Idle
        // lasts 4 s, so the clip does not loop in between and the plain difference is valid.
        Step(32);
        EXPECT_FLOAT_EQ(AnimationTime() - before, c.advance) << c.flag;
    }
    (void)flow;
}

// Measures the callback on the real clock. At 1/32 s per frame, half a second is 16 frames, and
// one frame of tolerance is allowed.
TEST_F(SpineObjectTest, RankUpFadeReachesAlphaZeroAndCallsBackOnceAtHalfASecond) {
    int calls = 0;
    double at = 0.0;
    spine_->DoRankUpFade([&] {
        ++calls;
        at = engine::Time::UnscaledTime();
    });
    const double start = engine::Time::UnscaledTime();
    Step(1);
    EXPECT_GT(skeleton_->State().Tint().a, 0.0f);
    // Runs far beyond the end of the fade, 41 frames in all, so that a second callback would be
    // counted.
    Step(40);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(at - start, 0.5, FrameStep());
    EXPECT_EQ(skeleton_->State().Tint().a, 0.0f);
}

TEST_F(SpineObjectTest, LoadingByAddressRecordsTheAnimationLengths) {
    // Addresses are resolved through the catalogue in the build folder, so this has to be set
    // before the first load by address.
    plumvale::AddressablesManager::SetCatalogueFolder(std::filesystem::path(PLUMVALE_BINARY_DIR) / "data" /
                                                      "catalogue");
    spawns_.clear();
    spine_->SetSkeletonData("SpineCharacter/Ingame/hero_bramble.asset", "",
                            [this](int index) { spawns_.push_back(index); });
    EXPECT_EQ(skeleton_->State().Skin(), "Star1");
    EXPECT_TRUE(skeleton_->TintBlack());
    EXPECT_GT(spine_->GetAnimationDuration("Idle"), 0.0f);
    EXPECT_EQ(spine_->AnimationDurations().count("Victory"), 1u);
    // An address without a skeleton keeps the data; the lengths still describe it.
    ExpectError("SpineCharacter/Ingame/missing.asset");
    // The failed load is reported, but it replaces neither the skeleton nor the recorded lengths,
    // so Victory can still be found afterwards.
    spine_->SetSkeletonData("SpineCharacter/Ingame/missing.asset", "", {});
    EXPECT_EQ(spine_->AnimationDurations().count("Victory"), 1u);
    // Written as try and catch because the message is checked as well as the type. ADD_FAILURE is
    // reached only if an unknown name does not throw.
    try {
        spine_->GetAnimationDuration("Fly");
        ADD_FAILURE();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Invalid Key: Fly");
    }
}

}  // namespace
}  // namespace battle_view_test
