// The skeleton runtime: track replacement and queueing, completion, events, time scale, bones.
#include "engine/media/SkeletonAnimation.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/media/SkeletonTestData.h"

namespace engine {
namespace {

// Advances a skeleton's animation track by hand with Update and checks the order of its callbacks.
// Recorder turns completions and events into one list of strings, so the order between the two
// kinds is tested as well. Setting an animation replaces the current entry, adding one queues it,
// and Update carries leftover time across loops and into the next entry. No engine frames are
// involved, so the durations and event times in the test skeleton decide every result.
struct Recorder {
    std::vector<std::string> log;
    // The handlers keep the address of this recorder, so it must stay in place and alive while the
    // state is updated.
    void Attach(SkeletonAnimation& state) {
        state.OnComplete([this](const TrackEntry& e) { log.push_back("complete " + e.animation); });
        state.OnEvent([this](const TrackEntry&, const SkeletonData::Event& e) { log.push_back("event " + e.name); });
    }
};

TEST(SkeletonAnimationTest, ReplacedEntryNeverCompletes) {
    SkeletonAnimation state(test::TestSkeleton());
    Recorder rec;
    rec.Attach(state);
    ASSERT_TRUE(state.SetAnimation("Attack", false));
    state.Update(0.1f);
    ASSERT_TRUE(state.SetAnimation("Idle", true));
    // Attack would have passed both hits and its end at 0.75 s by now. The empty log shows that
    // the replaced entry has stopped, and Idle is still just short of its 1 s.
    state.Update(0.9f);
    EXPECT_EQ(rec.log, std::vector<std::string>{});
    state.Update(0.1f);
    EXPECT_EQ(rec.log, std::vector<std::string>{"complete Idle"});
    EXPECT_FALSE(state.SetAnimation("Nope", false));
    EXPECT_EQ(state.Current()->animation, "Idle");
}

TEST(SkeletonAnimationTest, OneShotCompletesOnceAtItsDuration) {
    SkeletonAnimation state(test::TestSkeleton());
    Recorder rec;
    rec.Attach(state);
    state.SetAnimation("Die", false);
    state.Update(0.49f);
    EXPECT_EQ(rec.log, std::vector<std::string>{});
    state.Update(0.01f);
    // The event lies exactly at the duration and must still fire, ahead of the completion.
    EXPECT_EQ(rec.log, (std::vector<std::string>{"event End", "complete Die"}));
    state.Update(5.0f);
    EXPECT_EQ(rec.log.size(), 2u);
    EXPECT_TRUE(state.Current()->complete);
    // A finished entry stays current with its time held at the duration, however much time
    // follows.
    EXPECT_FLOAT_EQ(state.Current()->time, 0.5f);
}

TEST(SkeletonAnimationTest, LoopCompletesEachPassAndRefiresEvents) {
    SkeletonAnimation state(test::TestSkeleton());
    Recorder rec;
    rec.Attach(state);
    state.SetAnimation("Attack", true);
    // 1.7 s less two passes of 0.75 s leaves 0.2 s, which just reaches Hit1 for the third time.
    state.Update(1.7f);  // two whole passes and a bit, in one frame
    EXPECT_EQ(rec.log, (std::vector<std::string>{"event Hit1", "event Hit2", "complete Attack", "event Hit1",
                                                 "event Hit2", "complete Attack", "event Hit1"}));
    EXPECT_EQ(state.Current()->completions, 2);
}

TEST(SkeletonAnimationTest, EventsFireOnceInOrderWhateverTheFrameSize) {
    for (float step : {0.01f, 0.1f, 0.3f, 0.6f}) {
        SkeletonAnimation state(test::TestSkeleton());
        Recorder rec;
        rec.Attach(state);
        state.SetAnimation("Attack", false);
        // Gives 60, 6, 2 and 1 updates. Adding 0.5 rounds to the nearest count, since the float
        // division may land just below a whole number. The total of 0.6 s lies after Hit2 at 0.5 s
        // and before the end at 0.75 s.
        const int frames = static_cast<int>(0.6f / step + 0.5f);  // to 0.6 s, before the end
        for (int i = 0; i < frames; ++i) state.Update(step);
        EXPECT_EQ(rec.log, (std::vector<std::string>{"event Hit1", "event Hit2"})) << step;
    }
}

TEST(SkeletonAnimationTest, EventAtTimeZeroFiresOnFirstUpdate) {
    SkeletonAnimation state(test::TestSkeleton());
    Recorder rec;
    rec.Attach(state);
    state.SetAnimation("Start", false);
    // Even an update of no length must include the start of the entry, or an event at time 0 would
    // be missed.
    state.Update(0.0f);
    EXPECT_EQ(rec.log, std::vector<std::string>{"event Go"});
}

TEST(SkeletonAnimationTest, QueuedEntryStartsAfterCurrentWithLeftoverTime) {
    SkeletonAnimation state(test::TestSkeleton());
    Recorder rec;
    rec.Attach(state);
    state.SetAnimation("Die", false);
    state.AddAnimation("Attack", false);
    EXPECT_EQ(state.QueuedCount(), 1u);
    state.Update(0.75f);  // Die ends at 0.5, Attack runs 0.25 and crosses Hit1
    EXPECT_EQ(rec.log, (std::vector<std::string>{"event End", "complete Die", "event Hit1"}));
    EXPECT_EQ(state.Current()->animation, "Attack");
    EXPECT_FLOAT_EQ(state.Current()->time, 0.25f);

    // A looped entry hands over at the end of its current pass.
    state.SetAnimation("Idle", true);
    state.AddAnimation("Die", false);
    state.Update(0.5f);
    EXPECT_EQ(state.Current()->animation, "Idle");
    // The total is 1.1 s, past the 1 s pass of Idle. Without a queued entry Idle would simply
    // loop.
    state.Update(0.6f);
    EXPECT_EQ(state.Current()->animation, "Die");

    // Clearing removes the current entry as well as the queue, and Current is then null.
    state.ClearTrack();
    EXPECT_EQ(state.Current(), nullptr);
    EXPECT_EQ(state.QueuedCount(), 0u);
    EXPECT_TRUE(state.AddAnimation("Idle", true));  // on an empty track it plays at once
    EXPECT_EQ(state.Current()->animation, "Idle");
}

TEST(SkeletonAnimationTest, HandlerSettingAnimationTakesOver) {
    SkeletonAnimation state(test::TestSkeleton());
    std::vector<std::string> log;
    state.OnComplete([&](const TrackEntry& e) {
        log.push_back(e.animation);
        // This replaces the current entry while Update is still running, so Update must go on with
        // the new entry rather than the one that completed.
        if (e.animation == "Die") state.SetAnimation("Idle", true);
    });
    state.SetAnimation("Die", false);
    state.Update(0.6f);
    EXPECT_EQ(log, std::vector<std::string>{"Die"});
    EXPECT_EQ(state.Current()->animation, "Idle");
}

TEST(SkeletonAnimationTest, TimeScaleMultipliesManualUpdates) {
    SkeletonAnimation state(test::TestSkeleton());
    state.SetAnimation("Idle", true);
    state.SetTimeScale(0.0f);
    state.Update(0.5f);
    EXPECT_FLOAT_EQ(state.Current()->time, 0.0f);
    state.SetTimeScale(2.0f);
    state.Update(0.25f);
    EXPECT_FLOAT_EQ(state.Current()->time, 0.5f);
    // A negative scale is refused and the previous value of 2 stays.
    state.SetTimeScale(-1.0f);
    EXPECT_FLOAT_EQ(state.TimeScale(), 2.0f);
}

TEST(SkeletonAnimationTest, SkinsPoseTintAndBones) {
    SkeletonAnimation state(test::TestSkeleton());
    EXPECT_EQ(state.Skin(), "Star1");
    EXPECT_TRUE(state.HasSkin("Star2"));
    EXPECT_FALSE(state.HasSkin("Star9"));
    EXPECT_FALSE(state.SetSkin("Star9"));
    EXPECT_TRUE(state.SetSkin("Star2"));
    EXPECT_EQ(state.Skin(), "Star2");

    EXPECT_EQ(state.BoneWorldPosition("Top"), Vector2(1, 2));
    // Body stays at (1, 0) but turns by 90 degrees, which takes Top's offset of (0, 2) to (-2, 0).
    // Top therefore ends up at (-1, 0) and inherits the rotation.
    ASSERT_TRUE(state.SetBoneLocal("Body", Vector2(1, 0), 90.0f));
    const Vector2 top = *state.BoneWorldPosition("Top");
    EXPECT_NEAR(top.x, -1.0f, 1e-5f);
    EXPECT_NEAR(top.y, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(*state.BoneWorldRotation("Top"), 90.0f);
    state.SetToSetupPose();
    EXPECT_EQ(state.BoneWorldPosition("Top"), Vector2(1, 2));
    // An unknown bone gives an empty optional, not a zero position.
    EXPECT_FALSE(state.BoneWorldPosition("Tail").has_value());

    state.SetTint(Color(1, 0.5f, 0.5f, 0.25f));
    EXPECT_EQ(state.Tint().a, 0.25f);
}

}  // namespace
}  // namespace engine
