// Awaitable tasks: results, resumption on later frames, exceptions, cancellation by token and
// by owner, and awaiting from routines and tasks.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualAsyncOperation.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "tests/support/fixture/EngineTest.h"

namespace {

using engine::Routine;
using engine::Task;

struct Probe {
    explicit Probe(int& counter) : counter_(&counter) {}
    Probe(const Probe&) = delete;
    ~Probe() { ++*counter_; }
    int* counter_;
};

// A task starts running when it is called, up to its first wait; the caller then holds a handle to
// the rest.
Task<int> DoubleLater(int value, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    co_return value * 2;
}

// Has no wait, so the task is already complete when the caller receives it.
Task<int> Immediate(int value) { co_return value + 1; }

// The message is taken by value so that the coroutine frame owns it; a reference to the caller's
// temporary would dangle after the wait.
Task<> FailLater(std::string message) {
    co_await engine::WaitForNextFrame();
    throw std::runtime_error(message);
}

// DoubleLater gives a = 2 after 0.25 s, Immediate gives b = 3 at once, and the sum is 5.
Task<int> SumOfTwo() {
    int a = co_await DoubleLater(1, 0.25f);
    int b = co_await Immediate(a);
    co_return a + b;
}

// Ends only by cancellation. The probe then reports through destroyed that the frame was freed, so
// the counter must outlive the task.
Task<> WaitForever(int& destroyed) {
    Probe probe(destroyed);
    co_await engine::WaitUntil([] { return false; });
}

class Runner : public engine::Component {
public:
    template <class F>
    engine::RoutineHandle Run(F body) {
        return StartRoutine(engine::LambdaRoutine(std::move(body)));
    }
};

class TaskTest : public engine::test::EngineTest {};

TEST_F(TaskTest, ResultsArriveOnLaterFramesOrAtOnce) {
    auto done = Immediate(4);
    EXPECT_TRUE(done.IsCompletedSuccessfully());
    EXPECT_EQ(done.Result(), 5);
    auto later = DoubleLater(21, 1.0f);
    EXPECT_FALSE(later.IsDone());
    // Asking for the result too early throws; it doesn't block until the task is done.
    EXPECT_THROW(later.Result(), std::logic_error);
    Step(31);
    EXPECT_FALSE(later.IsDone());
    Step();
    EXPECT_EQ(later.Result(), 42);
    auto chained = SumOfTwo();
    ASSERT_TRUE(RunUntil(32, [&] { return chained.IsDone(); }));
    EXPECT_EQ(chained.Result(), 5);
    // The first task used 32 frames and the chain 8 more, 32 + 8 = 40.
    EXPECT_EQ(engine::Time::FrameCount(), 40u);  // 0.25 s = 8 frames; the rest needs no frame
}

TEST_F(TaskTest, RoutineAwaitingATaskResumesInALaterFrame) {
    auto& runner = engine::GameObject::Create("R").AddComponent<Runner>();
    int got = 0;
    std::uint64_t resumedAt = 0;
    runner.Run([&]() -> Routine {
        // Even a delay of zero seconds passes one frame, so got is still 0 after Run. In frame 1
        // it becomes 10, and the finished task adds 2 to make 12.
        got = co_await DoubleLater(5, 0.0f);
        resumedAt = engine::Time::FrameCount();
        got += co_await Immediate(1);  // already done: no frame passes
    });
    EXPECT_EQ(got, 0);
    Step();
    EXPECT_EQ(got, 12);
    EXPECT_EQ(resumedAt, 1u);
}

TEST_F(TaskTest, ExceptionsPropagateToAwaiters) {
    auto& runner = engine::GameObject::Create("R").AddComponent<Runner>();
    std::string caught;
    runner.Run([&]() -> Routine {
        try {
            co_await FailLater("no reply");
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
    });
    // Nothing here catches the failure, so it passes through the outer task, which becomes faulted
    // itself and rethrows the original exception type from Result.
    auto outer = engine::LambdaTask([]() -> Task<int> {
        co_await FailLater("inner");
        co_return 1;
    });
    Step(3);
    EXPECT_EQ(caught, "no reply");
    EXPECT_TRUE(outer.IsFaulted());
    EXPECT_THROW(outer.Result(), std::runtime_error);
}

TEST_F(TaskTest, AnUnobservedFailureIsLoggedWhenTheLastHandleGoes) {
    ExpectError("nobody awaited it: lost");
    // The task fails in frame 1, after its handle was given up, so no awaiter can receive the
    // exception and the log is the only place left for it.
    FailLater("lost").Forget();
    Step(2);
}

TEST_F(TaskTest, CancellationByTokenFreesTheFrameAndCancelsAwaiters) {
    engine::CancellationTokenSource source;
    int destroyed = 0;
    auto inner = WaitForever(destroyed).WithCancellation(source.Token());
    bool awaiterCancelled = false;
    auto outer = engine::LambdaTask([&]() -> Task<> {
        try {
            co_await inner;
        } catch (const engine::TaskCanceled&) {
            awaiterCancelled = true;
            // Rethrowing is what makes the outer task end as cancelled; swallowing the exception
            // would let it complete normally.
            throw;
        }
    });
    Step(2);
    EXPECT_EQ(destroyed, 0);
    source.Cancel();
    EXPECT_EQ(destroyed, 0);  // noticed in the next routine pass
    Step();
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(inner.IsCanceled());
    EXPECT_TRUE(awaiterCancelled);
    EXPECT_TRUE(outer.IsCanceled());
    EXPECT_THROW(outer.Result(), engine::TaskCanceled);
}

TEST_F(TaskTest, BoundTaskIsCancelledWhenItsOwnerIsDestroyed) {
    auto& owner = engine::GameObject::Create("Screen").AddComponent<Runner>();
    int destroyed = 0;
    auto task = WaitForever(destroyed).BindTo(owner);
    bool routineEnded = false, routineResumed = false;
    auto& watcher = engine::GameObject::Create("Watcher").AddComponent<Runner>();
    watcher.Run([&]() -> Routine {
        // Its destructor runs when the routine's frame is freed, whether the body finished or was
        // cut off. Together with routineResumed it tells a quiet end from a normal one.
        struct Flag {
            bool* f;
            ~Flag() { *f = true; }
        } flag{&routineEnded};
        co_await task;
        routineResumed = true;  // a cancelled task ends its awaiting routine quietly
    });
    Step(2);
    engine::Destroy(owner.GetGameObject());
    // Destroy is deferred, so this frame removes the owner and cancels the task bound to it. The
    // watcher is given one more frame to end.
    Step();
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(task.IsCanceled());
    Step();
    EXPECT_TRUE(routineEnded);
    EXPECT_FALSE(routineResumed);
}

TEST_F(TaskTest, CancelFromInsideAndExplicitCancel) {
    int destroyed = 0;
    auto t = WaitForever(destroyed);
    t.Cancel();
    // The task was suspended, so Cancel frees its frame at once, without a Step.
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(t.IsCanceled());
    t.Cancel();  // no-op once done

    Task<int> self;
    bool after = false;
    self = engine::LambdaTask([&]() -> Task<int> {
        // Lets the assignment to self happen first; until this wait the body runs inside
        // LambdaTask, while self is still empty.
        co_await engine::WaitForNextFrame();
        self.Cancel();  // running: takes effect at its next wait
        after = true;
        co_await engine::WaitForNextFrame();
        co_return 1;
    });
    Step(3);
    EXPECT_TRUE(after);
    EXPECT_TRUE(self.IsCanceled());
}

TEST_F(TaskTest, TasksAwaitAsyncOperationsAndRoutines) {
    auto op = std::make_shared<engine::ManualAsyncOperation>();
    auto& runner = engine::GameObject::Create("R").AddComponent<Runner>();
    auto routine = runner.Run([]() -> Routine { co_await engine::WaitForSeconds(0.5f); });
    auto task = engine::LambdaTask([&]() -> Task<float> {
        co_await op;
        co_await routine;
        co_return op->Progress();
    });
    Step(4);
    op->Complete();
    ASSERT_TRUE(RunUntil(32, [&] { return task.IsDone(); }));
    EXPECT_EQ(task.Result(), 1.0f);
    // The operation completes after frame 4, but the routine, started in frame 0, needs 0.5 s or
    // 16 frames. The two waits overlap, so the task ends in frame 16, not 4 + 16.
    EXPECT_EQ(engine::Time::FrameCount(), 16u);
}

TEST_F(TaskTest, EngineTeardownCancelsPendingTasks) {
    int destroyed = 0;
    auto t = WaitForever(destroyed);
    Step();
    TearDown();  // the fixture's engine goes; the task must not outlive it
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(t.IsCanceled());
    // Sets up a fresh engine, because the framework will call TearDown again after the test body.
    SetUp();
}

}  // namespace
