// The three clocks: waits, delayed calls and delayed destroys on scaled, unscaled and skill time
// under time scales and skill-time factors.
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "tests/support/fixture/EngineTest.h"

namespace {

using engine::ClockType;

// Keeps the frame on which its routine went on after the wait. A value of 0 doubles as "still
// waiting", so the fixture can poll the field after each frame without a separate flag.
class Waiter : public engine::Component {
public:
    void WaitOn(ClockType clock, float seconds) { StartRoutine(Wait(clock, seconds)); }
    std::uint64_t resumedAt = 0;

private:
    engine::Routine Wait(ClockType clock, float seconds) {
        co_await engine::WaitForSeconds(seconds, clock);
        resumedAt = engine::Time::FrameCount();
    }
};

class Plain : public engine::Component {};

class ClockTest : public engine::test::EngineTest {
protected:
    /// Frames (from now) until a 1 s wait, a 1 s delayed call and a 1 s delayed destroy on
    /// `clock` are done; 0 for one still pending after `frames` frames.
    struct Outcome {
        std::uint64_t wait = 0;
        std::uint64_t call = 0;
        std::uint64_t destroy = 0;
    };
    // Starts the wait, the delayed call and the delayed destroy in the same frame, so one start
    // count serves all three. At 1/32 s a frame the default bound is 5 s, well past the slowest
    // finishing case (64 frames), so a 0 means the clock stood still rather than that the loop
    // gave up early.
    Outcome RunOneSecond(ClockType clock, int frames = 160) {
        const std::uint64_t start = engine::Time::FrameCount();
        auto& waiter = engine::GameObject::Create("Waiter").AddComponent<Waiter>();
        waiter.WaitOn(clock, 1.0f);
        Outcome out;
        // The callback writes into a local of this method, so it must not outlive the call;
        // CancelInvoke below drops it when the clock never got there.
        waiter.Invoke([&out, start] { out.call = engine::Time::FrameCount() - start; }, 1.0f, clock);
        auto& doomed = engine::GameObject::Create("Doomed");
        // The plain reference can't tell whether its object is gone. The Ref can, and it guards
        // each later use of it.
        engine::Ref<engine::GameObject> ref(doomed);
        engine::Destroy(doomed, 1.0f, clock);
        for (int i = 0; i < frames && (waiter.resumedAt == 0 || out.call == 0 || out.destroy == 0); ++i) {
            Step();
            // Checked after the step, so the frame that freed the object is the one counted, and
            // only the first such frame is kept.
            if (out.destroy == 0 && !ref.IsAlive()) out.destroy = engine::Time::FrameCount() - start;
        }
        // Cases share one engine whose frame count runs on, so only the difference from the start
        // can be compared.
        if (waiter.resumedAt != 0) out.wait = waiter.resumedAt - start;
        if (ref.IsAlive()) engine::Destroy(doomed);
        waiter.CancelInvoke();
        engine::Destroy(waiter.GetGameObject());
        // Destroys take effect at the end of a frame; this extra one clears the objects before the
        // next case begins.
        Step();
        return out;
    }
};

// Scale 2 with skill factor 0.5 tells the clocks apart: the skill clock gains 1/64 s a frame and
// needs 64 frames, where a product of both would need 32. Steps of 1/32 s and these factors are
// exact in binary, so frame counts can be compared without tolerance.
TEST_F(ClockTest, EachClockRunsWaitsCallsAndDestroysAtItsOwnPace) {
    struct Case {
        float timeScale;
        float skillFactor;
        ClockType clock;
        std::uint64_t frames;  // 0: never within the bound
    };
    // 1/32 s frames: one second is 32 frames at pace 1.
    const std::vector<Case> cases = {
        {1.0f, 1.0f, ClockType::Scaled, 32},    {1.0f, 1.0f, ClockType::Unscaled, 32},
        {1.0f, 1.0f, ClockType::SkillTime, 32}, {0.0f, 1.0f, ClockType::Scaled, 0},
        {0.0f, 1.0f, ClockType::Unscaled, 32},  {0.0f, 1.0f, ClockType::SkillTime, 32},
        {2.0f, 1.0f, ClockType::Scaled, 16},    {2.0f, 1.0f, ClockType::Unscaled, 32},
        {2.0f, 1.0f, ClockType::SkillTime, 32}, {0.0f, 2.0f, ClockType::SkillTime, 16},
        {2.0f, 0.5f, ClockType::SkillTime, 64}, {2.0f, 0.5f, ClockType::Scaled, 16},
        {1.0f, 0.0f, ClockType::SkillTime, 0},  {0.0f, 0.0f, ClockType::Unscaled, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << ", skill factor " << c.skillFactor << ", clock "
                                        << static_cast<int>(c.clock));
        // Both settings stay in the engine from one case to the next, so each case sets both,
        // before anything is started.
        engine::Time::SetTimeScale(c.timeScale);
        engine::Time::SetSkillTimeFactor(c.skillFactor);
        Outcome out = RunOneSecond(c.clock);
        EXPECT_EQ(out.wait, c.frames);
        EXPECT_EQ(out.call, c.frames);
        EXPECT_EQ(out.destroy, c.frames);
    }
}

TEST_F(ClockTest, FactorsApplyFromTheNextFrameAndAreSummedPerFrame) {
    auto& waiter = engine::GameObject::Create("Waiter").AddComponent<Waiter>();
    waiter.WaitOn(ClockType::SkillTime, 1.0f);
    Step(16);  // half a second at factor 1
    engine::Time::SetSkillTimeFactor(2.0f);
    EXPECT_EQ(engine::Time::DeltaTime(ClockType::SkillTime), 1.0f / 32.0f);  // the frame already run keeps its delta
    // Seven frames at factor 2 add 7/16 s to the first half second, 0.9375 s in all, so the wait
    // must still be pending. The eighth brings it to exactly 1 s, at frame 16 + 8 = 24.
    Step(7);
    EXPECT_EQ(waiter.resumedAt, 0u);
    Step();
    EXPECT_EQ(waiter.resumedAt, 24u);
    EXPECT_EQ(engine::Time::Now(ClockType::SkillTime), 1.0);
    EXPECT_EQ(engine::Time::DeltaTime(ClockType::SkillTime), 1.0f / 16.0f);
    EXPECT_EQ(engine::Time::Now(ClockType::Unscaled), 24.0 / 32.0);
    EXPECT_EQ(engine::Time::Now(ClockType::Scaled), engine::Time::ScaledTime());
    EXPECT_EQ(engine::Time::DeltaTime(ClockType::Scaled), engine::Time::DeltaTime());
    EXPECT_EQ(engine::Time::DeltaTime(ClockType::Unscaled), engine::Time::UnscaledDeltaTime());
}

TEST_F(ClockTest, RepeatingCallsKeepTheirClock) {
    engine::Time::SetTimeScale(0.0f);
    auto& runner = engine::GameObject::Create("Runner").AddComponent<Plain>();
    std::vector<std::uint64_t> unscaled, skill, scaled;
    // The first call is due after 0.25 s, frame 8, then one every 0.5 s, or 16 frames: 24 and 40.
    // The last falls exactly on the final step.
    runner.InvokeRepeating([&] { unscaled.push_back(engine::Time::FrameCount()); }, 0.25f, 0.5f, ClockType::Unscaled);
    runner.InvokeRepeating([&] { skill.push_back(engine::Time::FrameCount()); }, 0.0f, 0.0f, ClockType::SkillTime);
    runner.InvokeRepeating([&] { scaled.push_back(engine::Time::FrameCount()); }, 0.25f, 0.5f);
    Step(40);
    EXPECT_EQ(unscaled, (std::vector<std::uint64_t>{8, 24, 40}));
    EXPECT_EQ(skill.size(), 40u);  // rate 0: every frame
    EXPECT_TRUE(scaled.empty());   // the scaled clock stands still
    // The callbacks hold references to the local vectors, while the runner lives on in the
    // fixture's engine after this body returns.
    runner.CancelInvoke();
}

TEST_F(ClockTest, BadSkillFactorsAreRefusedWithAWarning) {
    // Differs from the starting factor of 1, so a refused value that reset the factor would show
    // up.
    engine::Time::SetSkillTimeFactor(1.5f);
    for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        engine::Time::SetSkillTimeFactor(bad);
        EXPECT_EQ(engine::Time::SkillTimeFactor(), 1.5f);
    }
    EXPECT_EQ(Logs().Count(engine::LogLevel::Warning, "Skill time factor"), 3u);
}

// Uses no fixture, because it needs one engine to end before the next begins; the inner scope sees
// to that.
TEST(ClockPerEngineTest, SkillFactorBelongsToItsEngine) {
    {
        engine::Engine first;
        EXPECT_EQ(engine::Time::SkillTimeFactor(), 1.0f);
        engine::Time::SetSkillTimeFactor(2.0f);
        // 0.25 s at factor 2 puts 0.5 s on the skill clock.
        first.Tick(0.25);
        EXPECT_EQ(engine::Time::Now(ClockType::SkillTime), 0.5);
    }
    engine::Engine second;
    EXPECT_EQ(engine::Time::SkillTimeFactor(), 1.0f);
    EXPECT_EQ(engine::Time::Now(ClockType::SkillTime), 0.0);
}

}  // namespace
