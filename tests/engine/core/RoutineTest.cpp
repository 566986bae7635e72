// Frame routines: each wait, nesting, stopping, owner lifetime, failures and delayed calls.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/ManualAsyncOperation.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "tests/support/fixture/EngineTest.h"

namespace {

using engine::Routine;

/// A component whose routines are lambdas given by the test.
class Runner : public engine::Component {
public:
    template <class F>
    engine::RoutineHandle Run(F body) {
        // A lambda coroutine reads its captures through the closure object, so the body is moved
        // into LambdaRoutine instead of being left on the caller's stack, where it would be gone
        // at the first resume. std::ref makes the body's Runner& refer to this component itself,
        // not to a copy.
        return StartRoutine(engine::LambdaRoutine(std::move(body), std::ref(*this)));
    }
};

/// Counts its own destruction; lives in a routine frame.
struct Probe {
    explicit Probe(int& counter) : counter_(&counter) {}
    // Copying is forbidden so that one probe adds exactly one to the counter.
    Probe(const Probe&) = delete;
    // Writes through the pointer, so the counter must outlive the routine frame that holds the
    // probe.
    ~Probe() { ++*counter_; }
    int* counter_;
};

class RoutineTest : public engine::test::EngineTest {
protected:
    // Gives every runner a GameObject of its own, so a test can deactivate or destroy one without
    // touching another. The reference dangles once the component is destroyed; after that a test
    // may only use handles or a Ref.
    Runner& NewRunner(const char* name = "Runner") { return engine::GameObject::Create(name).AddComponent<Runner>(); }
};

// Thirty-two default steps bring the clock to exactly 1.0, so one step is 1/32 s, which binary
// floating point holds without error. After 31 frames the clock reads 0.96875 and the wait must
// still hold; frame 32 reaches the target. A resumedAt of 0 means "not resumed", since the counter
// is past 0 once a frame has run.
TEST_F(RoutineTest, ScaledSecondWaitResumesInTheFrameItsTimeIsReached) {
    auto& runner = NewRunner();
    std::uint64_t resumedAt = 0;
    runner.Run([&](Runner&) -> Routine {
        co_await engine::WaitForSeconds(1.0f);
        resumedAt = engine::Time::FrameCount();
    });
    Step(31);
    EXPECT_EQ(resumedAt, 0u);
    Step(1);
    EXPECT_EQ(resumedAt, 32u);
    EXPECT_EQ(engine::Time::ScaledTime(), 1.0);
}

TEST_F(RoutineTest, NonDyadicStepsStillLandOnTheExpectedFrame) {
    SetFrameStep(1.0 / 30.0);  // thirty of these sum to slightly under 1 in binary
    auto& runner = NewRunner();
    std::uint64_t resumedAt = 0;
    runner.Run([&](Runner&) -> Routine {
        co_await engine::WaitForSeconds(1.0f);
        resumedAt = engine::Time::FrameCount();
    });
    Step(30);
    // Frame 30, not 31: comparing the bare sum with 1.0 would miss by the rounding error and cost
    // one more frame, so the wait has to tolerate an error of that size.
    EXPECT_EQ(resumedAt, 30u);
}

TEST_F(RoutineTest, WaitsOnEachClockUnderTimeScales) {
    struct Case {
        float scale;
        int scaledFrames;    // frames until a 1 s scaled wait resumes (-1: never within 200)
        int unscaledFrames;  // frames until a 1 s unscaled wait resumes
    };
    // With a step of 1/32 s, a scaled second takes 32 / scale frames: 32 / 2 = 16 and 32 / 0.5 =
    // 64. At scale 0 the scaled clock stands still. The unscaled wait takes 32 frames in every
    // row.
    for (Case c : {Case{1.0f, 32, 32}, Case{2.0f, 16, 32}, Case{0.5f, 64, 32}, Case{0.0f, -1, 32}}) {
        SCOPED_TRACE(c.scale);
        engine::Time::SetTimeScale(c.scale);
        auto& runner = NewRunner();
        // The frame counter runs on from one case to the next, so the results are measured from
        // here.
        std::uint64_t start = engine::Time::FrameCount();
        std::uint64_t scaledAt = 0, unscaledAt = 0;
        runner.Run([&](Runner&) -> Routine {
            co_await engine::WaitForSeconds(1.0f);
            scaledAt = engine::Time::FrameCount();
        });
        runner.Run([&](Runner&) -> Routine {
            co_await engine::WaitForSecondsRealtime(1.0f);
            unscaledAt = engine::Time::FrameCount();
        });
        // Ends as soon as both routines have resumed. In the scale 0 case that can't happen, so
        // the full 200 frames pass and scaledAt keeps its 0.
        RunUntil(200, [&] { return scaledAt != 0 && unscaledAt != 0; });
        EXPECT_EQ(unscaledAt - start, static_cast<std::uint64_t>(c.unscaledFrames));
        if (c.scaledFrames < 0) {
            EXPECT_EQ(scaledAt, 0u);
        } else {
            EXPECT_EQ(scaledAt - start, static_cast<std::uint64_t>(c.scaledFrames));
        }
        // At scale 0 the scaled routine is still waiting and holds references to this iteration's
        // locals. Destroying its owner ends it before they go out of scope; the Step that follows
        // carries out the deferred destroy.
        engine::Destroy(runner.GetGameObject());
        Step();
    }
}

TEST_F(RoutineTest, FirstStepRunsAtOnceAndNextFrameWaitsOneFrame) {
    auto& runner = NewRunner();
    std::vector<std::uint64_t> steps;
    runner.Run([&](Runner&) -> Routine {
        steps.push_back(engine::Time::FrameCount());
        co_await engine::WaitForNextFrame();
        steps.push_back(engine::Time::FrameCount());
        // A wait of zero seconds still gives up the frame: it is reached in frame 1 and resumes in
        // frame 2.
        co_await engine::WaitForSeconds(0.0f);
        steps.push_back(engine::Time::FrameCount());
    });
    // Holds before any Step, because Run itself executes the body up to its first wait.
    EXPECT_EQ(steps, (std::vector<std::uint64_t>{0}));
    Step(3);
    EXPECT_EQ(steps, (std::vector<std::uint64_t>{0, 1, 2}));
}

TEST_F(RoutineTest, WaitUntilAndWhileCheckOncePerFrameAndSkipWhenAlreadyTrue) {
    auto& runner = NewRunner();
    bool flag = false;
    int checks = 0;
    std::vector<std::string> trace;
    runner.Run([&](Runner&) -> Routine {
        // The condition is already true at the co_await, so the routine goes on without suspending
        // and "until-true" is in the trace when Run returns.
        co_await engine::WaitUntil([] { return true; });
        trace.push_back("until-true");
        co_await engine::WaitUntil([&] {
            ++checks;
            return flag;
        });
        trace.push_back("until");
        // Reached in the same frame that ended the WaitUntil, while flag is still true, so the
        // routine suspends here until a later check sees flag false.
        co_await engine::WaitWhile([&] { return flag; });
        trace.push_back("while");
    });
    EXPECT_EQ(trace, (std::vector<std::string>{"until-true"}));
    Step(3);
    EXPECT_EQ(checks, 4);  // once at the co_await, then once per frame
    flag = true;
    Step();
    EXPECT_EQ(trace.back(), "until");
    Step(2);
    EXPECT_EQ(trace.back(), "until");
    flag = false;
    Step();
    EXPECT_EQ(trace.back(), "while");
}

/// Records the phase order of one frame.
class PhaseProbe : public engine::Component {
public:
    // Must be set before the first frame runs, since both callbacks dereference it without a
    // check.
    std::vector<std::string>* trace = nullptr;
    void Update() override { trace->push_back("update"); }
    void LateUpdate() override { trace->push_back("late"); }
};

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateInTheSameFrame) {
    std::vector<std::string> trace;
    auto& probe = engine::GameObject::Create("Probe").AddComponent<PhaseProbe>();
    probe.trace = &trace;
    auto& runner = probe.GetGameObject().AddComponent<Runner>();
    // Gets the components' first frame out of the way; the trace is then cleared so that it holds
    // only what follows the start of the routine.
    Step();
    trace.clear();
    runner.Run([&](Runner&) -> Routine {
        // Run is called between frames, so this wait ends at the close of the next frame, after
        // that frame's update and late entries.
        co_await engine::WaitForEndOfFrame();
        trace.push_back("end-of-frame");
        co_await engine::WaitForNextFrame();
        trace.push_back("next");
        co_await engine::WaitForEndOfFrame();
        trace.push_back("end-of-frame");
    });
    Step(2);
    // Frame 1 gives "update", "late", "end-of-frame". In frame 2 "next" falls between "update" and
    // "late", which fixes the place of the ordinary routine pass: after Update and before
    // LateUpdate.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"update", "late", "end-of-frame", "update", "next", "late", "end-of-frame"}));
}

TEST_F(RoutineTest, ChildStartedInsideAStepRunsAtOnceAndOnlyOncePerFrame) {
    auto& runner = NewRunner();
    std::vector<std::string> trace;
    runner.Run([&](Runner& self) -> Routine {
        co_await engine::WaitForNextFrame();
        trace.push_back("parent@" + std::to_string(engine::Time::FrameCount()));
        // Awaiting the handle holds the parent until the child has ended. The child's first part
        // runs inside this call, in frame 1, and the routine pass in progress must not step it
        // again, or "child-second" would also carry @1.
        co_await self.Run([&](Runner&) -> Routine {
            trace.push_back("child-first@" + std::to_string(engine::Time::FrameCount()));
            co_await engine::WaitForNextFrame();
            trace.push_back("child-second@" + std::to_string(engine::Time::FrameCount()));
        });
        trace.push_back("parent-after@" + std::to_string(engine::Time::FrameCount()));
    });
    Step(3);
    // The child ends in frame 2 and the parent goes on in that same frame, so waiting for a child
    // costs no extra frame.
    EXPECT_EQ(trace, (std::vector<std::string>{"parent@1", "child-first@1", "child-second@2", "parent-after@2"}));
}

TEST_F(RoutineTest, StoppingAParentStopsItsChildren) {
    auto& runner = NewRunner();
    int childSteps = 0;
    engine::RoutineHandle child;
    auto parent = runner.Run([&](Runner& self) -> Routine {
        // The child's handle is stored but not awaited. Having been started while the parent was
        // running is enough to make it stop with the parent.
        child = self.Run([&](Runner&) -> Routine {
            for (;;) {
                ++childSteps;
                co_await engine::WaitForNextFrame();
            }
        });
        // 100 s is 3200 frames, so the parent is still waiting when it is stopped and can't have
        // ended by itself.
        co_await engine::WaitForSeconds(100.0f);
    });
    Step(2);
    // One pass when the child starts and one in each of the two frames: 1 + 2 = 3.
    EXPECT_EQ(childSteps, 3);
    runner.StopRoutine(parent);
    EXPECT_FALSE(parent.IsRunning());
    EXPECT_FALSE(child.IsRunning());
    Step(2);
    EXPECT_EQ(childSteps, 3);
}

// Both the owner's stop and the read of parentLocal happen before the first wait. The parent's
// frame, which holds the vector behind parentLocal, has to stay alive that long, although the
// parent already counts as stopped.
Routine CopyThenWait(Runner& owner, const std::vector<int>& parentLocal, std::vector<int>& out) {
    owner.StopAllRoutines();  // stops the parent while this child still reads its locals
    out = parentLocal;
    co_await engine::WaitForNextFrame();
    // Runs only if the stopped child were resumed; out still holding 1, 2, 3 at the end of the
    // test shows that it wasn't.
    out.clear();
}

TEST_F(RoutineTest, ChildThatStopsItsParentCanStillUseTheParentsLocalsUntilItWaits) {
    auto& runner = NewRunner();
    int destroyed = 0;
    std::vector<int> out;
    auto parent = runner.Run([&](Runner& self) -> Routine {
        Probe probe(destroyed);
        std::vector<int> local{1, 2, 3};
        co_await engine::WaitForNextFrame();
        // The Routine is awaited directly instead of going through Run, and local is passed by
        // reference, so the child reads straight from the parent's frame.
        co_await CopyThenWait(self, local, out);
    });
    Step();
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3}));
    // The parent's frame is freed within the same Step, once the child has reached its wait, and
    // not a frame later.
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(parent.IsRunning());
    Step(2);
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3}));
}

TEST_F(RoutineTest, RoutineThatStopsItselfEndsAtItsNextWait) {
    auto& runner = NewRunner();
    int destroyed = 0;
    bool afterStop = false, afterWait = false;
    engine::RoutineHandle self;
    self = runner.Run([&](Runner& owner) -> Routine {
        Probe probe(destroyed);
        // The first part of the body runs inside Run, before its result is assigned to self. This
        // wait lets the assignment happen, so the handle used below is the real one.
        co_await engine::WaitForNextFrame();
        owner.StopRoutine(self);
        afterStop = true;
        // The stop takes effect here: the routine suspends, isn't resumed, and its frame is freed
        // in the same Step, which brings destroyed to 1.
        co_await engine::WaitForNextFrame();
        afterWait = true;
    });
    Step();
    EXPECT_TRUE(afterStop);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(self.IsRunning());
    Step(2);
    EXPECT_FALSE(afterWait);
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnObjectEndsCleanly) {
    auto& runner = NewRunner();
    // The Ref turns null when its component is destroyed, so the outcome can be checked without
    // touching runner, which dangles after the Step.
    engine::Ref<Runner> ref(runner);
    int destroyed = 0;
    int steps = 0;
    runner.Run([&](Runner& owner) -> Routine {
        Probe probe(destroyed);
        for (;;) {
            ++steps;
            co_await engine::WaitForNextFrame();
            // Destroy is deferred to the end of the frame, so the loop goes round once more,
            // raises steps to 2 and suspends before the object and this frame are gone.
            engine::Destroy(owner.GetGameObject());
        }
    });
    Step();
    EXPECT_EQ(steps, 2);  // the step that destroyed runs to its next wait
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(ref, nullptr);
    Step(2);
    EXPECT_EQ(steps, 2);
}

TEST_F(RoutineTest, OwnerDestroyedMidWaitRunsTheFrameLocalsDestructors) {
    auto& runner = NewRunner();
    int destroyed = 0;
    bool resumed = false;
    auto handle = runner.Run([&](Runner&) -> Routine {
        Probe probe(destroyed);
        co_await engine::WaitForSeconds(10.0f);
        resumed = true;
    });
    Step();
    // Destroys the component alone, not its GameObject; that is enough to end the routine.
    engine::Destroy(runner);
    EXPECT_EQ(destroyed, 0);  // deferred to the end of the frame
    Step();
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(handle.IsRunning());
    // The wait would have ended after 10 s, or 320 frames. Running 11 s passes that point, so an
    // unset resumed means the routine is gone and not merely late.
    StepFor(11.0);
    EXPECT_FALSE(resumed);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesButDisablingDoesNot) {
    auto& parent = engine::GameObject::Create("Parent");
    auto& runner = engine::GameObject::Create("Child", &parent).AddComponent<Runner>();
    int ticks = 0;
    auto loop = [&](Runner&) -> Routine {
        for (;;) {
            ++ticks;
            co_await engine::WaitForNextFrame();
        }
    };
    auto first = runner.Run(loop);
    // Disabling only switches the component off, and the loop keeps ticking: one pass at the start
    // plus two frames make 3.
    runner.SetEnabled(false);
    Step(2);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(first.IsRunning());
    // The routine belongs to the child object, so it must stop because its parent became inactive.
    // That happens inside the call: the handle is checked before another frame runs.
    parent.SetActive(false);
    EXPECT_FALSE(first.IsRunning());
    Step(2);
    EXPECT_EQ(ticks, 3);
    parent.SetActive(true);
    Step();
    EXPECT_EQ(ticks, 3);  // a stopped routine does not come back
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectLogsAnErrorAndReturnsAnEmptyHandle) {
    auto& runner = NewRunner();
    runner.GetGameObject().SetActive(false);
    ExpectError("is inactive");
    bool ran = false;
    auto handle = runner.Run([&](Runner&) -> Routine {
        ran = true;
        // The co_return is what makes the lambda a coroutine; without any co_ keyword its body
        // could not produce a Routine.
        co_return;
    });
    EXPECT_TRUE(handle.IsEmpty());
    EXPECT_FALSE(ran);
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutineAndIsLogged) {
    auto& runner = NewRunner();
    ExpectError("boom");
    int other = 0;
    auto failing = runner.Run([&](Runner&) -> Routine {
        co_await engine::WaitForNextFrame();
        // Thrown in the routine pass of frame 1, after the wait, so no caller of Run is on the
        // stack to catch it. The pass has to contain it and go on to the other routine.
        throw std::runtime_error("boom");
    });
    runner.Run([&](Runner&) -> Routine {
        for (;;) {
            ++other;
            co_await engine::WaitForNextFrame();
        }
    });
    Step(3);
    EXPECT_FALSE(failing.IsRunning());
    // One pass at the start plus three frames: the failure in frame 1 cost the second routine no
    // step.
    EXPECT_EQ(other, 4);
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error, "boom"), 1u);
    EXPECT_TRUE(Logs().Contains("Runner"));
}

TEST_F(RoutineTest, FailingConditionEndsTheRoutineWithAnError) {
    auto& runner = NewRunner();
    ExpectError("bad condition");
    int checks = 0;
    auto handle = runner.Run([&](Runner&) -> Routine {
        co_await engine::WaitUntil([&]() -> bool {
            // The first check happens at the co_await and returns false. The second comes from the
            // routine pass of frame 1 and throws, which ends the routine, so the two later frames
            // add no checks.
            if (++checks == 2) throw std::runtime_error("bad condition");
            return false;
        });
    });
    Step(3);
    EXPECT_EQ(checks, 2);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, ConditionThatStopsItsOwnRoutineEndsItWithoutResuming) {
    auto& runner = NewRunner();
    bool resumed = false;
    runner.Run([&](Runner& self) -> Routine {
        // Lives in the routine's frame and is captured by reference, so that frame must survive
        // until the condition has returned, even though the condition stops the routine.
        int checks = 0;
        co_await engine::WaitUntil([&self, &checks] {
            if (++checks == 1) return false;  // the check at the co_await itself
            self.StopAllRoutines();
            // A true result would normally resume the routine; the stop made just before must win
            // over it.
            return true;
        });
        resumed = true;
    });
    Step(2);
    EXPECT_FALSE(resumed);
}

TEST_F(RoutineTest, AsyncOperationWaitResumesOnceDone) {
    auto& runner = NewRunner();
    auto op = std::make_shared<engine::ManualAsyncOperation>();
    std::uint64_t resumedAt = 0;
    runner.Run([&](Runner&) -> Routine {
        co_await op;
        resumedAt = engine::Time::FrameCount();
    });
    Step(2);
    op->SetProgress(0.5f);
    EXPECT_EQ(op->Progress(), 0.5f);
    Step();
    // Progress alone doesn't end the wait: at 0.5 the operation isn't done, and three frames have
    // passed without a resume.
    EXPECT_EQ(resumedAt, 0u);
    int callbacks = 0;
    op->AddCompletedCallback([&](engine::AsyncOperation& done) {
        EXPECT_TRUE(done.IsDone());
        ++callbacks;
    });
    op->Complete();
    // Completing a second time has no effect, so the callback count stays at 1.
    op->Complete();
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(op->Progress(), 1.0f);
    Step();
    // Complete was called between frames 3 and 4. The waiting routine isn't resumed inside that
    // call but in the next routine pass, in frame 4.
    EXPECT_EQ(resumedAt, 4u);
    op->AddCompletedCallback([&](engine::AsyncOperation&) { ++callbacks; });  // already done: at once
    EXPECT_EQ(callbacks, 2);
}

TEST_F(RoutineTest, StopAllRoutinesStopsOnlyThatComponentsRoutines) {
    auto& a = NewRunner("A");
    auto& b = NewRunner("B");
    auto forever = [](Runner&) -> Routine {
        // The loop has no end of its own, so a handle that reports not running can only mean the
        // routine was stopped.
        for (;;) co_await engine::WaitForNextFrame();
    };
    auto a1 = a.Run(forever), a2 = a.Run(forever), b1 = b.Run(forever);
    a.StopAllRoutines();
    b.StopRoutine(a1);  // not b's: ignored (already stopped anyway)
    EXPECT_FALSE(a1.IsRunning());
    EXPECT_FALSE(a2.IsRunning());
    EXPECT_TRUE(b1.IsRunning());
}

TEST_F(RoutineTest, EachOwnerStopsOnlyItsOwnJobsAfterOthersFinishOrDie) {
    auto forever = [](Runner&) -> Routine {
        for (;;) co_await engine::WaitForNextFrame();
    };
    auto& keeper = NewRunner("Keeper");
    auto kept = keeper.Run(forever);
    // 100 s is 3200 frames, while the whole test runs 2 + 8 + 1 = 11, so this call must still be
    // pending at the end whatever happens to the other owners.
    keeper.Invoke([] {}, 100.0f);

    // A routine that ended is forgotten; its owner's later ones still stop with it.
    auto& a = NewRunner("A");
    auto shortOne = a.Run([](Runner&) -> Routine { co_await engine::WaitForNextFrame(); });
    Step(2);
    EXPECT_FALSE(shortOne.IsRunning());
    auto later = a.Run(forever);
    a.StopAllRoutines();
    EXPECT_FALSE(later.IsRunning());

    // Owners that die with pending jobs leave nothing behind for newcomers (which may well get
    // the same addresses).
    for (int round = 0; round < 8; ++round) {
        auto& doomed = NewRunner("Doomed");
        doomed.Run(forever);
        // With no delay the call is due in the very next Step, the one that also carries out the
        // destroy. Being marked for destruction must already hold it back.
        doomed.Invoke([] { ADD_FAILURE() << "a dead owner's call ran"; }, 0.0f);
        engine::Destroy(doomed.GetGameObject());
        Step();
        auto& fresh = NewRunner("Fresh");
        EXPECT_FALSE(fresh.IsInvoking());
        auto own = fresh.Run(forever);
        fresh.StopAllRoutines();
        fresh.CancelInvoke();
        EXPECT_FALSE(own.IsRunning());
        // No Step follows here, so the destroy is carried out by the next round's Step, or after
        // the last round by the final one.
        engine::Destroy(fresh.GetGameObject());
    }

    // Deactivating a parent stops the routines of components deep below it, and only those.
    auto& root = NewRunner("Root");
    auto& child = engine::GameObject::Create("Child", &root.GetGameObject()).AddComponent<Runner>();
    auto& grandchild = engine::GameObject::Create("Grandchild", &child.GetGameObject()).AddComponent<Runner>();
    auto deep = grandchild.Run(forever);
    // Only the root is switched off; the routine sits two levels further down.
    root.GetGameObject().SetActive(false);
    EXPECT_FALSE(deep.IsRunning());

    Step();
    EXPECT_TRUE(kept.IsRunning());
    EXPECT_TRUE(keeper.IsInvoking());
}

// ---- Delayed calls ---------------------------------------------------------------------------

TEST_F(RoutineTest, InvokeRunsOnTheScaledClockAndCanBeCancelled) {
    auto& runner = NewRunner();
    std::vector<std::uint64_t> once, repeating;
    // Delays convert at 32 frames a second: 0.5 s is 16 frames and 0.25 s is 8. The repeating call
    // first runs in frame 8 and then every 16 frames, giving 24 and 40, the last one inside
    // Step(40).
    runner.Invoke([&] { once.push_back(engine::Time::FrameCount()); }, 0.5f);
    auto cancelled = runner.Invoke([&] { ADD_FAILURE() << "cancelled call ran"; }, 0.25f);
    auto rep = runner.InvokeRepeating([&] { repeating.push_back(engine::Time::FrameCount()); }, 0.25f, 0.5f);
    // Cancelling by handle removes just that one call; the form without an argument, used further
    // down, drops what is left on the component.
    runner.CancelInvoke(cancelled);
    EXPECT_TRUE(runner.IsInvoking(rep));
    EXPECT_FALSE(runner.IsInvoking(cancelled));
    Step(40);
    EXPECT_EQ(once, (std::vector<std::uint64_t>{16}));
    EXPECT_EQ(repeating, (std::vector<std::uint64_t>{8, 24, 40}));
    runner.CancelInvoke();
    EXPECT_FALSE(runner.IsInvoking());
    engine::Time::SetTimeScale(0.0f);
    runner.Invoke([&] { once.push_back(0); }, 0.5f);
    Step(10);
    EXPECT_EQ(once.size(), 1u);  // the scaled clock stands still
}

TEST_F(RoutineTest, InvokeEndsWithItsComponentAndGuardsExceptions) {
    auto& runner = NewRunner();
    int calls = 0;
    ExpectError("invoked call");
    runner.InvokeRepeating(
        [&] {
            ++calls;
            // The exception is caught and logged for each of the three calls, and the repetition
            // goes on.
            throw std::runtime_error("oops");
        },
        0.0f, 0.0f);
    Step(3);
    EXPECT_EQ(calls, 3);  // rate 0: once per frame, and an exception does not cancel it
    engine::Destroy(runner);
    Step(3);
    EXPECT_EQ(calls, 3);  // a component waiting for its destroy gets no more calls
}

}  // namespace
