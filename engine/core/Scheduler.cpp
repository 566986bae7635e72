// The scheduler of routines and tasks: first steps, per-frame resumption, stops and cancellation.
#include "engine/core/detail/Scheduler.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/TaskCanceled.h"
#include "engine/core/detail/EngineState.h"
#include "engine/core/detail/TaskState.h"

namespace engine::detail {
namespace {

// Steps coroutine jobs (routines and tasks) from frame to frame. Awaiters call the BeginWait
// functions to record in the Job what it waits for; a pass tests that record and, when it is met,
// Resume runs the coroutine up to its next wait. jobs_ keeps the jobs until RemoveFinished drops
// the ended ones, and running_ stacks those whose steps Resume is running. Stopping a job destroys
// its suspended frame, but a job in the middle of a step, or with a descendant in one, goes on
// deferred_ for CollectStopped.
bool IsCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const TaskCanceled&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

// Also drops the condition and the shared pointers, so a wait that is over keeps no captures, job
// or operation alive.
void ClearWait(Job& job) {
    job.waitKind = WaitKind::None;
    job.waitDeadline = {};
    job.waitUntil = nullptr;
    job.waitJob.reset();
    job.waitAsync.reset();
}

// ---- Entry points used by the awaiters --------------------------------------------------------

void RequireScheduler(const Job& job) {
    if (job.scheduler == nullptr) {
        throw std::logic_error("engine: a routine or task has to wait, but no engine is running");
    }
}

// Uses job.scheduler unchecked, so RequireScheduler has to pass first. Clearing running at the end
// marks the job as suspended: from then on TryResume may step it and Stop may destroy its frame.
void BeginWait(Job& job, const Wait& wait) {
    const Clocks& clock = job.scheduler->GetClock();
    ClearWait(job);
    switch (wait.kind) {
        case Wait::Kind::NextFrame:
            job.waitKind = WaitKind::NextFrame;
            break;
        case Wait::Kind::Seconds:
            job.waitKind = WaitKind::Time;
            job.waitDeadline = Deadline::After(clock, wait.clock, wait.seconds);
            break;
        case Wait::Kind::Until:
            job.waitKind = WaitKind::Until;
            job.waitUntil = wait.until;
            break;
        case Wait::Kind::EndOfFrame:
            job.waitKind = WaitKind::EndOfFrame;
            break;
    }
    job.running = false;
}

void BeginWaitJob(Job& job, std::shared_ptr<Job> target) {
    RequireScheduler(job);
    ClearWait(job);
    job.waitKind = target ? WaitKind::Job : WaitKind::NextFrame;
    job.waitJob = std::move(target);
    job.running = false;
}

void BeginWaitAsync(Job& job, std::shared_ptr<AsyncOperation> op) {
    ClearWait(job);
    job.waitKind = WaitKind::Async;
    job.waitAsync = std::move(op);
    job.running = false;
}

// Starts the child on the same owner, which runs its first step at once, then waits for it.
// ownerLife is tested before owner is used, since owner dangles once the component is gone.
JobAwaiter PromiseBase::await_transform(Routine&& routine) {
    if (job->kind != Job::Kind::Routine || job->owner == nullptr || !job->ownerLife || !job->ownerLife->alive) {
        throw std::logic_error("co_await on a routine needs an owner: only routines can start routines");
    }
    RoutineHandle handle = job->owner->StartRoutine(std::move(routine));
    return {job.get(), handle.job_.lock()};
}

bool AsyncAwaiter::await_ready() const {
    if (!op) throw std::invalid_argument("co_await on a null engine::AsyncOperation");
    if (op->IsDone()) return true;
    RequireScheduler(*job);
    return false;
}

// A failed or cancelled routine takes its children with it; one that returns normally leaves them
// running. Cancellation isn't reported as an error. A task's error goes into taskState instead,
// and ~TaskStateBase logs it if it was not observed.
void FinishJob(Job& job) noexcept {
    job.running = false;
    job.finished = true;
    ClearWait(job);
    bool cancelled = job.error && IsCancellation(job.error);
    if (job.kind == Job::Kind::Routine) {
        if (job.error && !cancelled) {
            const Component* owner = job.ownerLife && job.ownerLife->alive ? job.owner : nullptr;
            EngineState::ReportException("a routine", owner, job.error);
        }
        if (job.error && job.scheduler != nullptr) {
            auto children = std::move(job.children);
            for (auto& weak : children) {
                if (auto child = weak.lock()) job.scheduler->Stop(child);
            }
        }
        job.children.clear();
    } else if (job.taskState) {
        job.taskState->done = true;
        if (cancelled) {
            job.taskState->cancelled = true;
        } else if (job.error) {
            job.taskState->error = job.error;
        }
    }
}

void StopJob(const std::shared_ptr<Job>& job) {
    if (!job || job->finished) return;
    if (job->scheduler != nullptr) {
        job->scheduler->Stop(job);
    }
}

void SetCancellation(const std::shared_ptr<Job>& job, CancellationToken token) {
    job->token = std::move(token);
    if (job->scheduler != nullptr && job->token.CanBeCancelled()) job->scheduler->Watch(job);
}

std::shared_ptr<Job> NewTaskJob(std::shared_ptr<TaskStateBase> state) {
    auto job = std::make_shared<Job>();
    job->kind = Job::Kind::Task;
    job->taskState = std::move(state);
    job->running = true;
    // With no engine the job has no scheduler, and the task can run as long as it never has to
    // wait. With one, lastStepFrame counts this start as a step, so frame 10's routine pass won't
    // resume a task begun in frame 10.
    if (Scheduler* scheduler = EngineState::CurrentScheduler()) {
        job->lastStepFrame = scheduler->GetClock().frameCount;
        scheduler->Register(job);
    }
    return job;
}

TaskStateBase::~TaskStateBase() {
    if (error && !observed) {
        Log::Error("A task failed and nobody awaited it: " + DescribeException(error));
    }
}

// ---- Scheduler -------------------------------------------------------------------------------

Scheduler::~Scheduler() { StopAll(); }

void Scheduler::Register(const std::shared_ptr<Job>& job) {
    job->scheduler = this;
    job->sequence = nextSequence_++;
    jobs_.push_back(job);
}

void Scheduler::Watch(const std::shared_ptr<Job>& job) {
    if (job->watched || job->finished) return;
    job->watched = true;
    watched_.push_back(job);
}

std::shared_ptr<Job> Scheduler::StartRoutine(Component& owner, std::coroutine_handle<> frame, PromiseBase& promise,
                                             std::shared_ptr<void> keepAlive) {
    auto job = std::make_shared<Job>();
    job->keepAlive = std::move(keepAlive);
    job->kind = Job::Kind::Routine;
    job->handle = frame;
    job->owner = &owner;
    job->ownerLife = owner.LivenessToken();
    promise.job = job;
    std::shared_ptr<Job> parent;
    if (!running_.empty()) {
        Job* current = running_.back();
        // The parent is the routine now stepping, if it has the same owner. Stopping it then stops
        // this child too, while routines it starts on other components are left alone. The links
        // are weak both ways and keep neither job alive.
        if (current->kind == Job::Kind::Routine && current->owner == &owner && !current->finished) {
            parent = current->shared_from_this();
            std::erase_if(parent->children, [](const std::weak_ptr<Job>& w) { return w.expired(); });
            parent->children.push_back(job);
            job->parent = parent;
        }
    }
    // Registered before the first step, which needs job.scheduler as soon as it waits.
    Register(job);
    byOwner_.Add(job->ownerLife.get(), job);
    Resume(*job);
    // A parent that stopped itself earlier in this step had already stopped its children then,
    // before this one joined the list.
    if (parent && parent->stopRequested) Stop(job);
    return job;
}

// A routine on an inactive object is paused, not ended: its wait stays recorded, and a time wait
// that runs out meanwhile ends in the first pass after reactivation.
bool Scheduler::OwnerCanResume(const Job& job) const {
    if (job.kind != Job::Kind::Routine) return true;
    return job.owner != nullptr && job.ownerLife && job.ownerLife->alive && !job.owner->IsPendingDestroy() &&
           job.owner->GetGameObject().ActiveInHierarchy();
}

bool Scheduler::Ready(Job& job) {
    switch (job.waitKind) {
        case WaitKind::None:
        case WaitKind::EndOfFrame:
            return false;
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Time:
            return job.waitDeadline.Reached(clock_);
        case WaitKind::Until: {
            // Moved out while it runs: the condition may stop this very job, which clears it.
            std::function<bool()> until = std::move(job.waitUntil);
            const bool met = until();
            if (!job.finished && job.waitKind == WaitKind::Until && !job.waitUntil) job.waitUntil = std::move(until);
            return met;
        }
        case WaitKind::Job:
            return !job.waitJob || job.waitJob->finished;
        case WaitKind::Async:
            return !job.waitAsync || job.waitAsync->IsDone();
    }
    return false;
}

bool Scheduler::TryResume(Job& job) {
    if (job.finished || job.stopRequested || job.running || !job.handle) return false;
    // One step a frame here: a job stepped in frame 10 fails this test (10 >= 10) until frame 11,
    // however many sweeps look at it.
    if (job.lastStepFrame >= clock_.frameCount) return false;
    // A wait that is plainly not over (nothing run to tell) needs no look at the owner.
    switch (job.waitKind) {
        case WaitKind::None:
        case WaitKind::EndOfFrame:
            return false;
        case WaitKind::Time:
            if (!job.waitDeadline.Reached(clock_)) return false;
            break;
        default:
            break;
    }
    if (!OwnerCanResume(job)) return false;
    bool ready = false;
    try {
        ready = Ready(job);
    } catch (...) {
        // The test threw outside the coroutine, which is suspended and can't catch it, so the job
        // ends with that error. Returning true counts as progress, as jobs waiting for this one
        // can now go on.
        FailSuspended(job.shared_from_this(), std::current_exception());
        return true;
    }
    // The condition may have stopped this very job, so its state is read again before the frame is
    // touched.
    if (!ready || job.finished || job.stopRequested || !job.handle) return false;
    Resume(job);
    return true;
}

void Scheduler::Resume(Job& job) {
    job.lastStepFrame = clock_.frameCount;
    // Done before resuming, since the step records its next wait in the same fields.
    ClearWait(job);
    job.running = true;
    // A stack, because a step may start routines whose first steps run nested inside it.
    running_.push_back(&job);
    std::coroutine_handle<> frame = job.handle;
    frame.resume();
    running_.pop_back();
    job.running = false;
    if (!deferred_.empty()) CollectStopped();
}

// Taking the handle out first keeps the frame from being destroyed twice. keepAlive goes last
// because the coroutine may use it until its frame is gone, such as the lambda held by
// LambdaRoutine.
void Scheduler::FailSuspended(const std::shared_ptr<Job>& job, std::exception_ptr error) {
    auto frame = std::exchange(job->handle, nullptr);
    job->error = std::move(error);
    FinishJob(*job);
    if (frame) frame.destroy();
    job->keepAlive.reset();
}

void Scheduler::DestroyFrame(const std::shared_ptr<Job>& job) {
    if (job->finished) return;
    auto frame = std::exchange(job->handle, nullptr);
    // Set before the destructors below run, so a Stop they make on this job returns at once.
    job->finished = true;
    job->running = false;
    ClearWait(*job);
    if (job->kind == Job::Kind::Task && job->taskState) {
        job->taskState->done = true;
        job->taskState->cancelled = true;
    }
    // Children go before the frame, as they may hold references into the parent's locals.
    StopChildren(*job);
    // Locals' destructors run here and may stop or start other jobs.
    if (frame) frame.destroy();
    job->keepAlive.reset();
}

// Covers a parent that is suspended while its child steps: A awaits B, and B's step stops A. A's
// running is false, yet freeing its frame could pull locals from under B.
bool Scheduler::IsAncestorOfRunning(const Job& job) const {
    for (const Job* running : running_) {
        for (auto p = running->parent.lock(); p; p = p->parent.lock()) {
            if (p.get() == &job) return true;
        }
    }
    return false;
}

void Scheduler::StopChildren(Job& job) {
    auto children = std::move(job.children);
    job.children.clear();
    for (auto& weak : children) {
        if (auto child = weak.lock()) Stop(child);
    }
}

void Scheduler::Stop(const std::shared_ptr<Job>& job) {
    if (job->finished) return;
    if (job->running || IsAncestorOfRunning(*job)) {
        if (!job->stopRequested) deferred_.push_back(job);
        job->stopRequested = true;
        StopChildren(*job);
        return;
    }
    DestroyFrame(job);
}

void Scheduler::StopOwnedBy(const Component& owner) {
    const auto& owned = byOwner_.Of(owner.LivenessToken().get());
    if (owned.empty()) return;
    // Stopping runs locals' destructors, which may start routines on this same owner.
    auto snapshot = owned;
    for (auto& job : snapshot) {
        if (!job->finished) Stop(job);
    }
}

void Scheduler::CheckCancellations() {
    auto due = [](const std::shared_ptr<Job>& job) { return !job->finished && job->token.IsCancellationRequested(); };
    // Runs twice a frame and rarely finds anything: copy the list only when there is work.
    std::erase_if(watched_, [](const std::shared_ptr<Job>& job) { return job->finished; });
    if (std::none_of(watched_.begin(), watched_.end(), due)) return;
    std::vector<std::shared_ptr<Job>> cancelled;
    std::copy_if(watched_.begin(), watched_.end(), std::back_inserter(cancelled), due);
    std::sort(cancelled.begin(), cancelled.end(),
              [](const auto& a, const auto& b) { return a->sequence < b->sequence; });
    for (auto& job : cancelled) Stop(job);
}

void Scheduler::CollectStopped() {
    // Children were registered after their parents; freeing the latest first frees them first.
    auto stopped = std::move(deferred_);
    deferred_.clear();
    std::sort(stopped.begin(), stopped.end(), [](const auto& a, const auto& b) { return a->sequence > b->sequence; });
    for (auto& job : stopped) {
        if (job->finished) continue;
        if (job->running || IsAncestorOfRunning(*job)) {
            // Still in use further up the call stack; a later Resume or the next routine pass
            // tries again.
            deferred_.push_back(job);
        } else {
            DestroyFrame(job);
        }
    }
}

void Scheduler::RemoveFinished() {
    // Runs twice a frame over every job; most frames nothing has finished.
    auto finished = [](const std::shared_ptr<Job>& job) { return job->finished; };
    auto first = std::find_if(jobs_.begin(), jobs_.end(), finished);
    if (first == jobs_.end()) return;
    finishedOwners_.clear();
    jobs_.erase(std::remove_if(first, jobs_.end(),
                               [&](const std::shared_ptr<Job>& job) {
                                   if (!job->finished) return false;
                                   // Others may still share the job, perhaps beyond the
                                   // scheduler's own life, so its pointer back is cut.
                                   job->scheduler = nullptr;
                                   if (job->kind == Job::Kind::Routine) finishedOwners_.push_back(job->ownerLife.get());
                                   return true;
                               }),
                jobs_.end());
    if (!finishedOwners_.empty()) byOwner_.Prune(finishedOwners_, [](const Job& job) { return job.finished; });
}

void Scheduler::RunRoutinePass() {
    // Stops come before steps, so a job cancelled since the last pass gets no further step.
    if (!deferred_.empty()) CollectStopped();
    CheckCancellations();
    // The pass walks a copy kept between frames (its storage reused), so steps may start others;
    // jobs_ keeps every job of the copy alive until RemoveFinished, after the pass.
    pass_.clear();
    for (const auto& job : jobs_) pass_.push_back(job.get());
    for (Job* job : pass_) TryResume(*job);
    // Jobs that wait for a job or an operation that ended during this pass continue in the same
    // frame, unless they already ran a step in it. Each sweep resumes at least one job and no job
    // runs twice in a frame, so this ends.
    auto waitsOnOther = [](const std::shared_ptr<Job>& job) {
        return job->waitKind == WaitKind::Job || job->waitKind == WaitKind::Async;
    };
    // Say A, registered first, awaits B, which ends in this pass: A was tested too early, and a
    // sweep resumes it now rather than a frame late.
    bool resumed = true;
    while (resumed && std::any_of(jobs_.begin(), jobs_.end(), waitsOnOther)) {
        resumed = false;
        pass_.clear();
        for (const auto& job : jobs_) pass_.push_back(job.get());
        for (Job* job : pass_) {
            if (job->waitKind == WaitKind::Job || job->waitKind == WaitKind::Async) resumed |= TryResume(*job);
        }
    }
    pass_.clear();
    RemoveFinished();
}

void Scheduler::RunEndOfFramePass() {
    auto waitsForEnd = [](const std::shared_ptr<Job>& job) { return job->waitKind == WaitKind::EndOfFrame; };
    if (std::any_of(jobs_.begin(), jobs_.end(), waitsForEnd)) {
        pass_.clear();
        for (const auto& job : jobs_) pass_.push_back(job.get());
        for (Job* job : pass_) {
            if (job->finished || job->stopRequested || job->running || !job->handle) continue;
            // Counted apart from lastStepFrame, so a job that stepped in frame 10's routine pass
            // can step again at that frame's end. Awaiting the end of frame once more then lasts
            // until frame 11.
            if (job->waitKind != WaitKind::EndOfFrame || job->lastEndOfFrameStep == clock_.frameCount) continue;
            if (!OwnerCanResume(*job)) continue;
            job->lastEndOfFrameStep = clock_.frameCount;
            Resume(*job);
        }
        pass_.clear();
    }
    RemoveFinished();
}

void Scheduler::StopAll() {
    // Destructors of locals may start new jobs; a few rounds settle it.
    for (int round = 0; round < 16 && !jobs_.empty(); ++round) {
        auto snapshot = jobs_;
        for (auto& job : snapshot) {
            if (!job->finished && !job->running) DestroyFrame(job);
        }
        RemoveFinished();
    }
    // What is left, such as a job whose step is still on the call stack, is cut loose so that it
    // can't reach this scheduler afterwards.
    for (auto& job : jobs_) job->scheduler = nullptr;
    jobs_.clear();
    byOwner_.Clear();
    watched_.clear();
    deferred_.clear();
}

}  // namespace engine::detail

namespace engine {

// An expired or empty handle locks to null, which StopJob ignores.
void RoutineHandle::Stop() { detail::StopJob(job_.lock()); }

}  // namespace engine
