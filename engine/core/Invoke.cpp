// Delayed calls: Component::Invoke and its family, kept by owner and run in the routine pass.
#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/detail/EngineState.h"

namespace engine {
namespace detail {

// Stores delayed calls as shared entries and runs those that are due. Each entry sits both in
// invokes, which RunInvokes walks, and in invokesByOwner, keyed by the owner's liveness token,
// which cancelling and the IsInvoking queries use. Cancelling only sets a flag; RunInvokes later
// drops flagged entries and those of dead owners from both.
InvokeId EngineState::AddInvoke(Component& owner, std::function<void()> call, float delaySeconds, ClockType clockType,
                                bool repeating, float rate) {
    auto entry = std::make_shared<InvokeEntry>();
    entry->id = nextInvokeId++;
    entry->owner = &owner;
    entry->life = owner.LivenessToken();
    entry->call = std::move(call);
    entry->due = Deadline::After(clock, clockType, static_cast<double>(delaySeconds));
    entry->repeating = repeating;
    entry->rate = repeating ? static_cast<double>(rate) : 0.0;
    // Counts the current frame as already served, so even a delay of 0 waits for a later frame.
    entry->lastFrame = clock.frameCount;
    invokes.push_back(entry);
    invokesByOwner.Add(entry->life.get(), entry);
    return entry->id;
}

void EngineState::RunInvokes() {
    if (invokes.empty()) return;
    // The copy holds each entry alive while its call runs; its storage is kept between frames.
    invokeScratch.assign(invokes.begin(), invokes.end());
    for (auto& entry : invokeScratch) {
        // The token is tested before owner is followed, since that raw pointer may outlive its
        // component.
        if (entry->cancelled || !entry->life->alive || entry->owner->pendingDestroy_) continue;
        if (entry->lastFrame >= clock.frameCount || !entry->due.Reached(clock)) continue;
        entry->lastFrame = clock.frameCount;
        // Flagged before the call, so a one-shot no longer reads as invoking inside its own
        // callback.
        if (!entry->repeating) entry->cancelled = true;
        Guard("an invoked call", entry->owner, [&] { entry->call(); });
        if (entry->repeating && !entry->cancelled) {
            // The next deadline builds on the previous one, so lateness does not add up: due at
            // 2.0 with rate 0.5 and run at 2.1, it is next due at 2.5. A rate of 0 or less makes
            // it due again at once, and lastFrame limits it to one run per frame.
            entry->due = entry->rate > 0.0 ? entry->due.Plus(entry->rate)
                                           : Deadline{entry->due.clock, clock.Now(entry->due.clock)};
        }
    }
    invokeScratch.clear();
    auto over = [](const InvokeEntry& e) { return e.cancelled || !e.life->alive; };
    invokeOwnersScratch.clear();
    std::erase_if(invokes, [&](const std::shared_ptr<InvokeEntry>& e) {
        if (!over(*e)) return false;
        invokeOwnersScratch.push_back(e->life.get());
        return true;
    });
    // Only owners that lost an entry are pruned, by the same test as the main list, so the two
    // stay in step.
    if (!invokeOwnersScratch.empty()) invokesByOwner.Prune(invokeOwnersScratch, over);
}

void EngineState::CancelInvokesOf(const Component& component) {
    for (auto& e : invokesByOwner.Of(component.LivenessToken().get())) e->cancelled = true;
}

}  // namespace detail

InvokeId Component::Invoke(std::function<void()> call, float delaySeconds, ClockType clock) {
    return detail::EngineState::Current().AddInvoke(*this, std::move(call), delaySeconds, clock, false, 0.0f);
}

InvokeId Component::InvokeRepeating(std::function<void()> call, float delaySeconds, float rateSeconds,
                                    ClockType clock) {
    return detail::EngineState::Current().AddInvoke(*this, std::move(call), delaySeconds, clock, true, rateSeconds);
}

void Component::CancelInvoke(InvokeId id) {
    // Only this component's entries are searched, so another component's id has no effect.
    for (auto& e : detail::EngineState::Current().invokesByOwner.Of(LivenessToken().get())) {
        if (e->id == id) e->cancelled = true;
    }
}

void Component::CancelInvoke() { detail::EngineState::Current().CancelInvokesOf(*this); }

bool Component::IsInvoking() const {
    const auto& mine = detail::EngineState::Current().invokesByOwner.Of(LivenessToken().get());
    // Cancelled entries can remain in the index until the next sweep, so they are filtered out
    // here.
    return std::any_of(mine.begin(), mine.end(), [](const auto& e) { return !e->cancelled && e->life->alive; });
}

bool Component::IsInvoking(InvokeId id) const {
    const auto& mine = detail::EngineState::Current().invokesByOwner.Of(LivenessToken().get());
    return std::any_of(mine.begin(), mine.end(),
                       [id](const auto& e) { return e->id == id && !e->cancelled && e->life->alive; });
}

}  // namespace engine
