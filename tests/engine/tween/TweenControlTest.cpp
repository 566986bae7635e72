// Control of tweens: kill with and without completing, complete with and without callbacks,
// loops, by-target operations, destroyed targets, kills from inside callbacks, awaiting a tween.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenTestSupport.h"
#include "tests/support/fixture/EngineTest.h"

namespace {

using engine::Ease;
using engine::LoopMode;
using engine::Tween;
using engine::Tweens;
using engine::test::Fade;
using engine::test::Fader;
using engine::test::MakeFader;

/// Counts each callback of a tween.
struct Calls {
    int started = 0, updated = 0, looped = 0, completed = 0, killed = 0;
    // The callbacks hold a pointer to this object, so it has to outlive the tween it watches.
    // Setting a callback here replaces one set earlier, and a later setting replaces these.
    void Watch(Tween& t) {
        t.OnStarted([this] { ++started; })
            .OnUpdated([this] { ++updated; })
            .OnLooped([this] { ++looped; })
            .OnCompleted([this] { ++completed; })
            .OnKilled([this] { ++killed; });
    }
};

class TweenControlTest : public engine::test::EngineTest {
protected:
    // GoogleTest makes a new fixture for each test, so these counts start from 0 every time.
    Calls calls;
};

TEST_F(TweenControlTest, AFadeRunsItsCallbacksInOrderAndIsDiscardedAtItsEnd) {
    auto& fader = MakeFader();
    std::vector<std::string> order;
    // The completion callback records the alpha it sees, which proves that the end value is
    // written before the callback runs. The killed callback also runs when a tween ends by itself,
    // as the last of the three.
    Fade(fader, 0.0f, 0.25f)
        .OnStarted([&] { order.push_back("started"); })
        .OnCompleted([&] { order.push_back("completed at " + std::to_string(fader.Alpha())); })
        .OnKilled([&] { order.push_back("killed"); });
    // Four of the eight frames of the fade, hence half.
    Step(4);
    EXPECT_FLOAT_EQ(fader.Alpha(), 0.5f);
    Step(4);
    EXPECT_EQ(fader.Alpha(), 0.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"started", "completed at 0.000000", "killed"}));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenControlTest, KillWithoutCompletingLeavesTheValueMidwayAndRunsNoCompletion) {
    auto& fader = MakeFader();
    Tween t = Fade(fader, 0.0f, 1.0f);
    calls.Watch(t);
    Step(8);
    // After 8 of 32 frames the alpha is 0.75, and a plain Kill leaves it there.
    t.Kill();
    EXPECT_FLOAT_EQ(fader.Alpha(), 0.75f);
    // Counting writes also catches a dead tween that keeps writing the same value, which the alpha
    // could not show.
    const int writes = fader.writes;
    Step(40);
    EXPECT_FLOAT_EQ(fader.Alpha(), 0.75f);
    EXPECT_EQ(fader.writes, writes);
    EXPECT_EQ(calls.completed, 0);
    EXPECT_EQ(calls.killed, 1);
    EXPECT_FALSE(t.IsActive());
    // On a handle whose tween is gone, Kill and Complete do nothing: no callback runs a second
    // time.
    t.Kill();
    t.Complete();
    EXPECT_EQ(calls.killed, 1);
    EXPECT_EQ(calls.completed, 0);
}

TEST_F(TweenControlTest, CompleteJumpsToTheEndAndRunsTheCompletionOnce) {
    struct Case {
        bool viaKill;
        bool withCallbacks;
        bool keep;
        int completed;
    };
    // The first three cases discard the tween at its end and the last two keep it. Kill(true) has
    // to act like Complete with callbacks.
    const std::vector<Case> cases = {
        {false, true, false, 1}, {false, false, false, 0}, {true, true, false, 1},
        {false, true, true, 1},  {false, false, true, 0},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        auto& fader = MakeFader();
        Calls seen;
        Tween t = Fade(fader, 0.0f, 1.0f).SetDelay(0.5f).SetKeepWhenDone(c.keep);
        seen.Watch(t);
        // Only 0.125 s of the 0.5 s delay has passed, so completing must skip the rest of the
        // delay as well as the whole fade.
        Step(4);  // still in its delay: nothing read or written yet
        if (c.viaKill) {
            t.Kill(true);
        } else {
            t.Complete(c.withCallbacks);
        }
        EXPECT_EQ(fader.Alpha(), 0.0f) << "case " << i;
        // A second completion must not run the callback again, nor make up for one that was
        // skipped on purpose.
        t.Complete();
        Step(40);
        EXPECT_EQ(fader.Alpha(), 0.0f) << "case " << i;
        EXPECT_EQ(seen.completed, c.completed) << "case " << i;
        // Skipping callbacks holds back the completion only: a discarded tween still reports its
        // kill. A kept tween has not been killed yet.
        EXPECT_EQ(seen.killed, c.keep ? 0 : 1) << "case " << i;
        EXPECT_EQ(t.IsActive(), c.keep) << "case " << i;
        // The handle still reads as complete after its tween was discarded.
        EXPECT_TRUE(t.IsComplete()) << "case " << i;
        // A kept tween would live on into the next case with callbacks that point to this pass's
        // `seen`, so it has to go before `seen` does.
        Tweens::KillAll();
    }
}

TEST_F(TweenControlTest, CompletingAnEndlessLoopEndsItsCurrentCycle) {
    auto& fader = MakeFader();
    Tween t = Fade(fader, 0.0f, 1.0f).SetLoops(-1, LoopMode::BackAndForth);
    calls.Watch(t);
    Step(40);  // 1.25 s: going back up in the second cycle
    EXPECT_FLOAT_EQ(fader.Alpha(), 0.25f);
    // An endless loop has no last cycle to jump to, so it ends with the current one. The second
    // cycle runs back to the start, which makes the final alpha 1 instead of 0.
    t.Complete();
    EXPECT_EQ(fader.Alpha(), 1.0f);
    EXPECT_EQ(calls.completed, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenControlTest, LoopsCarryTheirLeftOverTimeAndBackAndForthEndsAtTheStart) {
    struct Case {
        int loops;
        LoopMode mode;
        double frameStep;
        float end;
        int looped;
    };
    // The loop callback runs between cycles, so n loops report n - 1. An even number of
    // back-and-forth loops ends at the start, 1, and an odd number at 0. A step of 8 s passes all
    // cycles at once and must report the same counts. Zero loops count as one.
    const std::vector<Case> cases = {
        {2, LoopMode::BackAndForth, 1.0 / 32.0, 1.0f, 1},
        {2, LoopMode::BackAndForth, 8.0, 1.0f, 1},
        {3, LoopMode::BackAndForth, 0.75, 0.0f, 2},
        {3, LoopMode::Restart, 0.75, 0.0f, 2},
        {3, LoopMode::Restart, 8.0, 0.0f, 2},
        {0, LoopMode::Restart, 1.0 / 32.0, 0.0f, 0},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SetFrameStep(c.frameStep);
        auto& fader = MakeFader();
        Calls seen;
        Tween t = Fade(fader, 0.0f, 1.0f).SetLoops(c.loops, c.mode);
        seen.Watch(t);
        ASSERT_TRUE(RunUntil(200, [&] { return seen.completed == 1; })) << "case " << i;
        EXPECT_EQ(fader.Alpha(), c.end) << "case " << i;
        EXPECT_EQ(seen.looped, c.looped) << "case " << i;
    }
    // A 1 s tween looping three times in 0.75 s steps: 0.75 into cycle 0, 0.5 into cycle 1, ...
    SetFrameStep(0.75);
    auto& fader = MakeFader();
    Fade(fader, 0.0f, 1.0f).SetLoops(3, LoopMode::Restart);
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        Step();
        seen.push_back(fader.Alpha());
    }
    // The third step reaches 2.25 s, 0.25 into the last cycle, so the alpha is 0.75. The fourth
    // reaches exactly 3 s and ends on 0, without wrapping to a new start.
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f, 0.75f, 0.0f}));
}

TEST_F(TweenControlTest, AKeptBlinkIsRestartedWithAShorterPeriod) {
    // The status-icon blink: 1 -> 0.35 -> 1 in P, two back-and-forth loops, kept, restarted.
    auto& icon = MakeFader();
    float period = 2.0f;
    // FromTo is given its start value, so each restart begins at 1 without reading the icon. One
    // loop is half a blink, which is why the duration is half the period.
    Tween blink = Tweens::FromTo(icon, &Fader::SetAlpha, 1.0f, 0.35f, period / 2.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(2, LoopMode::BackAndForth)
                      .SetKeepWhenDone();
    std::vector<int> blinkFrames;
    int frame = 0;
    // Ends after three blinks, or after 200 frames should the blink never complete.
    for (; frame < 200 && blinkFrames.size() < 3; ++frame) {
        Step();
        if (blink.IsComplete()) {
            // `frame` counts from 0 and the step has already run, so one is added to give the
            // number of frames played.
            blinkFrames.push_back(frame + 1);
            EXPECT_EQ(icon.Alpha(), 1.0f);
            period = std::max(period * 0.8f, 0.2f);
            // The new length is set before the restart so that the next blink already uses it. The
            // period goes from 2 to 1.6 to 1.28 s and stays above the lower limit of 0.2.
            blink.SetDuration(period / 2.0f);
            blink.Restart();
        } else if (frame + 1 == 16) {
            EXPECT_FLOAT_EQ(icon.Alpha(), 0.35f + 0.65f * 0.5f);  // half way down in the first blink
        }
    }
    // 2 s, then 1.6 s, then 1.28 s (rounded up to whole 1/32 s frames).
    EXPECT_EQ(blinkFrames, (std::vector<int>{64, 64 + 52, 64 + 52 + 41}));
    EXPECT_TRUE(blink.IsActive());
}

TEST_F(TweenControlTest, ADestroyedTargetsTweensStopWithoutTouchingIt) {
    auto& fader = MakeFader();
    Tween t = Fade(fader, 0.0f, 1.0f);
    calls.Watch(t);
    auto& other = MakeFader("Other");
    Tween unrelated = Fade(other, 0.0f, 1.0f);
    Step(8);
    engine::Destroy(fader.GetGameObject());
    Step();  // the frame of the Destroy still has the object; it is gone at its end
    // Read only after the frame of the Destroy, because the tween may still update once in it.
    const int updated = calls.updated;
    // The setter writes into the destroyed component: the sanitizer build catches any late write.
    Step(40);
    EXPECT_EQ(calls.updated, updated);
    EXPECT_EQ(calls.completed, 0);
    // Losing the target ends the tween silently: neither the completion nor the killed callback
    // runs, unlike with Kill.
    EXPECT_EQ(calls.killed, 0);
    EXPECT_FALSE(t.IsActive());
    // The tween of the other object has had 49 frames by now, more than the 32 it needs, so it was
    // not disturbed.
    EXPECT_EQ(other.Alpha(), 0.0f);
    t.Complete();
    t.Kill(true);
    EXPECT_EQ(calls.completed, 0);
}

TEST_F(TweenControlTest, AHandleOfADestroyedTargetReadsInactiveBeforeTheNextStep) {
    auto& fader = MakeFader();
    Tween t = Fade(fader, 0.0f, 1.0f);
    engine::Destroy(fader.GetGameObject());
    Step();
    // The tween pass ran before the destroy: the object was still there. Now it is gone.
    EXPECT_FALSE(t.IsActive());
    t.Complete();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenControlTest, ByTargetOperationsFindTheTweensOfOneTarget) {
    auto& a = MakeFader("A");
    auto& b = MakeFader("B");
    Tween a1 = Fade(a, 0.0f, 1.0f);
    Tween a2 = Tweens::To(a, &Fader::Alpha, &Fader::SetAlpha, 0.5f, 2.0f);
    Tween b1 = Fade(b, 0.0f, 1.0f);
    // This tween has only a getter and a setter and no target, so the by-target operations must
    // not find it.
    Tween loose = Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
    EXPECT_TRUE(Tweens::IsTweening(a));
    // The by-target calls return how many tweens they acted on.
    EXPECT_EQ(Tweens::Pause(a), 2);
    // Paused tweens do not count as tweening, though they still exist and can be played again.
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_TRUE(Tweens::IsTweening(b));
    Step(8);
    EXPECT_EQ(a.Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(b.Alpha(), 0.75f);
    EXPECT_EQ(Tweens::Play(a), 2);
    Step(8);
    // Both tweens of `a` write the same alpha with different ends and lengths, so only the
    // direction is checked, not a value.
    EXPECT_LT(a.Alpha(), 1.0f);
    EXPECT_EQ(Tweens::Complete(b), 1);
    EXPECT_EQ(b.Alpha(), 0.0f);
    // Both tweens of `a` were still running. `b` lost its only tween by completing, which leaves
    // just the one without a target.
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_FALSE(a1.IsActive());
    EXPECT_FALSE(a2.IsActive());
    EXPECT_TRUE(loose.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenControlTest, KillByIdAndKillAll) {
    auto& fader = MakeFader();
    Tween a = Fade(fader, 0.0f, 1.0f).SetId("bar");
    Tween b = Fade(fader, 0.5f, 1.0f).SetId("bar");
    Tween c = Fade(fader, 0.2f, 1.0f).SetId("other");
    calls.Watch(c);
    EXPECT_EQ(Tweens::KillById("bar"), 2);
    EXPECT_TRUE(c.IsActive());
    // Only the tween with the other id is left. Killing with completion puts it on its end value
    // first, so both its completion and its killed callback run once.
    EXPECT_EQ(Tweens::KillAll(true), 1);
    EXPECT_FLOAT_EQ(fader.Alpha(), 0.2f);
    EXPECT_EQ(calls.completed, 1);
    EXPECT_EQ(calls.killed, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenControlTest, KillingFromInsideItsOwnCallbacksIsSafe) {
    auto& fader = MakeFader();
    // Declared before the tween is made because the callback refers to the handle, which is filled
    // in by the assignment.
    Tween self;
    self = Fade(fader, 0.0f, 1.0f).OnUpdated([&] {
        if (fader.Alpha() <= 0.5f) self.Kill();
    });
    Tween completes;
    completes = Fade(MakeFader("Two"), 0.0f, 0.25f).OnCompleted([&] { completes.Kill(true); });
    auto& three = MakeFader("Three");
    // A setter that kills every tween while it runs.
    Tweens::To(
        three, &Fader::Alpha,
        [&](float v) {
            three.SetAlpha(v);
            Tweens::KillAll();
        },
        0.0f, 1.0f);
    Step(40);
    EXPECT_FLOAT_EQ(fader.Alpha(), 1.0f - 1.0f / 32.0f);  // KillAll in the first frame took it
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // The setter's own write goes through, and none follows it once the kill has been made from
    // inside it.
    EXPECT_EQ(three.writes, 1);
}

TEST_F(TweenControlTest, KillingItselfMidwayLeavesTheValueThere) {
    auto& fader = MakeFader();
    Tween self = Fade(fader, 0.0f, 1.0f);
    calls.Watch(self);
    // Replaces the update callback that Watch installed, so it has to count for itself. Were both
    // to run, the count would be 32.
    self.OnUpdated([&] {
        ++calls.updated;
        if (fader.Alpha() <= 0.5f) self.Kill();
    });
    Step(40);
    EXPECT_FLOAT_EQ(fader.Alpha(), 0.5f);
    // The alpha falls by 1/32 a frame and reaches 0.5 in frame 16. The kill made in that update is
    // the last thing the tween does.
    EXPECT_EQ(calls.updated, 16);
    EXPECT_EQ(calls.killed, 1);
    EXPECT_EQ(calls.completed, 0);
}

TEST_F(TweenControlTest, CountersAndColoursAndVectorsTween) {
    // One field for each kind of value: a 64-bit counter, a colour and a 2D vector, each tweened
    // through its own getter and setter or setter alone.
    struct Holder : engine::Component {
        std::int64_t gold = 0;
        engine::Color colour = engine::Color::White();
        engine::Vector2 size{10, 10};
    };
    auto& h = engine::GameObject::Create("H").AddComponent<Holder>();
    Tweens::To(
        h, [](Holder& x) { return x.gold; }, [](Holder& x, std::int64_t v) { x.gold = v; },
        std::int64_t{10'000'000'000}, 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To(
        h, [](Holder& x) { return x.colour; }, [](Holder& x, engine::Color c) { x.colour = c; },
        engine::Color::Black().WithAlpha(0.0f), 1.0f)
        .SetEase(Ease::Linear);
    Tweens::FromTo(
        h, [](Holder& x, engine::Vector2 v) { x.size = v; }, engine::Vector2{0, 4}, engine::Vector2{8, 4}, 1.0f)
        .SetEase(Ease::Linear);
    // A quarter of the second. White with alpha 1 going to black with alpha 0 gives 0.75 in all
    // four channels, and the vector is at x = 2 because FromTo ignores the (10, 10) it held.
    Step(8);
    EXPECT_EQ(h.gold, 2'500'000'000);
    EXPECT_TRUE(engine::Color::Approximately(h.colour, {0.75f, 0.75f, 0.75f, 0.75f}));
    EXPECT_EQ(h.size, engine::Vector2(2, 4));
    Step(24);
    EXPECT_EQ(h.gold, 10'000'000'000);
    EXPECT_EQ(h.colour, engine::Color::Black().WithAlpha(0.0f));
    EXPECT_EQ(h.size, engine::Vector2(8, 4));
}

TEST_F(TweenControlTest, TransformShortcutsMoveAndScaleTheirObject) {
    auto& parent = engine::GameObject::Create("Parent");
    // The offset makes the child's world and local positions differ, which shows that Move works
    // in world space: from (10, 0, 0) to (14, 2, -10), half way is (12, 1, -5).
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    auto& child = engine::GameObject::Create("Child", &parent);
    Tweens::Move(child, {14, 2, -10}, 1.0f).SetEase(Ease::Linear);
    Tweens::ScaleAxis(child, engine::Axis::Y, 0.0f, 0.5f).SetEase(Ease::Linear);
    auto& other = engine::GameObject::Create("Other");
    Tweens::MoveLocalAxis(other, engine::Axis::X, 3.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::Scale(other, 2.0f, 1.0f).SetEase(Ease::Linear);
    Step(16);
    EXPECT_TRUE(engine::Vector3::Approximately(child.GetTransform().Position(), {12, 1, -5}));
    // The scale tween lasts 16 frames and has just ended. It changes y only, so x and z keep their
    // 1.
    EXPECT_EQ(child.GetTransform().LocalScale(), engine::Vector3(1, 0, 1));
    EXPECT_EQ(other.GetTransform().LocalPosition(), engine::Vector3(1.5f, 0, 0));
    EXPECT_EQ(other.GetTransform().LocalScale(), engine::Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_TRUE(Tweens::IsTweening(child));
    // A second move of the same child while the first still runs. It sets the position once, and
    // the first writes its own absolute position over it in the frames after.
    Tweens::MoveLocal(child, {0, 0, -10}, 0.0f);
    Step(16);
    // The zero-length move ended in its first step; the longer one still lands on its end.
    EXPECT_TRUE(engine::Vector3::Approximately(child.GetTransform().Position(), {14, 2, -10}));
}

class AwaitsTween : public engine::Component {
public:
    // Starts the wait at once. The frame in which it ends is read from `resumedAt`, where 0 means
    // that it is still waiting.
    void Await(Tween tween) { StartRoutine(Wait(std::move(tween))); }
    std::uint64_t resumedAt = 0;

private:
    // The handle is taken by value so that the coroutine keeps its own copy while it is suspended.
    engine::Routine Wait(Tween tween) {
        co_await tween;
        resumedAt = engine::Time::FrameCount();
    }
};

TEST_F(TweenControlTest, ARoutineAwaitsATweenUntilItEndsOrIsKilled) {
    auto& fader = MakeFader();
    auto& waiter = engine::GameObject::Create("Waiter").AddComponent<AwaitsTween>();
    const std::uint64_t start = engine::Time::FrameCount();
    waiter.Await(Fade(fader, 0.0f, 0.25f));
    Step(8);
    EXPECT_EQ(waiter.resumedAt, 0u);
    Step();  // the tween ended in the tween pass of frame 8; the routine goes on in frame 9
    EXPECT_EQ(waiter.resumedAt, start + 9);

    auto& other = engine::GameObject::Create("Other").AddComponent<AwaitsTween>();
    Tween killed = Fade(fader, 1.0f, 10.0f);
    other.Await(killed);
    // The fade is 10 s long, so three frames leave it far from its end and only the kill can
    // release the routine.
    Step(3);
    EXPECT_EQ(other.resumedAt, 0u);
    killed.Kill();
    // The waiting routine goes on after a kill just as after a normal end, so code behind the
    // await cannot assume that the tween reached its end value.
    Step();
    EXPECT_NE(other.resumedAt, 0u);
}

TEST_F(TweenControlTest, AThrowingCallbackIsLoggedAndTheTweenGoesOn) {
    ExpectError("Exception in a tween callback (tween 'fade'): no luck");
    auto& fader = MakeFader();
    Tween t = Fade(fader, 0.0f, 0.25f).SetId("fade");
    calls.Watch(t);
    // Takes the place of the start callback set by Watch. It throws in the first frame, and the
    // remaining frames must still bring the fade to 0 and complete it once.
    t.OnStarted([] { throw std::runtime_error("no luck"); });
    Step(8);
    EXPECT_EQ(fader.Alpha(), 0.0f);
    EXPECT_EQ(calls.completed, 1);
}

TEST_F(TweenControlTest, AThrowingSetterKillsItsTween) {
    // A throwing setter is treated more strictly than a throwing callback: the tween cannot do its
    // work, so it is ended.
    ExpectError("Exception in a tween 'broken', which is killed: setter");
    Tween t =
        Tweens::To([] { return 0.0f; }, [](float) { throw std::runtime_error("setter"); }, 1.0f, 1.0f).SetId("broken");
    calls.Watch(t);
    Step(2);
    EXPECT_FALSE(t.IsActive());
    // A tween ended by its own exception does not run its killed callback.
    EXPECT_EQ(calls.killed, 0);
}

TEST_F(TweenControlTest, BadDurationsAndScalesAreRefusedWithWarnings) {
    auto& fader = MakeFader();
    // The negative length is taken as 0, so the fade completes in its first step.
    Tween t = Fade(fader, 0.0f, -1.0f);
    // The refused scale leaves the old one in force. The tween still runs forwards and reaches 0
    // in the step below.
    t.SetTimeScale(-2.0f);
    EXPECT_GE(Logs().Count(engine::LogLevel::Warning, "counts as 0"), 1u);
    EXPECT_GE(Logs().Count(engine::LogLevel::Warning, "SetTimeScale"), 1u);
    Step();
    EXPECT_EQ(fader.Alpha(), 0.0f);
}

}  // namespace
