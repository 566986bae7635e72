// Delayed calls: Component::Invoke and its family, run in the routine pass.
#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/detail/EngineState.h"

namespace engine {
namespace detail {

void EngineState::RunInvokes() {
    auto snapshot = invokes;
    for (auto& entry : snapshot) {
        if (entry->cancelled || !entry->life->alive || entry->owner->pendingDestroy_) continue;
        if (entry->lastFrame >= clock.frameCount || clock.scaledTime + kTimeTolerance < entry->due) continue;
        entry->lastFrame = clock.frameCount;
        if (!entry->repeating) entry->cancelled = true;
        auto call = entry->call;
        Guard("an invoked call", entry->owner, [&] { call(); });
        if (entry->repeating && !entry->cancelled) {
            entry->due = entry->rate > 0.0 ? entry->due + entry->rate : clock.scaledTime;
        }
    }
    std::erase_if(invokes, [](const auto& e) { return e->cancelled || !e->life->alive; });
}

void EngineState::CancelInvokesOf(const Component& component) {
    for (auto& e : invokes) {
        if (e->owner == &component) e->cancelled = true;
    }
}

}  // namespace detail

InvokeId Component::Invoke(std::function<void()> call, float delaySeconds) {
    auto& state = detail::EngineState::Current();
    auto entry = std::make_shared<detail::EngineState::InvokeEntry>();
    entry->id = state.nextInvokeId++;
    entry->owner = this;
    entry->life = LivenessToken();
    entry->call = std::move(call);
    entry->due = state.clock.scaledTime + std::max(0.0, static_cast<double>(delaySeconds));
    entry->rate = 0.0;
    entry->repeating = false;
    entry->lastFrame = state.clock.frameCount;
    state.invokes.push_back(entry);
    return entry->id;
}

InvokeId Component::InvokeRepeating(std::function<void()> call, float delaySeconds, float rateSeconds) {
    InvokeId id = Invoke(std::move(call), delaySeconds);
    auto& entry = *detail::EngineState::Current().invokes.back();
    entry.repeating = true;
    entry.rate = static_cast<double>(rateSeconds);
    return id;
}

void Component::CancelInvoke(InvokeId id) {
    for (auto& e : detail::EngineState::Current().invokes) {
        if (e->id == id && e->owner == this) e->cancelled = true;
    }
}

void Component::CancelInvoke() { detail::EngineState::Current().CancelInvokesOf(*this); }

bool Component::IsInvoking() const {
    const auto& invokes = detail::EngineState::Current().invokes;
    return std::any_of(invokes.begin(), invokes.end(),
                       [this](const auto& e) { return e->owner == this && !e->cancelled && e->life->alive; });
}

bool Component::IsInvoking(InvokeId id) const {
    const auto& invokes = detail::EngineState::Current().invokes;
    return std::any_of(invokes.begin(), invokes.end(), [this, id](const auto& e) {
        return e->id == id && e->owner == this && !e->cancelled && e->life->alive;
    });
}

}  // namespace engine
